// Replaces a file's content all at once: the bytes go to a new temporary file with a unique
// name ("<name>.tmp.<pid>.<random>") in the same directory, are flushed to disk, and the
// temporary file is renamed over the target. A crash or a full disk at any point leaves either
// the old or the new content, never a mix; the temporary file is created exclusively and never
// through a symbolic link, so two writers on one folder never touch each other's file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace rk::game {

// Returns false and describes the failure in `error` (the target is then unchanged).
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                         std::string* error);

}  // namespace rk::game
