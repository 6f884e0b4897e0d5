#include "game/state/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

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

// Creates a fresh temporary file beside the target, "<name>.tmp.<pid>.<random>". O_EXCL and
// O_NOFOLLOW make the open fail on anything already there (a stale file, another writer's
// temporary file, a symbolic link planted in its place), so no existing file is ever truncated
// or written through; a name that is taken is simply replaced by another.
int CreateTemporary(const std::string& name, std::string* temp) {
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temp = name + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(entropy());
    int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                         std::string* error) {
  const std::string name = target.string();
  std::string temp;
  std::filesystem::path directory = target.parent_path();
  if (directory.empty()) directory = ".";
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);

  std::string failure;
  int fd = CreateTemporary(name, &temp);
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
