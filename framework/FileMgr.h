#pragma once
// FileMgr: whole-file operations for the scripts. They block the calling thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace Vexa::Core {

class FileMgr {
 public:
  // Whether a file (not a folder) exists at the path; false for an empty or invalid path.
  static bool HasFile(const std::string& path);
  // Deletes the file at the path, then the folder at the path with everything in it; a missing
  // path is not an error. Returns the failure, empty on success.
  static std::error_code Delete(const std::string& path);
  // The whole contents of the file; on failure the error is logged and the result is none.
  static std::optional<std::vector<uint8_t>> FileToByte(const std::string& fileUrl);
  // Creates or empties the file and writes all bytes; on failure (no bytes given included) the
  // error is logged and the result is false.
  static bool ByteToFile(std::optional<std::span<const uint8_t>> byteArray,
                         const std::string& fileName);
};

}  // namespace Vexa::Core
