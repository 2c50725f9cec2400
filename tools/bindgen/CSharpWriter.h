#pragma once
// Writes the C# side of a binding set: each class as a static partial class whose members are
// internal calls. A generic member's extern takes its System.Type first and is internal; the
// facade's hand-written generic wrapper calls it.

#include <string>

#include "tools/bindgen/BindingModel.h"

namespace bindgen {

class CSharpWriter {
 public:
  static std::string Write(const BindingSet& set);
};

}  // namespace bindgen
