#pragma once
// Writes the C# side of a binding set: each class as a partial class whose members are static
// internal calls (hand-written parts may add instance members, or make the class static or
// sealed). A generic member's extern takes its System.Type first and is internal; the facade's
// hand-written generic wrapper calls it.

#include <string>

#include "tools/bindgen/BindingModel.h"

namespace bindgen {

class CSharpWriter {
 public:
  static std::string Write(const BindingSet& set);
};

}  // namespace bindgen
