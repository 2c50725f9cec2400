/*
 * Runs a write as a chain of system calls: create beside the target, write, fsync, close, rename,
 * fsync the folder. The helpers pass errno values up as plain ints, 0 meaning success, and
 * WriteFileAtomically turns the first failure into a message. TemporaryPath and
 * IsTemporaryFileName rely on the same name layout and must change together. RemoveTemporaryFiles
 * goes by name and file type alone, so it has to run while no write to that folder is under way.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/device/Debug.h"
#include "platform/storage/PathUtil.h"

namespace engine {
namespace {

constexpr std::string_view kTemporarySuffix = ".partial";
constexpr size_t kRandomLength = 8;
// The longest temporary name is 1 + 200 + 1 + 8 + 8 = 218 bytes, under the 255 that Linux file
// systems commonly allow.
constexpr size_t kMaxNameInTemporary = 200;  // keeps the temporary name within NAME_MAX
constexpr int kCreateAttempts = 16;

WriteResult Failure(std::string what, int error) {
  return base::Fail(what + ": " + std::strerror(error));
}

// Takes four bits per digit, lowest first, so 32 of the 64 bits are used: bits ending in 0x3A
// start the text with "a3". The generator is per thread and needs no lock.
std::string RandomHex() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(kRandomLength, '0');
  uint64_t bits = generator();
  for (char& digit : text) {
    digit = kDigits[bits & 0xF];
    bits >>= 4;
  }
  return text;
}

std::string TemporaryPath(const std::string& folder, const std::string& name) {
  std::string short_name = name.substr(0, kMaxNameInTemporary);
  return JoinPath(folder, "." + short_name + "." + RandomHex() + std::string(kTemporarySuffix));
}

// Creates a new temporary file next to the target; -1 with errno set on failure.
int CreateTemporary(const std::string& folder, const std::string& name, std::string& temp_path) {
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    temp_path = TemporaryPath(folder, name);
    // O_EXCL fails with EEXIST rather than opening a file that already has this name, so two
    // writers cannot share one. The mode, cut by the umask, becomes the target's mode after the
    // rename.
    int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // A name clash gets a new random name; any other error goes straight to the caller. After the
    // last clash errno is still EEXIST.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// 0 or errno.
int WriteAll(int fd, std::string_view bytes) {
  // write may take part of the bytes, so the loop drops what was taken and goes on with the rest.
  // Empty input makes no call and leaves an empty file.
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// 0 or errno; a file system that cannot sync folders (EINVAL) is taken as synced.
int SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  ::close(fd);
  return error;
}

// Writes, flushes and closes; 0 or errno. The descriptor is closed in every case.
int WriteAndClose(int fd, std::string_view bytes) {
  int error = WriteAll(fd, bytes);
  // Must come before the caller's rename: otherwise a crash could leave the real name on a file
  // whose bytes never reached the disk.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // close can report a late write error, but an earlier error is kept as the cause.
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

bool IsHexDigits(std::string_view text) {
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

WriteResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::filesystem::path target(path);
  std::string name = target.filename().string();
  if (name.empty() || name == "." || name == "..") return base::Fail("not a file path: " + path);
  // A bare name such as "save.json" has no parent path; "." is the folder the rename will resolve
  // it in.
  std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";

  std::string temp_path;
  int fd = CreateTemporary(folder, name, temp_path);
  if (fd < 0) return Failure("cannot create a temporary file for " + path, errno);
  if (int error = WriteAndClose(fd, bytes); error != 0) {
    ::unlink(temp_path.c_str());
    return Failure("cannot write " + temp_path + " for " + path, error);
  }
  if (::rename(temp_path.c_str(), path.c_str()) != 0) {
    // Saved first, since unlink may overwrite errno.
    int error = errno;
    ::unlink(temp_path.c_str());
    return Failure("cannot rename " + temp_path + " to " + path, error);
  }
  // The target already has the new content here, so a failure leaves nothing to unlink; it says
  // that the rename may not survive a power loss.
  if (int error = SyncFolder(folder); error != 0) {
    return Failure("wrote " + path + " but cannot flush its folder " + folder, error);
  }
  return {};
}

WriteResult WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  return WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool IsTemporaryFileName(std::string_view file_name) {
  // The tail is 1 + 8 + 8 = 17 characters, so the shortest match has 19, such as
  // ".a.0123abcd.partial".
  constexpr size_t kTail = 1 + kRandomLength + kTemporarySuffix.size();  // "." random ".partial"
  if (!file_name.starts_with('.') || !file_name.ends_with(kTemporarySuffix)) return false;
  if (file_name.size() < 1 + 1 + kTail) return false;  // "." + at least one name character
  std::string_view tail = file_name.substr(file_name.size() - kTail);
  return tail[0] == '.' && IsHexDigits(tail.substr(1, kRandomLength));
}

int RemoveTemporaryFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) {
    if (error != std::errc::no_such_file_or_directory) {
      Debug::LogWarning("cannot list " + folder + " for temporary files: " + error.message());
    }
    return 0;
  }
  int removed = 0;
  // On failure increment makes `it` the end iterator, so the loop stops without throwing.
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (!IsTemporaryFileName(it->path().filename().string())) continue;
    if (!it->is_regular_file(error)) continue;
    if (fs::remove(it->path(), error)) {
      ++removed;
    } else {
      Debug::LogWarning("cannot delete temporary file " + it->path().string() + ": " +
                        error.message());
    }
  }
  return removed;
}

}  // namespace engine
