#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

namespace net {
namespace {

template <class Function>
void Resolve(void* library, const char* name, Function& slot, std::string& missing) {
  slot = reinterpret_cast<Function>(dlsym(library, name));
  if (!slot && missing.empty()) missing = name;
}

std::string ResolveAll(void* library, CurlApi& api) {
  std::string missing;
  Resolve(library, "curl_global_init", api.global_init, missing);
  Resolve(library, "curl_easy_init", api.easy_init, missing);
  Resolve(library, "curl_easy_cleanup", api.easy_cleanup, missing);
  Resolve(library, "curl_easy_setopt", api.easy_setopt, missing);
  Resolve(library, "curl_easy_getinfo", api.easy_getinfo, missing);
  Resolve(library, "curl_easy_strerror", api.easy_strerror, missing);
  Resolve(library, "curl_slist_append", api.slist_append, missing);
  Resolve(library, "curl_slist_free_all", api.slist_free_all, missing);
  Resolve(library, "curl_multi_init", api.multi_init, missing);
  Resolve(library, "curl_multi_cleanup", api.multi_cleanup, missing);
  Resolve(library, "curl_multi_add_handle", api.multi_add_handle, missing);
  Resolve(library, "curl_multi_remove_handle", api.multi_remove_handle, missing);
  Resolve(library, "curl_multi_perform", api.multi_perform, missing);
  Resolve(library, "curl_multi_poll", api.multi_poll, missing);
  Resolve(library, "curl_multi_wakeup", api.multi_wakeup, missing);
  Resolve(library, "curl_multi_info_read", api.multi_info_read, missing);
  return missing;
}

}  // namespace

const base::Outcome<CurlApi>& CurlLibrary::Get() {
  static const base::Outcome<CurlApi> opened = Open(kFileName);
  return opened;
}

base::Outcome<CurlApi> CurlLibrary::Open(const std::string& file) {
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* error = dlerror();
    return base::Fail("cannot open libcurl (" + file + "): " + (error ? error : "unknown error"));
  }
  CurlApi api{};
  std::string missing = ResolveAll(library, api);
  if (!missing.empty()) {
    dlclose(library);
    return base::Fail("libcurl " + file + " lacks " + missing);
  }
  CURLcode setup = api.global_init(CURL_GLOBAL_DEFAULT);
  if (setup != CURLE_OK) {
    std::string error = api.easy_strerror(setup);
    dlclose(library);
    return base::Fail("libcurl " + file + " cannot be set up: " + error);
  }
  return api;
}

}  // namespace net
