/*
 * Builds callback shapes and writes them out as text; a method shape is simply one whose result is
 * System.Void, so both kinds share one representation.
 */
#include "platform/script/DelegateShape.h"

namespace script {

DelegateShape DelegateShape::Method(std::vector<std::string> parameters) {
  return DelegateShape{std::move(parameters), kVoid};
}

DelegateShape DelegateShape::Function(std::vector<std::string> parameters, std::string result) {
  return DelegateShape{std::move(parameters), std::move(result)};
}

std::string DelegateShape::ToString() const {
  std::string out = result + "(";
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (i) out += ",";
    out += parameters[i];
  }
  return out + ")";
}

}  // namespace script
