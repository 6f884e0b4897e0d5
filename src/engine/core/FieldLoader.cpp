/*
 * Builds the message of a load error from its file, JSON pointer and expectation.
 */
#include "engine/core/FieldLoader.h"

namespace rk {

// The base class is initialised first, so the message is composed before the strings are moved
// into the members.
LoadError::LoadError(std::string file, std::string pointer, std::string expectation)
    : std::runtime_error(file + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " +
                         expectation),
      file_(std::move(file)),
      pointer_(std::move(pointer)),
      expectation_(std::move(expectation)) {}

}  // namespace rk
