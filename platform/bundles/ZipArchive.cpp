#include "platform/bundles/ZipArchive.h"

#include <algorithm>

namespace bundles {
namespace {

constexpr zip_uint64_t kMaxReserve = 64 * 1024 * 1024;  // sizes in the archive are only claims

std::string OpenErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

base::Outcome<std::unique_ptr<ZipArchive>> ZipArchive::Open(const std::string& path) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) return base::Fail("cannot open asset bundle " + path + ": " + OpenErrorText(code));
  return std::unique_ptr<ZipArchive>(new ZipArchive(archive, path));
}

ZipArchive::~ZipArchive() {
  zip_discard(archive_);
}

base::Done ZipArchive::Read(const std::string& entry, std::vector<uint8_t>& bytes) {
  auto fail = [&](const std::string& why) {
    return base::Fail("cannot load " + entry + " from asset bundle " + path_ + ": " + why);
  };
  zip_stat_t info;
  zip_stat_init(&info);
  if (zip_stat(archive_, entry.c_str(), 0, &info) != 0) return fail("no such entry");
  std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(archive_, info.index, 0));
  if (!file) return fail(zip_strerror(archive_));

  bytes.clear();
  if (info.valid & ZIP_STAT_SIZE) bytes.reserve(std::min(info.size, kMaxReserve));
  uint8_t chunk[65536];
  while (true) {
    zip_int64_t n = zip_fread(file.get(), chunk, sizeof(chunk));
    if (n < 0) return fail(zip_file_strerror(file.get()));
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return {};
}

}  // namespace bundles
