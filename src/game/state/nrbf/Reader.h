// Reads an MS-NRBF stream into a Document. Records may come in any order the format allows;
// damaged input raises FormatError with the byte offset. Memory use is bounded by the input
// size: every count is checked against the bytes that remain before anything is allocated.
#pragma once

#include <cstdint>
#include <span>

#include "game/state/nrbf/Document.h"

namespace rk::game::nrbf {

Document ReadDocument(std::span<const uint8_t> bytes);

}  // namespace rk::game::nrbf
