/*
 * Adds the entries in order through libzip and gives up at the first one that fails, discarding
 * the archive.
 */
#pragma once
// Writes a zip archive with the given entries (name, content), for tests.

#include <zip.h>

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

inline bool WriteZip(const std::string& path,
                     const std::vector<std::pair<std::string, std::string>>& entries) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) return false;
  for (const auto& [name, content] : entries) {
    // The last argument 0 leaves the bytes with the caller, so `entries` must outlive zip_close,
    // which reads them.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      // A source belongs to the archive only once it has been added.
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
  }
  return zip_close(archive) == 0;
}

}  // namespace testing_support
