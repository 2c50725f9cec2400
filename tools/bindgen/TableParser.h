#pragma once
// Reads binding tables (*.bindings). One declaration per line; '#' starts a comment:
//
//   include ui/rtl_text/ArabicFixer.h      C++ header the glue needs
//   link rtl_text                          library the glue links (read by the build)
//   class Zumrin.ArabicFixer               C# class of the members below
//   static string Fix(string text) = Zumrin::ArabicFixer::Fix
//   static object Find<T>(string name) = engine::FindByType
//
// Errors name the file and line.

#include <string>
#include <vector>

#include "tools/bindgen/BindingModel.h"

namespace bindgen {

class TableParser {
 public:
  // Adds the declarations of `path` to `set`; false with `errors` filled when the table is bad.
  bool Read(const std::string& path, BindingSet& set, std::vector<std::string>& errors);
  // Adds the declarations of `text` (named `path` in messages).
  bool Parse(const std::string& path, const std::string& text, BindingSet& set,
             std::vector<std::string>& errors);
  // Checks the whole set: no member is declared twice.
  static bool Validate(const BindingSet& set, std::vector<std::string>& errors);
};

}  // namespace bindgen
