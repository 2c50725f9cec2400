#include "framework/ClassBind.h"

#include <algorithm>
#include <cctype>

#include "framework/ClassBindMgr.h"
#include "framework/ClassBindNonComponentAdapter.h"
#include "framework/ComponentAdapter.h"
#include "framework/Tools.h"
#include "platform/device/Debug.h"
#include "platform/device/TextEncoding.h"
#include "platform/engine/Transform.h"
#include "platform/script/ScriptArray.h"
#include "platform/script/ScriptDomain.h"

namespace Vexa::Core {
namespace {

constexpr const char* kValues = "Vexa.Core.ClassBindValues";
constexpr const char* kFailure = "Failure";  // nested in ClassBindValues
constexpr const char* kThis = "${this}";

// The message and stack trace of a Failure record, or nothing when `value` is none.
struct FailureText {
  bool failed = false;
  std::string message, stackTrace;
};

std::string TextOf(const script::ScriptRef& record, std::string_view field) {
  script::ScriptValue value = record.Type().Field(field).Get(record);
  const auto* text = std::get_if<std::u16string>(&value);
  return text ? engine::Utf16ToUtf8(*text) : std::string();
}

FailureText AsFailure(const script::ScriptValue& value) {
  const auto* record = std::get_if<script::ScriptRef>(&value);
  if (!record || !*record || record->Type().Name() != kFailure) return {};
  return {true, TextOf(*record, "message"), TextOf(*record, "stackTrace")};
}

bool IsNone(const script::ScriptValue& value) {
  return std::holds_alternative<std::monostate>(value);
}

}  // namespace

std::shared_ptr<engine::Component> ClassBind::Clone() const {
  auto copy = std::make_shared<ClassBind>();
  copy->SetEnabled(enabled());
  copy->scriptsToBind.clear();
  for (const std::shared_ptr<ClassData>& data : scriptsToBind) {
    if (!data) {
      copy->scriptsToBind.push_back(nullptr);
      continue;
    }
    auto written = std::make_shared<ClassData>();
    written->classNamespace = data->classNamespace;
    written->className = data->className;
    written->activeAfter = data->activeAfter;
    written->fields = data->fields;
    copy->scriptsToBind.push_back(std::move(written));
  }
  return copy;
}

std::string ClassBind::Prefix() const {
  return "自动绑定" + gameObject()->name() + "出错：";
}

script::ScriptRef ClassBind::AddClass(ClassData& classData) {
  std::shared_ptr<script::ScriptDomain> domain = ClassBindMgr::Domain();
  const std::string fullName = classData.FullName();
  script::ScriptType type = domain ? domain->GetType(fullName) : script::ScriptType();
  if (!type) {
    engine::Debug::LogError(Prefix() + fullName + "不存在，已跳过");
    return {};
  }
  classData.ClassType = type;
  script::ScriptType behaviourBase = domain->GetType(ComponentAdapter::kBaseType);
  const bool isComponent = type.IsSubclassOf(behaviourBase, false);
  script::ScriptRef instance = type.New(/*runConstructor=*/!isComponent);
  if (!instance) return {};

  engine::Ref<ScriptCarrier> carrier;
  bool isQBehaviour = false;
  if (isComponent) {
    if (ComponentAdapter::NeedsGeneratedAdapter(*domain, type)) {
      engine::Debug::LogError(fullName + ", need to generate adapter");
      return {};
    }
    carrier = gameObject()->AddComponent<ComponentAdapter::Adaptor>();
  } else {
    using Qorvane::Core::DO_NOT_USE::ClassBindNonComponentAdapter::Adaptor;
    auto adaptor = gameObject()->AddComponent<Adaptor>();
    isQBehaviour = Tools::IsQBehaviourType(*domain, fullName);
    adaptor->isQBehaviour = isQBehaviour;
    carrier = adaptor;
  }
  carrier->SetEnabled(false);
  carrier->SetILInstance(instance);
  carrier->SetAppDomain(domain);
  classData.ClrInstance = carrier;
  classData.Added = true;

  if (isComponent) {
    // The constructor runs once the adaptor is attached, wired and disabled.
    if (script::ScriptMethod constructor = type.Method(".ctor", 0)) constructor.Invoke(instance);
  } else if (isQBehaviour) {
    if (script::ScriptField field = type.Field("_gameObject"))
      field.Set(instance, SceneObjectValue(gameObject()));
  }
  return instance;
}

void ClassBind::SetVal(ClassData& classData) {
  classData.BoundData = false;
  script::ScriptRef instance =
      classData.ClrInstance ? classData.ClrInstance->ILInstance() : script::ScriptRef();
  for (ClassField& field : classData.fields) {
    Produced produced = Produce(classData, field, instance);
    if (produced.skip) continue;
    // A field whose own value was not produced is left alone, whatever the earlier fields did.
    if (IsNone(produced.obj)) continue;
    if (classData.BoundData) Bind(classData, field, instance, produced.obj);
  }
}

ClassBind::Produced ClassBind::Produce(ClassData& classData, ClassField& field,
                                       const script::ScriptRef& instance) {
  Produced produced;
  std::shared_ptr<script::ScriptDomain> domain = ClassBindMgr::Domain();
  auto failed = [&](const std::string& message, const std::string& stackTrace) {
    engine::Debug::LogError(Prefix() + classData.FullName() + "." + field.fieldName + "获取值" +
                            field.value + "出错：" + message + "，已跳过," + stackTrace);
  };
  switch (field.fieldType) {
    case FieldType::NotSupported:
      produced.skip = true;
      break;
    case FieldType::String:
      produced.obj = script::TextValue(field.value);
      break;
    case FieldType::Bool:
      std::transform(field.value.begin(), field.value.end(), field.value.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      produced.obj = field.value == "true";
      break;
    case FieldType::Number: {
      if (!instance || !domain) break;
      script::InvokeResult parsed = domain->Invoke(
          kValues, "ParseNumber",
          {instance, script::TextValue(field.fieldName), script::TextValue(field.value)});
      if (FailureText failure = AsFailure(parsed.value); failure.failed)
        failed(failure.message, failure.stackTrace);
      else if (parsed.Ok())
        produced.obj = parsed.value;
      break;
    }
    case FieldType::SceneObject: {
      engine::Ref<engine::SceneObject> holder = FindHolder(field);
      if (!holder) {
        produced.skip = true;
        break;
      }
      produced.obj = SceneObjectValue(holder);
      break;
    }
    case FieldType::SceneComponent: {
      if (!field.sceneObject) {
        if (size_t dot = field.value.find('.'); dot != std::string::npos) field.value.erase(dot);
      }
      engine::Ref<engine::SceneObject> holder = FindHolder(field);
      if (!holder) {
        produced.skip = true;
        break;
      }
      if (instance) produced.obj = FindComponent(classData, field, instance, *holder);
      break;
    }
    case FieldType::HotUpdateResource:
      break;
  }
  if (!IsNone(produced.obj)) classData.BoundData = true;
  return produced;
}

engine::Ref<engine::SceneObject> ClassBind::FindHolder(ClassField& field) {
  if (field.sceneObject) return field.sceneObject;
  if (field.value == kThis) return gameObject();
  if (auto found = engine::SceneObject::Find(field.value)) return found;
  return FindSubSceneObject(field);
}

engine::Ref<engine::SceneObject> ClassBind::FindSubSceneObject(const ClassField& field) {
  const std::string failure = Prefix() + field.value + "对象被隐藏或不存在，无法获取，已跳过";
  size_t slash = field.value.find('/');
  if (slash == std::string::npos) {
    engine::Debug::LogError(failure);
    return nullptr;
  }
  engine::Ref<engine::SceneObject> parent =
      engine::SceneObject::Find(std::string_view(field.value).substr(0, slash));
  engine::Ref<engine::Transform> child =
      parent ? parent->transform()->Find(std::string_view(field.value).substr(slash + 1)) : nullptr;
  if (!child) {
    engine::Debug::LogError(failure);
    return nullptr;
  }
  return child->gameObject();
}

script::ScriptValue ClassBind::SceneObjectValue(
    const engine::Ref<engine::SceneObject>& object) const {
  std::shared_ptr<script::ScriptDomain> domain = ClassBindMgr::Domain();
  if (!domain || !object) return {};
  return domain->Invoke(kValues, "SceneObject", {object->InstanceId()}).value;
}

script::ScriptValue ClassBind::FindComponent(ClassData& classData, const ClassField& field,
                                             const script::ScriptRef& instance,
                                             const engine::SceneObject& holder) {
  std::shared_ptr<script::ScriptDomain> domain = ClassBindMgr::Domain();
  script::InvokeResult has =
      domain->Invoke(kValues, "HasMember", {instance, script::TextValue(field.fieldName)});
  const bool* present = std::get_if<bool>(&has.value);
  if (!present || !*present) {
    engine::Debug::LogError(Prefix() + classData.FullName() + "." + field.fieldName + "赋值出错：" +
                            field.fieldName + "不存在");
    return {};
  }
  script::ScriptRef candidates =
      script::NewObjectArray(domain->State(), Tools::Carried(holder, /*inChildren=*/false));
  return domain
      ->Invoke(kValues, "FirstAssignable",
               {instance, script::TextValue(field.fieldName), candidates})
      .value;
}

void ClassBind::Bind(const ClassData& classData, const ClassField& field,
                     const script::ScriptRef& instance, const script::ScriptValue& obj) {
  std::shared_ptr<script::ScriptDomain> domain = ClassBindMgr::Domain();
  std::string message = "Object reference not set to an instance of an object";
  if (domain && instance) {
    script::InvokeResult written =
        domain->Invoke(kValues, "SetMember", {instance, script::TextValue(field.fieldName), obj});
    FailureText failure = AsFailure(written.value);
    if (written.Ok() && !failure.failed) return;
    if (failure.failed) message = failure.message;
  }
  engine::Debug::LogError(Prefix() + classData.FullName() + "." + field.fieldName + "赋值出错：" +
                          message + "，已跳过");
}

void ClassBind::Active(ClassData& classData) {
  if (!classData.activeAfter) {
    Remove();
    return;
  }
  if (!classData.BoundData && !classData.fields.empty()) {
    engine::Debug::LogError(Prefix() + classData.FullName() +
                            "没有成功绑定数据，自动激活成功，但可能会抛出空异常！");
  }
  if (classData.ClrInstance) {
    // Both adaptors have their own wake-up.
    classData.ClrInstance->Awake();
    classData.Activated = true;
    classData.ClrInstance->SetEnabled(true);
  }
  classData.Activated = true;
  Remove();
}

void ClassBind::BindSelf() {
  ClassBindMgr::DoBind(engine::Ref<ClassBind>(this));
}

void ClassBind::Remove() {
  engine::Destroy(engine::Ref<engine::EngineObject>(this));
}

}  // namespace Vexa::Core
