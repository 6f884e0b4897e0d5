/*
 * Appends lines to a bounded deque, optionally echoing them to stderr, and answers text queries by
 * scanning what the deque still holds. Once remembers its keys apart from the lines, so neither
 * eviction nor Clear lets a key log again.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace rk {

void Log::Line(std::string_view text) {
  if (echo_) {
    // A string_view need not end in a null, so the length is passed.
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  lines_.emplace_back(text);
  while (lines_.size() > capacity_) lines_.pop_front();
}

void Log::Once(std::string_view key, std::string_view text) {
  if (once_.insert(std::string(key)).second) Line(text);
}

bool Log::Contains(std::string_view text) const {
  return std::find(lines_.begin(), lines_.end(), text) != lines_.end();
}

bool Log::ContainsSubstring(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

size_t Log::Count(std::string_view text) const {
  return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), text));
}

}  // namespace rk
