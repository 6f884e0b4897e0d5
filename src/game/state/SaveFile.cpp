#include "game/state/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/state/SaveCodec.h"
#include "game/state/nrbf/FormatError.h"

namespace rk::game {
namespace {

// Far above any real save (a few kilobytes to a few hundred); larger files are not read.
constexpr std::uintmax_t kMaxFileSize = 16u << 20;

std::string Errno() {
  return std::strerror(errno);
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

SaveFile::SaveFile(std::filesystem::path directory, LogFn log)
    : directory_(std::move(directory)), log_(std::move(log)) {}

std::string SaveFile::FullName() const {
  return (directory_ / kFileName).string();
}

bool SaveFile::Write(const Save& save) const {
  const std::string target = FullName();
  const std::string temp = target + ".tmp";
  std::vector<uint8_t> bytes = EncodeSave(save);
  std::error_code ec;
  std::filesystem::create_directories(directory_, ec);

  std::string failure;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    failure = "cannot create " + temp + ": " + Errno();
  } else {
    if (!WriteAll(fd, bytes)) {
      failure = "cannot write " + temp + ": " + Errno();
    } else if (::fsync(fd) != 0) {
      failure = "cannot flush " + temp + ": " + Errno();
    }
    if (::close(fd) != 0 && failure.empty()) failure = "cannot close " + temp + ": " + Errno();
    if (failure.empty() && std::rename(temp.c_str(), target.c_str()) != 0) {
      failure = "cannot replace " + target + ": " + Errno();
    }
    if (!failure.empty()) ::unlink(temp.c_str());
  }
  if (!failure.empty()) {
    log_("Saving the game failed, the previous save is kept: " + failure);
    return false;
  }
  // Make the rename itself durable.
  int dir =
      ::open(directory_.empty() ? "." : directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  log_("Game Saved to " + target);
  return true;
}

SaveFile::LoadResult SaveFile::Load() const {
  LoadResult result;
  const std::string name = FullName();
  std::error_code ec;
  if (!std::filesystem::exists(name, ec)) return result;

  try {
    std::uintmax_t size = std::filesystem::file_size(name, ec);
    if (ec) throw nrbf::FormatError(0, "cannot read the file: " + ec.message());
    if (size > kMaxFileSize)
      throw nrbf::FormatError(0, "file too large (" + std::to_string(size) + " bytes)");
    std::ifstream in(name, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) throw nrbf::FormatError(0, "cannot read the file");
    result.save = DecodeSave(bytes);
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

std::string SaveFile::MoveAside() const {
  const std::string name = FullName();
  std::error_code ec;
  for (int i = 0; i < 1000; ++i) {
    std::string bad = name + ".bad" + (i == 0 ? std::string() : "." + std::to_string(i));
    if (std::filesystem::exists(bad, ec) || std::filesystem::is_symlink(bad, ec)) continue;
    if (std::rename(name.c_str(), bad.c_str()) == 0) return bad;
    return {};
  }
  return {};
}

}  // namespace rk::game
