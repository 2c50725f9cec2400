#pragma once
// A shared library opened at run time rather than linked, so that the program's start does not
// map it and the libraries it needs; its first user opens it, on whatever thread that user runs.
// A library stays open for the life of the process.

#include <string>

#include "platform/base/Outcome.h"

namespace base {

class SharedLibrary {
 public:
  // The error names the file.
  static Outcome<SharedLibrary> Open(const std::string& file);

  // Sets `slot` to the function `name`; a function the library lacks leaves `slot` null and, when
  // it is the first one, is named in `missing`.
  template <class Function>
  void Resolve(const char* name, Function& slot, std::string& missing) const {
    slot = reinterpret_cast<Function>(Find(name));
    if (!slot && missing.empty()) missing = name;
  }

  // Opens `file` and fills an `Api` with `resolve_all(library, api)`, which returns the first
  // function the library lacks (empty when it has them all). The error names the file.
  template <class Api, class ResolveAll>
  static Outcome<Api> OpenApi(const std::string& file, ResolveAll resolve_all) {
    Outcome<SharedLibrary> library = Open(file);
    if (!library) return Fail(library.error());
    Api api{};
    if (std::string missing = resolve_all(library.value(), api); !missing.empty())
      return Fail(file + " lacks " + missing);
    return api;
  }

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* Find(const char* name) const;

  void* handle_;
};

}  // namespace base
