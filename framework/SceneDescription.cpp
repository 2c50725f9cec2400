/*
 * Turns JSON text into scene objects in two phases. The first reads the document into plain entry
 * structs, counts the object paths and checks the references against those counts; a wrong shape
 * throws Malformed, which Parse turns into a failed outcome before any object exists. The second
 * walks the entries three times: it creates the objects, attaches the bindings, then hides the
 * inactive ones. These walks build their path strings by the same rule, because the map filled by
 * the first is how the other two find the objects.
 */
#include "framework/SceneDescription.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "framework/ClassBind.h"
#include "platform/engine/Transform.h"

namespace Vexa::Core {
namespace {

using nlohmann::json;

// The reference stays a path here because its target does not exist while the file is read;
// AttachBindings resolves it. The place is kept because CheckReferences runs after reading is over
// and still has to name the spot in its error.
struct FieldEntry {
  ClassField field;
  std::string objectPath;  // empty: no reference
  std::string place;
};

struct BindingEntry {
  ClassData data;
  std::vector<FieldEntry> fields;
};

struct ObjectEntry {
  std::string name;
  bool active = true;
  std::vector<BindingEntry> bindings;
  std::vector<ObjectEntry> children;
};

// Thrown while checking, caught at the top: the place and what is wrong there.
struct Malformed {
  std::string place, what;
};

// An absent optional member comes back as one shared null value, so callers need no separate test:
// is_null() picks the fallback and size() is 0 for a list. A null written in the file is not the
// same as absent: it fits no kind and is refused. The result refers into node, so it must not
// outlive the document.
const json& Member(const json& node, const char* key, json::value_t kind, const std::string& place,
                   bool required) {
  static const json kAbsent;
  auto found = node.find(key);
  if (found == node.end()) {
    if (required) throw Malformed{place, std::string("\"") + key + "\" is missing"};
    return kAbsent;
  }
  const bool fits = kind == json::value_t::boolean  ? found->is_boolean()
                    : kind == json::value_t::string ? found->is_string()
                    : kind == json::value_t::array  ? found->is_array()
                                                    : found->is_object();
  // A wrong kind is reported at the member itself, such as "/objects/0/name", while a missing
  // required member is reported at its enclosing object, "/objects/0".
  if (!fits) throw Malformed{place + "/" + key, "has the wrong kind of value"};
  return *found;
}

std::string Text(const json& node, const char* key, const std::string& place, bool required,
                 std::string fallback = {}) {
  const json& value = Member(node, key, json::value_t::string, place, required);
  // The fallback stands in only for an absent member; an empty string in the file is returned as
  // it is.
  return value.is_null() ? fallback : value.get<std::string>();
}

bool Flag(const json& node, const char* key, const std::string& place, bool fallback) {
  const json& value = Member(node, key, json::value_t::boolean, place, false);
  return value.is_null() ? fallback : value.get<bool>();
}

const json& Object(const json& node, const std::string& place) {
  if (!node.is_object()) throw Malformed{place, "is not an object"};
  return node;
}

FieldType ParseFieldType(const std::string& name, const std::string& place) {
  static const std::map<std::string, FieldType, std::less<>> kTypes = {
      {"Number", FieldType::Number},
      {"String", FieldType::String},
      {"Bool", FieldType::Bool},
      {"SceneObject", FieldType::SceneObject},
      {"SceneComponent", FieldType::SceneComponent},
      {"HotUpdateResource", FieldType::HotUpdateResource},
      {"NotSupported", FieldType::NotSupported},
  };
  // The match is exact, including case: "number" is refused.
  auto found = kTypes.find(name);
  if (found == kTypes.end()) throw Malformed{place, "\"" + name + "\" is no field type"};
  return found->second;
}

FieldEntry ReadField(const json& node, const std::string& place) {
  Object(node, place);
  FieldEntry entry;
  entry.place = place;
  entry.field.fieldType = ParseFieldType(Text(node, "type", place, true), place + "/type");
  entry.field.fieldName = Text(node, "name", place, true);
  entry.field.value = Text(node, "value", place, false);
  entry.objectPath = Text(node, "object", place, false);
  return entry;
}

BindingEntry ReadBinding(const json& node, const std::string& place) {
  Object(node, place);
  BindingEntry entry;
  // Without a "namespace" member, the default that ClassData gives itself stays.
  entry.data.classNamespace = Text(node, "namespace", place, false, entry.data.classNamespace);
  entry.data.className = Text(node, "class", place, true);
  entry.data.activeAfter = Flag(node, "activeAfter", place, true);
  const json& fields = Member(node, "fields", json::value_t::array, place, false);
  for (size_t i = 0; i < fields.size(); ++i)
    entry.fields.push_back(ReadField(fields[i], place + "/fields/" + std::to_string(i)));
  return entry;
}

ObjectEntry ReadObject(const json& node, const std::string& place) {
  Object(node, place);
  ObjectEntry entry;
  entry.name = Text(node, "name", place, true);
  // Paths join names with "/", so an object named "a/b" could not be told from a child "b" of "a".
  if (entry.name.empty() || entry.name.find('/') != std::string::npos)
    throw Malformed{place + "/name", "is empty or holds \"/\""};
  entry.active = Flag(node, "active", place, true);
  const json& bindings = Member(node, "bindings", json::value_t::array, place, false);
  for (size_t i = 0; i < bindings.size(); ++i)
    entry.bindings.push_back(ReadBinding(bindings[i], place + "/bindings/" + std::to_string(i)));
  const json& children = Member(node, "children", json::value_t::array, place, false);
  for (size_t i = 0; i < children.size(); ++i)
    entry.children.push_back(ReadObject(children[i], place + "/children/" + std::to_string(i)));
  return entry;
}

// Counts the paths instead of just noting them, so an ambiguous one can be recognised: two
// children "coin" under "hero" leave "hero/coin" at 2, and a field that refers to it is then
// refused.
void CollectPaths(const ObjectEntry& entry, const std::string& prefix,
                  std::map<std::string, int>& paths) {
  const std::string path = prefix.empty() ? entry.name : prefix + "/" + entry.name;
  ++paths[path];
  for (const ObjectEntry& child : entry.children)
    CollectPaths(child, path, paths);
}

void CheckReferences(const ObjectEntry& entry, const std::map<std::string, int>& paths) {
  for (const BindingEntry& binding : entry.bindings) {
    for (const FieldEntry& field : binding.fields) {
      if (field.objectPath.empty()) continue;
      auto found = paths.find(field.objectPath);
      // Refuses both a path that no object has and one that several share, so a reference that
      // passes has exactly one target.
      if (found == paths.end() || found->second != 1)
        throw Malformed{field.place + "/object",
                        "\"" + field.objectPath + "\" names no single object of this file"};
    }
  }
  for (const ObjectEntry& child : entry.children)
    CheckReferences(child, paths);
}

using Created = std::map<std::string, engine::Ref<engine::SceneObject>>;

// The object is made before its children, since each child needs its parent's transform. The path
// must be formed as in CollectPaths, or references that passed the check would not be found in the
// map.
engine::Ref<engine::SceneObject> Create(const ObjectEntry& entry, const std::string& prefix,
                                        const engine::Ref<engine::SceneObject>& parent,
                                        Created& created) {
  const std::string path = prefix.empty() ? entry.name : prefix + "/" + entry.name;
  auto object = engine::SceneObject::Create(entry.name);
  if (parent) object->transform()->SetParent(parent->transform());
  created[path] = object;
  for (const ObjectEntry& child : entry.children)
    Create(child, path, object, created);
  return object;
}

void AttachBindings(const ObjectEntry& entry, const std::string& prefix, Created& created) {
  const std::string path = prefix.empty() ? entry.name : prefix + "/" + entry.name;
  engine::Ref<engine::SceneObject> object = created[path];
  if (!entry.bindings.empty()) {
    auto cb = object->AddComponent<ClassBind>();
    // Drops whatever list the new component starts with, so that it binds just what the file
    // gives.
    cb->scriptsToBind.clear();
    for (const BindingEntry& binding : entry.bindings) {
      auto data = std::make_shared<ClassData>(binding.data);
      for (const FieldEntry& field : binding.fields) {
        data->fields.push_back(field.field);
        // The field just pushed is a copy, so the reference goes into the component's data and the
        // entry stays unchanged. The lookup finds an existing object because CheckReferences has
        // already accepted the path.
        if (!field.objectPath.empty()) data->fields.back().sceneObject = created[field.objectPath];
      }
      cb->scriptsToBind.push_back(std::move(data));
    }
  }
  for (const ObjectEntry& child : entry.children)
    AttachBindings(child, path, created);
}

// Deactivation last, so that every object exists before any is hidden.
void ApplyActive(const ObjectEntry& entry, const std::string& prefix, Created& created) {
  const std::string path = prefix.empty() ? entry.name : prefix + "/" + entry.name;
  for (const ObjectEntry& child : entry.children)
    ApplyActive(child, path, created);
  if (!entry.active) created[path]->SetActive(false);
}

}  // namespace

base::Outcome<std::vector<engine::Ref<engine::SceneObject>>> SceneDescription::Load(
    const std::string& path) {
  // Binary mode leaves line ends untouched, so a byte offset in a parse error matches the file on
  // disk.
  std::ifstream in(path, std::ios::binary);
  if (!in) return base::Fail("the scene file " + path + " cannot be read");
  std::stringstream text;
  // An empty file gives empty text, which the parser then refuses as malformed.
  text << in.rdbuf();
  return Parse(text.str(), path);
}

base::Outcome<std::vector<engine::Ref<engine::SceneObject>>> SceneDescription::Parse(
    std::string_view text, const std::string& source) {
  json document;
  try {
    document = json::parse(text);
  } catch (const json::parse_error& error) {
    // The parser's own message names the byte offset too.
    return base::Fail("the scene file " + source + " is malformed at byte " +
                      std::to_string(error.byte) + ": " + error.what());
  }
  std::vector<ObjectEntry> roots;
  try {
    // The root's place is the empty string, which the error text shows as "/".
    Object(document, "");
    const json& objects = Member(document, "objects", json::value_t::array, "", true);
    std::map<std::string, int> paths;
    for (size_t i = 0; i < objects.size(); ++i) {
      roots.push_back(ReadObject(objects[i], "/objects/" + std::to_string(i)));
      CollectPaths(roots.back(), "", paths);
    }
    // Starts only when the paths of all roots are counted, because a field in the first root may
    // name an object under the last.
    for (const ObjectEntry& root : roots)
      CheckReferences(root, paths);
  } catch (const Malformed& malformed) {
    return base::Fail("the scene file " + source + " is malformed at " +
                      (malformed.place.empty() ? "/" : malformed.place) + ": " + malformed.what);
  }
  // Malformed is thrown only above this point, so a refused file leaves nothing to undo.
  Created created;
  std::vector<engine::Ref<engine::SceneObject>> made;
  for (const ObjectEntry& root : roots)
    made.push_back(Create(root, "", nullptr, created));
  // Each pass covers all roots before the next begins; attaching root by root would miss a target
  // in a root not yet created. An empty "objects" list passes through and gives an empty result.
  for (const ObjectEntry& root : roots)
    AttachBindings(root, "", created);
  for (const ObjectEntry& root : roots)
    ApplyActive(root, "", created);
  return made;
}

}  // namespace Vexa::Core
