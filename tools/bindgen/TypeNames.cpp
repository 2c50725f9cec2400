/*
 * Translates type spellings with two lookup tables and one splitter for generic brackets.
 * ParseTypeWord tries the fixed words first and treats other well-formed names as callbacks, while
 * MonoSignatureName calls itself on each generic argument and translates the plain names at the
 * bottom. Both remove whitespace before splitting, so the splitter sees compact text.
 */
#include "tools/bindgen/TypeNames.h"

#include <cctype>
#include <map>
#include <vector>

namespace bindgen {
namespace {

struct Word {
  TypeKind kind;
  const char* csharp;
};

// Some words share a C# type and differ only in kind: "string" and "utf8" are both string, "text"
// and "object" both object. std::less<> allows lookup by string_view without building a string.
const std::map<std::string, Word, std::less<>>& Words() {
  static const std::map<std::string, Word, std::less<>> words = {
      {"void", {TypeKind::Void, "void"}},       {"bool", {TypeKind::Bool, "bool"}},
      {"int", {TypeKind::Int, "int"}},          {"long", {TypeKind::Long, "long"}},
      {"float", {TypeKind::Float, "float"}},    {"double", {TypeKind::Double, "double"}},
      {"string", {TypeKind::String, "string"}}, {"utf8", {TypeKind::Utf8, "string"}},
      {"text", {TypeKind::Text, "object"}},     {"object", {TypeKind::Object, "object"}},
  };
  return words;
}

// C# keywords as Mono's signature descriptions spell them.
std::string MonoPrimitive(std::string_view name) {
  // A name that is not listed, such as "int" or a class name, is returned unchanged.
  static const std::map<std::string, std::string, std::less<>> names = {
      {"float", "single"},         {"System.Single", "single"}, {"System.Int32", "int"},
      {"System.String", "string"}, {"System.Boolean", "bool"},  {"System.Object", "object"},
      {"System.Int64", "long"},    {"System.Double", "double"}};
  auto it = names.find(name);
  return it == names.end() ? std::string(name) : it->second;
}

// Splits "A<B, C<D>>" into "A" and its top-level arguments; false when brackets do not match.
bool SplitGeneric(std::string_view type, std::string& base, std::vector<std::string>& arguments) {
  const size_t open = type.find('<');
  base = std::string(type.substr(0, open));
  if (open == std::string_view::npos) return true;
  if (type.back() != '>') return false;
  int depth = 0;
  std::string current;
  // The loop stops before the closing '>'. For "A<B,C<D>>" it pushes "B" at the comma, and "C<D>"
  // is pushed after the loop.
  for (size_t i = open + 1; i + 1 < type.size(); ++i) {
    const char c = type[i];
    if (c == '<') ++depth;
    // In "A<B>,C<D>" the first '>' takes the depth to -1: the outer bracket closed too early.
    if (c == '>' && --depth < 0) return false;
    if (c == ',' && depth == 0) {
      arguments.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  arguments.push_back(current);
  // A depth above zero means an inner bracket was left open, as in "A<B<C>".
  return depth == 0;
}

// Checks the characters only; whether the brackets match is left to SplitGeneric.
bool IsTypeName(std::string_view text) {
  if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) {
    return false;
  }
  for (char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '<' &&
        c != '>' && c != ',') {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string WithoutSpaces(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  }
  return out;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

std::optional<TypeRef> ParseTypeWord(std::string_view word) {
  if (auto it = Words().find(word); it != Words().end()) {
    return TypeRef{it->second.kind, it->second.csharp};
  }
  const std::string compact = WithoutSpaces(word);
  std::string base;
  std::vector<std::string> arguments;
  // The base and arguments are not used further; the split only proves that the brackets match.
  if (!IsTypeName(compact) || !SplitGeneric(compact, base, arguments)) return std::nullopt;
  return TypeRef{TypeKind::Callback, compact};
}

std::string MonoSignatureName(std::string_view csharpType) {
  const std::string compact = WithoutSpaces(csharpType);
  std::string base;
  std::vector<std::string> arguments;
  SplitGeneric(compact, base, arguments);
  if (arguments.empty()) return MonoPrimitive(base);
  std::vector<std::string> names;
  for (const std::string& argument : arguments)
    names.push_back(MonoSignatureName(argument));
  // The number after the backquote is the argument count: "System.Func<string, float>" becomes
  // "System.Func`2<string, single>".
  return base + "`" + std::to_string(arguments.size()) + "<" + Join(names, ", ") + ">";
}

}  // namespace bindgen
