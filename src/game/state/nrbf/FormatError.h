// The error raised for a stream that does not follow the format or is not the expected graph.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace rk::game::nrbf {

class FormatError : public std::runtime_error {
 public:
  // `offset` is the byte position in the stream where the problem was found.
  FormatError(size_t offset, const std::string& message)
      : std::runtime_error("at byte " + std::to_string(offset) + ": " + message),
        offset_(offset),
        message_(message) {}

  size_t offset() const { return offset_; }
  // The message without the offset prefix.
  const std::string& message() const { return message_; }

 private:
  size_t offset_;
  std::string message_;
};

}  // namespace rk::game::nrbf
