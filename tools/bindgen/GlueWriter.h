#pragma once
// Writes the C++ glue of a binding set: one internal call per member that forwards to the domain's
// dispatch table, one binding per member that converts the arguments and calls the C++ member, and
// the table itself, added under its name (for instance "ScriptBindings") before main().

#include <string>

#include "tools/bindgen/BindingModel.h"

namespace bindgen {

class GlueWriter {
 public:
  static std::string Write(const BindingSet& set, const std::string& tableName);
};

}  // namespace bindgen
