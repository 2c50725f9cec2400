/*
 * Builds the two signature strings of a bound member, one from the C# spellings and one from
 * Mono's type names.
 */
#include "tools/bindgen/BindingModel.h"

#include "tools/bindgen/TypeNames.h"

namespace bindgen {

std::string Member::Key() const {
  std::string key = className + "::" + name;
  if (!genericParameter.empty()) key += "<" + genericParameter + ">";
  std::vector<std::string> types;
  for (const Parameter& parameter : parameters)
    types.push_back(WithoutSpaces(parameter.type.csharp));
  return key + "(" + Join(types, ",") + ")";
}

std::string Member::InternalCallName() const {
  std::vector<std::string> descriptions;
  // The type argument travels as an extra first parameter, so X::Pick<T>() becomes
  // X::Pick(System.Type).
  if (!genericParameter.empty()) descriptions.push_back("System.Type");
  for (const Parameter& parameter : parameters) {
    descriptions.push_back(MonoSignatureName(parameter.type.csharp));
  }
  return className + "::" + name + "(" + Join(descriptions, ",") + ")";
}

}  // namespace bindgen
