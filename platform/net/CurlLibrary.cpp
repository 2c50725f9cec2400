/*
 * Fills a table of libcurl function pointers from a shared library opened at run time. Get opens
 * the default file and keeps the outcome for the process, while Open hands ResolveAll to the
 * shared library helper for a file of the caller's choice.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/base/SharedLibrary.h"

namespace net {
namespace {

// The compiler cannot check a name string against its field, so each pair has to be matched by
// hand. A function added to CurlApi needs its own line here.
std::string ResolveAll(const base::SharedLibrary& library, CurlApi& api) {
  std::string missing;
  library.Resolve("curl_global_init", api.global_init, missing);
  library.Resolve("curl_global_cleanup", api.global_cleanup, missing);
  library.Resolve("curl_easy_init", api.easy_init, missing);
  library.Resolve("curl_easy_cleanup", api.easy_cleanup, missing);
  library.Resolve("curl_easy_setopt", api.easy_setopt, missing);
  library.Resolve("curl_easy_getinfo", api.easy_getinfo, missing);
  library.Resolve("curl_easy_strerror", api.easy_strerror, missing);
  library.Resolve("curl_slist_append", api.slist_append, missing);
  library.Resolve("curl_slist_free_all", api.slist_free_all, missing);
  library.Resolve("curl_multi_init", api.multi_init, missing);
  library.Resolve("curl_multi_cleanup", api.multi_cleanup, missing);
  library.Resolve("curl_multi_add_handle", api.multi_add_handle, missing);
  library.Resolve("curl_multi_remove_handle", api.multi_remove_handle, missing);
  library.Resolve("curl_multi_perform", api.multi_perform, missing);
  library.Resolve("curl_multi_poll", api.multi_poll, missing);
  library.Resolve("curl_multi_wakeup", api.multi_wakeup, missing);
  library.Resolve("curl_multi_info_read", api.multi_info_read, missing);
  return missing;
}

}  // namespace

const base::Outcome<CurlApi>& CurlLibrary::Get() {
  // Initialised once even when threads race here. A failed opening is kept too: later calls get
  // the same error without another try.
  static const base::Outcome<CurlApi> opened = Open(kFileName);
  return opened;
}

base::Outcome<CurlApi> CurlLibrary::Open(const std::string& file) {
  return base::SharedLibrary::OpenApi<CurlApi>(file, ResolveAll);
}

}  // namespace net
