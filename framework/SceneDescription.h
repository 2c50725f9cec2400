#pragma once
// Scene description files: JSON that puts scene objects, their children and their scene bindings
// (ClassBind components) into the active scene, where a phone's scene would come from the
// engine's editor. The whole file is read and checked first: a malformed one is refused with the
// file and the place (a JSON pointer, or the parser's byte offset) and nothing of it is created.
//
//   {"objects": [{"name": "hero", "active": true, "children": [...],
//                 "bindings": [{"namespace": "HotScript", "class": "Hero", "activeAfter": true,
//                               "fields": [{"type": "Number", "name": "speed", "value": "2.5",
//                                           "object": "hero/weapon"}]}]}]}
//
// "type" is a FieldType name; "object" (optional) names an object of the same file by its path
// from a root and becomes the field's scene object reference.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Outcome.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace Vexa::Core {

class SceneDescription {
 public:
  // Reads and checks the file, then creates its objects; the roots in file order.
  static base::Outcome<std::vector<engine::Ref<engine::SceneObject>>> Load(const std::string& path);
  // The same from text; `source` names it in errors.
  static base::Outcome<std::vector<engine::Ref<engine::SceneObject>>> Parse(
      std::string_view text, const std::string& source);
};

}  // namespace Vexa::Core
