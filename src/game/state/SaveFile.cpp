/*
 * Keeps one Save in one file and turns failures into return values and log lines. Write encodes
 * the record in memory and checks its size before the file system is touched, then leaves the
 * replacement to WriteFileAtomically. Load tells a missing file from a damaged one and moves the
 * damaged one to a free name, so that a later Write does not destroy it. The object holds just the
 * directory and the log callback, so each call works from what is on disk at that moment.
 */
#include "game/state/SaveFile.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/state/AtomicFile.h"
#include "game/state/SaveCodec.h"
#include "game/state/nrbf/FormatError.h"

namespace rk::game {
// The callback must not be empty: Write and Load call it untested, and an empty std::function
// throws.
SaveFile::SaveFile(std::filesystem::path directory, LogFn log)
    : directory_(std::move(directory)), log_(std::move(log)) {}

std::string SaveFile::FullName() const {
  return (directory_ / kFileName).string();
}

// An empty vector means refusal. Exactly 8,388,608 bytes still pass and one more is refused, the
// same bound that ReadFrom applies, so a written save is not rejected for its size later.
std::vector<uint8_t> SaveFile::Encode(const Save& save, std::string* error) {
  std::vector<uint8_t> bytes = EncodeSave(save);
  if (bytes.size() > kMaxFileSize) {
    if (error != nullptr) {
      *error = "the save would be " + std::to_string(bytes.size()) + " bytes, more than the " +
               std::to_string(kMaxFileSize) + " a save may have";
    }
    bytes.clear();
  }
  return bytes;
}

bool SaveFile::Write(const Save& save) const {
  std::string failure;
  std::vector<uint8_t> bytes = Encode(save, &failure);
  // When Encode returns nothing the atomic write is skipped, so the logged reason is the one from
  // Encode.
  if (bytes.empty() || !WriteFileAtomically(directory_ / kFileName, bytes, &failure)) {
    log_("Saving the game failed, the previous save is kept: " + failure);
    return false;
  }
  log_("Game Saved to " + FullName());
  return true;
}

SaveFile::LoadResult SaveFile::Load() const {
  LoadResult result;
  const std::string name = FullName();
  std::error_code ec;
  // The default result is kMissing with a default Save, so a first start logs nothing and moves
  // nothing.
  if (!std::filesystem::exists(name, ec)) return result;

  // Only FormatError counts as damage. Anything else, such as std::bad_alloc, leaves Load with the
  // file still in place.
  try {
    result.save = ReadFrom(name);
    result.status = LoadStatus::kLoaded;
    return result;
  } catch (const nrbf::FormatError& e) {
    result.status = LoadStatus::kDamaged;
    result.error = e.what();
  }
  result.movedTo = MoveAside();
  if (result.movedTo.empty()) {
    log_("Could not read the save file " + name + " (" + result.error +
         "); could not move it aside; starting a new game that is not saved, so the damaged "
         "file stays as it is");
  } else {
    log_("Could not read the save file " + name + " (" + result.error + "); kept it as " +
         result.movedTo + " and started a new game");
  }
  return result;
}

Save SaveFile::ReadFrom(const std::filesystem::path& path) {
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) throw nrbf::FormatError(0, "cannot read the file: " + ec.message());
  // Checked before reading, so an oversized file is never pulled into memory.
  if (size > kMaxFileSize) {
    throw nrbf::FormatError(0, "file too large (" + std::to_string(size) + " bytes)");
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  // A stream that did not open yields an empty buffer; this test reports it as a read failure
  // instead of letting DecodeSave see empty data.
  if (!in.is_open() || in.bad()) throw nrbf::FormatError(0, "cannot read the file");
  return DecodeSave(bytes);
}

namespace {

// kTaken tells MoveAside to try the next name, kFailed to give up.
enum class MoveResult { kMoved, kTaken, kFailed };

// Moves `from` to `to` only if nothing is at `to`: a hard link fails on an existing name
// (files, directories and symbolic links alike), so an earlier damaged save is never replaced,
// even by another game instance doing the same at the same moment.
MoveResult MoveWithoutReplacing(const std::string& from, const std::string& to) {
  // Between the two calls both names refer to the same file, so an interruption there loses
  // nothing.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return MoveResult::kMoved;
  }
  // errno has to be read before another call can overwrite it.
  if (errno == EEXIST) return MoveResult::kTaken;
  // A file system without hard links: check, then rename.
  std::error_code ec;
  // exists follows symbolic links and reports a dangling one as absent, so is_symlink is needed to
  // see that the name is taken.
  if (std::filesystem::exists(to, ec) || std::filesystem::is_symlink(to, ec)) {
    return MoveResult::kTaken;
  }
  return std::rename(from.c_str(), to.c_str()) == 0 ? MoveResult::kMoved : MoveResult::kFailed;
}

}  // namespace

std::string SaveFile::MoveAside() const {
  const std::string name = FullName();
  std::vector<std::string> candidates;
  for (int i = 0; i < 1000; ++i) {
    candidates.push_back(name + ".bad" + (i > 0 ? "." + std::to_string(i) : std::string()));
  }
  // Once .bad ... .bad.999 are all taken, names from the clock keep later damaged saves too.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const long long stamp = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  for (int i = 0; i < 10; ++i) {
    candidates.push_back(name + ".bad." + std::to_string(stamp) + "-" + std::to_string(i));
  }
  // Only a taken name leads on to the next candidate; another failure ends the search with an
  // empty result, which Load reports as "could not move it aside".
  for (const std::string& bad : candidates) {
    switch (MoveWithoutReplacing(name, bad)) {
      case MoveResult::kMoved:
        return bad;
      case MoveResult::kTaken:
        continue;
      case MoveResult::kFailed:
        return {};
    }
  }
  return {};
}

}  // namespace rk::game
