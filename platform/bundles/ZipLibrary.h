#pragma once
// libzip, opened at run time by the first bundle opened (on the bundle worker): the start of the
// program does not map it and the libraries it needs (libcrypto among them).

#include <zip.h>

#include <string>

#include "platform/base/Outcome.h"

namespace bundles {

// The libzip functions that archives call.
struct ZipApi {
  decltype(&::zip_open) open;
  decltype(&::zip_discard) discard;
  decltype(&::zip_error_init_with_code) error_init_with_code;
  decltype(&::zip_error_strerror) error_strerror;
  decltype(&::zip_error_fini) error_fini;
  decltype(&::zip_stat_init) stat_init;
  decltype(&::zip_stat) stat;
  decltype(&::zip_fopen_index) fopen_index;
  decltype(&::zip_fread) fread;
  decltype(&::zip_fclose) fclose;
  decltype(&::zip_strerror) strerror;
  decltype(&::zip_file_strerror) file_strerror;
};

class ZipLibrary {
 public:
  static constexpr const char* kFileName = "libzip.so.4";

  // The process's libzip, opened by the first call.
  static const base::Outcome<ZipApi>& Get();
  // Opens `file` as libzip; the error names the file.
  static base::Outcome<ZipApi> Open(const std::string& file);
};

}  // namespace bundles
