#include "game/state/SaveFile.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "game/state/AtomicFile.h"
#include "game/state/SaveCodec.h"
#include "game/state/nrbf/FormatError.h"

namespace rk::game {
namespace {

// Far above any real save (a few kilobytes to a few hundred); larger files are not read.
constexpr std::uintmax_t kMaxFileSize = 8u << 20;

}  // namespace

SaveFile::SaveFile(std::filesystem::path directory, LogFn log)
    : directory_(std::move(directory)), log_(std::move(log)) {}

std::string SaveFile::FullName() const {
  return (directory_ / kFileName).string();
}

bool SaveFile::Write(const Save& save) const {
  std::string failure;
  if (!WriteFileAtomically(directory_ / kFileName, EncodeSave(save), &failure)) {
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
  if (!std::filesystem::exists(name, ec)) return result;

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
         "); could not move it aside; starting a new game");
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
  if (size > kMaxFileSize) {
    throw nrbf::FormatError(0, "file too large (" + std::to_string(size) + " bytes)");
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) throw nrbf::FormatError(0, "cannot read the file");
  return DecodeSave(bytes);
}

std::string SaveFile::MoveAside() const {
  const std::string name = FullName();
  std::error_code ec;
  for (int i = 0; i < 1000; ++i) {
    std::string bad = name;
    bad += ".bad";
    if (i > 0) {
      bad += '.';
      bad += std::to_string(i);
    }
    if (std::filesystem::exists(bad, ec) || std::filesystem::is_symlink(bad, ec)) continue;
    if (std::rename(name.c_str(), bad.c_str()) == 0) return bad;
    return {};
  }
  return {};
}

}  // namespace rk::game
