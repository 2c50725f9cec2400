#pragma once
// libcurl, opened at run time instead of linked: mapping it and the thirty libraries it needs takes
// milliseconds that the start of the program does not wait for. The library stays open for the
// life of the process; its users pair curl_global_init and curl_global_cleanup.

#include <curl/curl.h>

#include <string>

#include "platform/base/Outcome.h"

namespace net {

// The libcurl functions that the transfers call.
struct CurlApi {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_global_cleanup) global_cleanup;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_multi_init) multi_init;
  decltype(&::curl_multi_cleanup) multi_cleanup;
  decltype(&::curl_multi_add_handle) multi_add_handle;
  decltype(&::curl_multi_remove_handle) multi_remove_handle;
  decltype(&::curl_multi_perform) multi_perform;
  decltype(&::curl_multi_poll) multi_poll;
  decltype(&::curl_multi_wakeup) multi_wakeup;
  decltype(&::curl_multi_info_read) multi_info_read;
};

class CurlLibrary {
 public:
  static constexpr const char* kFileName = "libcurl.so.4";

  // The process's libcurl, opened by the first call (the I/O thread's, at the first request).
  static const base::Outcome<CurlApi>& Get();
  // Opens `file` as libcurl; the error names the file.
  static base::Outcome<CurlApi> Open(const std::string& file);
};

}  // namespace net
