#include "tools/bindgen/GlueWriter.h"

#include <sstream>
#include <vector>

#include "tools/bindgen/TypeNames.h"

namespace bindgen {
namespace {

struct Crossing {
  const char* kind;    // script::ValueKind
  const char* abi;     // type of the internal call's parameter or result
  const char* getter;  // CallFrame accessor
};

Crossing CrossingOf(TypeKind kind) {
  switch (kind) {
    case TypeKind::Void:
      return {"Void", "void", ""};
    case TypeKind::Bool:
      return {"Bool", "MonoBoolean", "GetBool"};
    case TypeKind::Int:
      return {"Int", "int32_t", "GetInt"};
    case TypeKind::Long:
      return {"Long", "int64_t", "GetLong"};
    case TypeKind::Float:
      return {"Float", "float", "GetFloat"};
    case TypeKind::Double:
      return {"Double", "double", "GetDouble"};
    case TypeKind::String:
      return {"String", "MonoString*", "GetString"};
    case TypeKind::Utf8:
      return {"String", "MonoString*", "GetUtf8"};
    case TypeKind::Text:
      return {"Object", "MonoObject*", "GetText"};
    case TypeKind::Object:
      return {"Object", "MonoObject*", "GetObject"};
    case TypeKind::Callback:
      return {"Callback", "MonoObject*", "GetCallback"};
  }
  return {"Void", "void", ""};
}

// "a3", "p0": built by appending (gcc 12 warns falsely on "a" + std::to_string(n)).
std::string Numbered(const char* prefix, size_t number) {
  std::string out(prefix);
  out += std::to_string(number);
  return out;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// How the binding hands the C++ member's result to the frame.
std::string ReturnStatement(TypeKind kind, const std::string& call) {
  switch (kind) {
    case TypeKind::Void:
      return "  " + call + ";\n";
    case TypeKind::Bool:
      return "  frame.Return(static_cast<bool>(" + call + "));\n";
    case TypeKind::Int:
      return "  frame.Return(static_cast<int32_t>(" + call + "));\n";
    case TypeKind::Long:
      return "  frame.Return(static_cast<int64_t>(" + call + "));\n";
    case TypeKind::Float:
      return "  frame.Return(static_cast<float>(" + call + "));\n";
    case TypeKind::Double:
      return "  frame.Return(static_cast<double>(" + call + "));\n";
    case TypeKind::String:
      return "  frame.Return(std::u16string_view(" + call + "));\n";
    case TypeKind::Utf8:
      return "  frame.ReturnUtf8(" + call + ");\n";
    default:
      return "  frame.Return(script::ScriptRef(" + call + "));\n";
  }
}

struct MemberGlue {
  const Member& member;
  size_t index;

  std::string Suffix() const { return std::to_string(index); }
  bool Generic() const { return !member.genericParameter.empty(); }

  std::string Kinds() const {
    std::vector<std::string> kinds;
    if (Generic()) kinds.push_back("script::ValueKind::Type");
    for (const Parameter& p : member.parameters) {
      kinds.push_back(std::string("script::ValueKind::") + CrossingOf(p.type.kind).kind);
    }
    if (kinds.empty()) return "";
    return "constexpr script::ValueKind kParameters" + Suffix() + "[] = {" + Join(kinds, ", ") +
           "};\n";
  }

  std::string EntrySignature() const {
    std::string out = std::string(CrossingOf(member.result.kind).abi) + " Entry" + Suffix() + "(";
    std::vector<std::string> parameters;
    if (Generic()) parameters.push_back("MonoReflectionType* p0");
    for (const Parameter& p : member.parameters) {
      parameters.push_back(std::string(CrossingOf(p.type.kind).abi) + " " +
                           Numbered("p", parameters.size()));
    }
    return out + Join(parameters, ", ") + ")";
  }

  std::string Entry() const {
    const size_t count = member.parameters.size() + (Generic() ? 1 : 0);
    std::vector<std::string> addresses;
    for (size_t i = 0; i < count; ++i)
      addresses.push_back(Numbered("&p", i));
    std::string out = EntrySignature() + " {\n";
    if (!member.anyThread) {
      out += "  if (!script::OnMainThreadOrRaise(kMethods[" + Suffix() + "])) return" +
             (member.result.kind == TypeKind::Void ? "" : " {}") + ";\n";
    }
    out += "  void* arguments[" + std::to_string(count ? count : 1) + "] = {" +
           Join(addresses, ", ") + "};\n";
    if (member.result.kind == TypeKind::Void) {
      return out + "  script::Dispatch(kMethods[" + Suffix() + "], arguments, nullptr);\n}\n";
    }
    out += "  " + std::string(CrossingOf(member.result.kind).abi) + " result{};\n";
    out += "  script::Dispatch(kMethods[" + Suffix() + "], arguments, &result);\n";
    return out + "  return result;\n}\n";
  }

  std::string Binding() const {
    std::string out = "void Bind" + Suffix() + "(script::CallFrame& frame) {\n";
    std::vector<std::string> arguments;
    int index = 0;
    if (Generic()) {
      out += "  auto a0 = frame.GetTypeArgument();\n";
      arguments.push_back("a0");
      index = 1;
    }
    for (const Parameter& p : member.parameters) {
      const std::string name = Numbered("a", index);
      out += "  auto " + name + " = frame." + CrossingOf(p.type.kind).getter + "(" +
             std::to_string(index) + ");\n";
      arguments.push_back("std::move(" + name + ")");
      ++index;
    }
    out += "  if (frame.Failed()) return;\n";
    const std::string call = member.callable + "(" + Join(arguments, ", ") + ")";
    return out + ReturnStatement(member.result.kind, call) + "}\n";
  }

  std::string TableEntry() const {
    const std::string parameters =
        member.parameters.empty() && !Generic() ? "{}" : "kParameters" + Suffix();
    return "    {" + Quoted(member.Key()) + ", " + Quoted(member.InternalCallName()) +
           ", reinterpret_cast<const void*>(&Entry" + Suffix() + "), &Bind" + Suffix() +
           ", script::ValueKind::" + CrossingOf(member.result.kind).kind + ", " + parameters +
           ", " + (Generic() ? Quoted(member.genericParameter) : "nullptr") + "},\n";
  }
};

}  // namespace

std::string GlueWriter::Write(const BindingSet& set, const std::string& tableName) {
  std::vector<MemberGlue> glue;
  for (size_t i = 0; i < set.members.size(); ++i)
    glue.push_back({set.members[i], i});

  std::ostringstream out;
  out << "// Generated by tools/bindgen from";
  for (const std::string& source : set.sources)
    out << " " << source;
  out << ". Do not edit.\n#include <cstdint>\n#include <string_view>\n#include <utility>\n\n"
      << "#include <mono/metadata/object.h>\n\n#include \"platform/script/BindingTable.h\"\n"
      << "#include \"platform/script/CallFrame.h\"\n";
  for (const std::string& include : set.includes)
    out << "#include \"" << include << "\"\n";
  out << "\nnamespace {\n\n";
  for (const MemberGlue& g : glue)
    out << g.Kinds();
  for (const MemberGlue& g : glue)
    out << g.EntrySignature() << ";\n";
  out << "\n";
  for (const MemberGlue& g : glue)
    out << "// " << g.member.Key() << "\n" << g.Binding() << "\n";
  if (!glue.empty()) {
    out << "script::BoundMethod kMethods[] = {\n";
    for (const MemberGlue& g : glue)
      out << g.TableEntry();
    out << "};\n\n";
  }
  for (const MemberGlue& g : glue)
    out << g.Entry() << "\n";
  const std::string methods = glue.empty() ? "std::span<script::BoundMethod>()" : "kMethods";
  out << "script::BindingTable kTable{" << Quoted(tableName) << ", " << methods << "};\n"
      << "[[maybe_unused]] const bool kAdded = script::BindingTables::Add(kTable);\n\n}  // "
         "namespace\n";
  return out.str();
}

}  // namespace bindgen
