#pragma once
// The shape of a callback: parameter types and result type, by Mono's type names ("System.Int32",
// "System.String", "HotScript.Player"). A method shape has the result "System.Void".

#include <string>
#include <vector>

namespace script {

struct DelegateShape {
  // Stands for any type defined by a script assembly, in registered shapes.
  static constexpr const char* kScriptInstance = "<script instance>";
  static constexpr const char* kVoid = "System.Void";

  std::vector<std::string> parameters;
  std::string result = kVoid;

  static DelegateShape Method(std::vector<std::string> parameters);
  static DelegateShape Function(std::vector<std::string> parameters, std::string result);

  bool IsFunction() const { return result != kVoid; }
  // The callback without parameters and result.
  bool IsArgumentless() const { return parameters.empty() && !IsFunction(); }
  // "System.Boolean(System.Int32,System.String)".
  std::string ToString() const;
  bool operator==(const DelegateShape&) const = default;
};

}  // namespace script
