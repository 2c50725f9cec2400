#include "tools/bindgen/BindingModel.h"

#include "tools/bindgen/TypeNames.h"

namespace bindgen {

std::string Member::Key() const {
  std::string key = className + "::" + name;
  if (!genericParameter.empty()) key += "<" + genericParameter + ">";
  key += "(";
  for (size_t i = 0; i < parameters.size(); ++i) {
    key += (i ? "," : "") + WithoutSpaces(parameters[i].type.csharp);
  }
  return key + ")";
}

std::string Member::InternalCallName() const {
  std::string name = className + "::" + this->name + "(";
  std::vector<std::string> descriptions;
  if (!genericParameter.empty()) descriptions.push_back("System.Type");
  for (const Parameter& parameter : parameters) {
    descriptions.push_back(MonoSignatureName(parameter.type.csharp));
  }
  for (size_t i = 0; i < descriptions.size(); ++i)
    name += (i ? "," : "") + descriptions[i];
  return name + ")";
}

}  // namespace bindgen
