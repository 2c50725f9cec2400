#include "script_host/bindings/CallbackTypes.h"

namespace Vexa::Helper::CallbackTypes {

std::string Generic(const std::string& type, const std::vector<std::string>& arguments) {
  std::string out = type + "<";
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i) out += ",";
    out += arguments[i];
  }
  return out + ">";
}

std::string Pair(const std::string& key, const std::string& value) {
  return Generic("System.Collections.Generic.KeyValuePair", {key, value});
}

std::string List(const std::string& element) {
  return Generic("System.Collections.Generic.List", {element});
}

}  // namespace Vexa::Helper::CallbackTypes
