// Diagnostic log: plain text lines to stderr and to a ring of recent lines that tests read.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace rk {

class Log {
 public:
  explicit Log(size_t capacity = 4096) : capacity_(capacity) {}

  void Line(std::string_view text);
  // Logs `text` only the first time this key is seen.
  void Once(std::string_view key, std::string_view text);
  void SetEcho(bool toStderr) { echo_ = toStderr; }

  const std::deque<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;  // a line equal to text
  bool ContainsSubstring(std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  size_t capacity_;
  bool echo_ = true;
  std::deque<std::string> lines_;
  std::unordered_set<std::string> once_;
};

}  // namespace rk
