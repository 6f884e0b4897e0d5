#include "game/state/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace rk::game {
namespace {

std::string Errno() {
  return std::strerror(errno);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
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

bool WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                         std::string* error) {
  const std::string name = target.string();
  const std::string temp = name + ".tmp";
  std::filesystem::path directory = target.parent_path();
  if (directory.empty()) directory = ".";
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);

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
    if (failure.empty() && std::rename(temp.c_str(), name.c_str()) != 0) {
      failure = "cannot replace " + name + ": " + Errno();
    }
    if (!failure.empty()) ::unlink(temp.c_str());
  }
  if (!failure.empty()) {
    if (error != nullptr) *error = failure;
    return false;
  }
  // Make the rename itself durable.
  int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace rk::game
