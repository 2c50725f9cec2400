/*
 * Packs a folder into a zip archive through libzip. The files are listed and sorted first, then
 * added one by one with a fixed time and mode. libzip reads their contents and writes the archive
 * only in zip_close, so the files must stay in place until then, and a discard before it leaves
 * the disk as it was.
 */
#include "tools/packres/BundleWriter.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace packres {
namespace {

namespace fs = std::filesystem;

constexpr time_t kEntryTime = 1577836800;  // 2020-01-01, for reproducible archives
// Set for each entry whatever the real file's mode is; Unix modes sit in the upper 16 bits of the
// external attributes.
constexpr zip_uint32_t kEntryMode = S_IFREG | 0644;

// The iterator's order is unspecified, hence the sort. Folders are not listed themselves, so an
// empty sub-folder leaves no trace.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool AddFile(zip_t* archive, const fs::path& file, const std::string& name, std::string& error) {
  zip_source_t* source = zip_source_file(archive, file.c_str(), 0, -1);
  zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0) {
    // The archive owns the source only once zip_file_add has succeeded.
    zip_source_free(source);
    error = "cannot add " + file.string() + ": " + zip_strerror(archive);
    return false;
  }
  zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kEntryTime, 0);
  zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                   kEntryMode << 16);
  return true;
}

}  // namespace

bool WriteBundle(const std::string& folder, const std::string& archive_path, std::string& error) {
  int code = 0;
  zip_t* archive = zip_open(archive_path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) {
    error = "cannot create bundle " + archive_path;
    return false;
  }
  std::vector<fs::path> files;
  try {
    files = FilesIn(folder);
  } catch (const fs::filesystem_error& failure) {
    error = "cannot list " + folder + ": " + failure.what();
  }
  // libzip writes no file for an archive without entries, so an empty folder is refused here.
  if (files.empty() && error.empty()) error = "bundle folder " + folder + " holds no files";
  if (!error.empty()) {
    zip_discard(archive);
    return false;
  }
  for (const fs::path& file : files) {
    if (!AddFile(archive, file, file.lexically_relative(folder).generic_string(), error)) {
      zip_discard(archive);
      return false;
    }
  }
  if (zip_close(archive) != 0) {
    error = "cannot write bundle " + archive_path + ": " + zip_strerror(archive);
    // A failed zip_close leaves the archive open, so it still has to be released.
    zip_discard(archive);
    return false;
  }
  return true;
}

}  // namespace packres
