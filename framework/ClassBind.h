#pragma once
// Vexa.Core.ClassBind: the scene binding component. Each of its class bindings names a script
// class and values for its fields; the binding manager runs three steps on each: add (the script
// instance and its disabled adaptor), value (the fields), activate (wake, enable, remove this
// component at the end of the frame). Every failure is logged and the walk goes on.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/script/ScriptRef.h"
#include "platform/script/ScriptType.h"
#include "platform/script/ScriptValue.h"

namespace Vexa::Core {

class ScriptCarrier;

// Marks script members that the editor's binding list leaves out; no effect at run time (the
// facade's Vexa.Core.ClassBindIgnoreAttribute is the one scripts use).
struct ClassBindIgnoreAttribute {};

struct ClassField {
  enum class FieldType : int32_t {
    Number = 0,
    String = 1,
    Bool = 2,
    SceneObject = 3,
    SceneComponent = 4,
    HotUpdateResource = 5,
    NotSupported = 6,
  };

  FieldType fieldType = FieldType::Number;
  std::string fieldName;
  std::string value;
  engine::Ref<engine::SceneObject> sceneObject;
};

using FieldType = ClassField::FieldType;
using FieldList = std::vector<ClassField>;

struct ClassData {
  std::string classNamespace = "HotScript";
  std::string className;
  bool activeAfter = true;
  FieldList fields;

  bool BoundData = false;
  bool Added = false;
  bool Activated = false;
  engine::Ref<ScriptCarrier> ClrInstance;
  script::ScriptType ClassType;

  std::string FullName() const {
    return classNamespace.empty() ? className : classNamespace + "." + className;
  }
};

class ClassBind : public engine::Behaviour {
 public:
  // Empty slots are skipped; the constructor leaves one.
  std::vector<std::shared_ptr<ClassData>> scriptsToBind{nullptr};

  // A copy of the bindings as written (nothing of a binding that ran).
  std::shared_ptr<engine::Component> Clone() const override;

  // The new script instance, or empty when the class or its adaptor is missing.
  script::ScriptRef AddClass(ClassData& classData);
  void SetVal(ClassData& classData);
  void Active(ClassData& classData);
  void BindSelf();

 private:
  struct Produced {
    bool skip = false;  // no bind step at all
    script::ScriptValue obj;
  };

  Produced Produce(ClassData& classData, ClassField& field, const script::ScriptRef& instance);
  engine::Ref<engine::SceneObject> FindHolder(ClassField& field);
  engine::Ref<engine::SceneObject> FindSubSceneObject(const ClassField& field);
  script::ScriptValue SceneObjectValue(const engine::Ref<engine::SceneObject>& object) const;
  script::ScriptValue FindComponent(ClassData& classData, const ClassField& field,
                                    const script::ScriptRef& instance,
                                    const engine::SceneObject& holder);
  void Bind(const ClassData& classData, const ClassField& field, const script::ScriptRef& instance,
            const script::ScriptValue& obj);
  void Remove();
  std::string Prefix() const;
};

}  // namespace Vexa::Core
