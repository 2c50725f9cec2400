/*
 * Opens a zip through the table of libzip functions and copies single entries out of it in chunks.
 * Open turns a null handle into an error text; otherwise the new object owns the handle until its
 * destructor. Read finds an entry by name, then opens it by the index it found.
 */
#include "platform/bundles/ZipArchive.h"

#include <algorithm>

namespace bundles {
namespace {

constexpr zip_uint64_t kMaxReserve = 64 * 1024 * 1024;  // sizes in the archive are only claims

std::string OpenErrorText(const ZipApi& zip, int code) {
  zip_error_t error;
  zip.error_init_with_code(&error, code);
  // Copied before error_fini, which releases the text that error_strerror points to.
  std::string text = zip.error_strerror(&error);
  zip.error_fini(&error);
  return text;
}

}  // namespace

base::Outcome<std::unique_ptr<ZipArchive>> ZipArchive::Open(const std::string& path) {
  const base::Outcome<ZipApi>& zip = ZipLibrary::Get();
  if (!zip) return base::Fail("cannot open asset bundle " + path + ": " + zip.error());
  int code = 0;
  zip_t* archive = zip->open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive)
    return base::Fail("cannot open asset bundle " + path + ": " + OpenErrorText(zip.value(), code));
  return std::unique_ptr<ZipArchive>(new ZipArchive(zip.value(), archive, path));
}

ZipArchive::~ZipArchive() {
  zip_.discard(archive_);
}

base::Done ZipArchive::Read(const std::string& entry, std::vector<uint8_t>& bytes) {
  auto fail = [&](const std::string& why) {
    return base::Fail("cannot load " + entry + " from asset bundle " + path_ + ": " + why);
  };
  zip_stat_t info;
  zip_.stat_init(&info);
  if (zip_.stat(archive_, entry.c_str(), 0, &info) != 0) return fail("no such entry");
  // The deleter closes the entry on each return below.
  std::unique_ptr<zip_file_t, decltype(zip_.fclose)> file(zip_.fopen_index(archive_, info.index, 0),
                                                          zip_.fclose);
  if (!file) return fail(zip_.strerror(archive_));

  // From here on a failed read leaves the chunks read so far in bytes.
  bytes.clear();
  // An entry that claims 10 GiB reserves 64 MiB; beyond that the vector grows only as data
  // arrives.
  if (info.valid & ZIP_STAT_SIZE) bytes.reserve(std::min(info.size, kMaxReserve));
  uint8_t chunk[65536];
  while (true) {
    zip_int64_t n = zip_.fread(file.get(), chunk, sizeof(chunk));
    if (n < 0) return fail(zip_.file_strerror(file.get()));
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return {};
}

}  // namespace bundles
