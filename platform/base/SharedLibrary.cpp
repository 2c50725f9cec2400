#include "platform/base/SharedLibrary.h"

#include <dlfcn.h>

namespace base {

Outcome<SharedLibrary> SharedLibrary::Open(const std::string& file) {
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    return Fail("cannot open " + file + ": " + (error ? error : "unknown error"));
  }
  return SharedLibrary(handle);
}

void* SharedLibrary::Find(const char* name) const {
  return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace base
