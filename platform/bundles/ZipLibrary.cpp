/*
 * Loads libzip by file name at run time and fills a table with its function pointers. Get runs
 * Open once and hands out the same outcome from then on.
 */
#include "platform/bundles/ZipLibrary.h"

#include "platform/base/SharedLibrary.h"

namespace bundles {
namespace {

std::string ResolveAll(const base::SharedLibrary& library, ZipApi& api) {
  std::string missing;
  library.Resolve("zip_open", api.open, missing);
  library.Resolve("zip_discard", api.discard, missing);
  library.Resolve("zip_error_init_with_code", api.error_init_with_code, missing);
  library.Resolve("zip_error_strerror", api.error_strerror, missing);
  library.Resolve("zip_error_fini", api.error_fini, missing);
  library.Resolve("zip_stat_init", api.stat_init, missing);
  library.Resolve("zip_stat", api.stat, missing);
  library.Resolve("zip_fopen_index", api.fopen_index, missing);
  library.Resolve("zip_fread", api.fread, missing);
  library.Resolve("zip_fclose", api.fclose, missing);
  library.Resolve("zip_strerror", api.strerror, missing);
  library.Resolve("zip_file_strerror", api.file_strerror, missing);
  return missing;
}

}  // namespace

const base::Outcome<ZipApi>& ZipLibrary::Get() {
  // The static is initialised once even if threads race here, and a failure is kept as well, so
  // later calls do not try again. ZipArchive holds a reference to the table inside, so it must
  // stay in place.
  static const base::Outcome<ZipApi> opened = Open(kFileName);
  return opened;
}

base::Outcome<ZipApi> ZipLibrary::Open(const std::string& file) {
  return base::SharedLibrary::OpenApi<ZipApi>(file, ResolveAll);
}

}  // namespace bundles
