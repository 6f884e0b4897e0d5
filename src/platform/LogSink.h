#pragma once
// Where platform services write their diagnostic lines (the game's log in the app, a
// vector in tests). An empty sink drops lines.
#include <functional>
#include <string>

namespace rk {

using LogSink = std::function<void(const std::string&)>;

}  // namespace rk
