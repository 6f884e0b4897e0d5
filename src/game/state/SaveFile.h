// The save file GameStatusPS.dat in a directory: crash-safe writing and tolerant loading.
//
// Writing goes to a fresh temporary file in the same directory, which is flushed to disk and
// then renamed over the old file, so an interrupted save leaves the previous one intact. A file
// that cannot be read is moved aside as GameStatusPS.dat.bad (or .bad.1 ... .bad.999, then a
// name from the clock, when earlier ones exist) so that the game can start anew without losing
// it; when it cannot be moved at all, the caller must not write over it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/state/Save.h"

namespace rk::game {

class SaveFile {
 public:
  static constexpr const char* kFileName = "GameStatusPS.dat";
  // Far above any real save (a few kilobytes to a few hundred); larger files are not read, and
  // so never written either.
  static constexpr std::uintmax_t kMaxFileSize = 8u << 20;
  using LogFn = std::function<void(const std::string&)>;

  SaveFile(std::filesystem::path directory, LogFn log);

  // The file's full name: the directory, a "/" and the file name.
  std::string FullName() const;

  // Writes the whole record and logs "Game Saved to <full name>". On failure logs the reason,
  // keeps the old file and returns false.
  bool Write(const Save& save) const;

  enum class LoadStatus { kMissing, kLoaded, kDamaged };
  struct LoadResult {
    LoadStatus status = LoadStatus::kMissing;
    Save save;            // kLoaded only
    std::string error;    // kDamaged: what was wrong, with the byte offset
    std::string movedTo;  // kDamaged: where the file was put aside (empty if it could not be:
                          // the damaged file is then still in place and must not be replaced)
  };
  LoadResult Load() const;

  // The file's bytes, or none (with the reason in `error`) when the reader would refuse them.
  static std::vector<uint8_t> Encode(const Save& save, std::string* error);

  // Reads and decodes any save file; raises nrbf::FormatError (offset 0 for I/O failures).
  static Save ReadFrom(const std::filesystem::path& path);

 private:
  std::string MoveAside() const;

  std::filesystem::path directory_;
  LogFn log_;
};

}  // namespace rk::game
