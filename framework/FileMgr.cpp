/*
 * Reads, writes and deletes whole files through blocking POSIX calls and std::filesystem. Reading
 * and writing hold their descriptor in a guard that closes it on every return path, and repeat
 * calls that transfer only part of the data. Their failures are logged with the errno text and
 * then returned, while Delete only hands its error code back.
 */
#include "framework/FileMgr.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/device/Debug.h"

namespace Vexa::Core {
namespace {

namespace fs = std::filesystem;

void LogFailure(const char* operation, const std::string& path, const std::string& reason) {
  engine::Debug::LogException(std::string("FileMgr.") + operation + " failed for \"" + path +
                              "\": " + reason);
}

std::string ErrnoText() {
  return std::strerror(errno);
}

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and reports whether closing succeeded.
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

// Appends everything up to the end of the file, reading until a read returns 0 (one read may
// return fewer bytes than asked for). Fills the reserved room first; bytes beyond it (the file
// grew since it was measured) go through a chunk buffer. False on a read error, errno set.
bool ReadToEnd(int fd, std::vector<uint8_t>& bytes) {
  uint8_t chunk[64 * 1024];
  while (true) {
    size_t filled = bytes.size();
    ssize_t got;
    if (filled < bytes.capacity()) {
      // The vector must be grown before read can fill its spare room, then cut back to what
      // arrived. A failed read gives -1, which counts as 0 here, so the earlier length returns.
      // Shrinking keeps the capacity: with room for exactly 10 bytes and 10 read, the next pass
      // takes the chunk branch, gets 0 and ends.
      bytes.resize(bytes.capacity());
      got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
      bytes.resize(filled + static_cast<size_t>(std::max<ssize_t>(got, 0)));
    } else {
      got = ::read(fd, chunk, sizeof chunk);
      if (got > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (got == 0) return true;
    if (got < 0 && errno != EINTR) return false;
  }
}

}  // namespace

bool FileMgr::HasFile(const std::string& path) {
  std::error_code ignored;
  return !path.empty() && fs::is_regular_file(path, ignored);
}

std::error_code FileMgr::Delete(const std::string& path) {
  std::error_code error;
  // A failed file removal returns at once, so the folder step cannot hide its error.
  if (HasFile(path)) {
    fs::remove(path, error);
    if (error) return error;
  }
  std::error_code ignored;
  if (!path.empty() && fs::is_directory(path, ignored)) fs::remove_all(path, error);
  return error;
}

std::optional<std::vector<uint8_t>> FileMgr::FileToByte(const std::string& fileUrl) {
  FileDescriptor file(::open(fileUrl.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat facts {};
  // The order matters: when open fails, fstat is not called and errno still holds open's reason.
  if (!file.valid() || ::fstat(file.get(), &facts) != 0) {
    LogFailure("FileToByte", fileUrl, ErrnoText());
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  // The size is only a hint for the first read; a file reported as 0 bytes is still read to its
  // end through the chunk buffer.
  bytes.reserve(static_cast<size_t>(std::max<off_t>(facts.st_size, 0)));
  if (!ReadToEnd(file.get(), bytes)) {
    LogFailure("FileToByte", fileUrl, ErrnoText());
    return std::nullopt;
  }
  return bytes;
}

bool FileMgr::ByteToFile(std::optional<std::span<const uint8_t>> byteArray,
                         const std::string& fileName) {
  if (!byteArray) {
    LogFailure("ByteToFile", fileName, "no bytes given");
    return false;
  }
  FileDescriptor file(::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!file.valid()) {
    LogFailure("ByteToFile", fileName, ErrnoText());
    return false;
  }
  std::span<const uint8_t> rest = *byteArray;
  // One write may take fewer bytes than offered, so the span advances by the count accepted. An
  // empty span skips the loop and leaves an empty file.
  while (!rest.empty()) {
    ssize_t written = ::write(file.get(), rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      LogFailure("ByteToFile", fileName, ErrnoText());
      return false;
    }
    rest = rest.subspan(static_cast<size_t>(written));
  }
  // Closed by hand because close can report a write error that the destructor would drop.
  if (!file.Close()) {
    LogFailure("ByteToFile", fileName, ErrnoText());
    return false;
  }
  return true;
}

}  // namespace Vexa::Core
