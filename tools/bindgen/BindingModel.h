#pragma once
// What a set of binding tables declares: C# classes with static native members, each bound to a
// C++ callable.

#include <string>
#include <vector>

namespace bindgen {

// Table types; anything else names a C# callback (delegate) type.
enum class TypeKind { Void, Bool, Int, Long, Float, Double, String, Utf8, Text, Object, Callback };

struct TypeRef {
  TypeKind kind = TypeKind::Void;
  std::string csharp;  // the C# spelling ("int", "string", "System.Action<int>")
};

struct Parameter {
  TypeRef type;
  std::string name;
};

struct Member {
  std::string file;  // table file and line, for messages
  int line = 0;
  std::string className;         // "Zumrin.ArabicFixer"
  std::string name;              // "Fix"
  std::string genericParameter;  // "T" for a generic member, else empty
  TypeRef result;
  std::vector<Parameter> parameters;
  std::string callable;  // "Zumrin::ArabicFixer::Fix"
  // Callable from any thread ("any-thread static ..."); other members refuse calls from threads
  // other than the main one.
  bool anyThread = false;
  // Declared internal in C# ("internal static ..."): the facade's own wrappers call it, scripts do
  // not see it. Generic members are always internal.
  bool internalOnly = false;

  // "Zumrin.ArabicFixer::Fix(string,bool,bool)", "X::Pick<T>()".
  std::string Key() const;
  // Mono's internal-call name of the extern: "Zumrin.ArabicFixer::Fix(string,bool,bool)".
  std::string InternalCallName() const;
};

struct BindingSet {
  std::vector<std::string> sources;   // table files, as given
  std::vector<std::string> includes;  // C++ headers of the glue, in order of first mention
  std::vector<Member> members;
};

}  // namespace bindgen
