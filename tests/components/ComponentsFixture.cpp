#include "tests/components/ComponentsFixture.h"

#include <fstream>
#include <iterator>
#include <variant>

#include "framework/LifeCycleMgr.h"
#include "framework/Loom.h"
#include "platform/device/TextEncoding.h"
#include "platform/engine/Engine.h"
#include "platform/script/BindingTable.h"
#include "script_host/bindings/RegistrationHelpers.h"

namespace componentstest {
namespace {

std::vector<std::byte> ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  for (size_t i = 0; i < chars.size(); ++i)
    bytes[i] = static_cast<std::byte>(chars[i]);
  return bytes;
}

}  // namespace

ComponentsFixture::ComponentsFixture(bool redirected)
    : EngineFixture(engine::Engine::kFixedDeltaTime),
      redirected_(redirected),
      fixtures_(ReadBytes(COMPONENT_FIXTURES_DLL)) {
  Vexa::Core::Loom::Init();
  domain = NewDomain();
  engine.RunFrame();  // the first frame takes no time: from here on one fixed step per frame
}

ComponentsFixture::~ComponentsFixture() {
  if (domain) domain->Dispose();
}

std::shared_ptr<script::ScriptDomain> ComponentsFixture::NewDomain() {
  auto created = script::ScriptDomain::Create();
  EXPECT_TRUE(created->LoadAssembly({"HotScript.Components.dll", fixtures_, {}}));
  if (redirected_) {
    Vexa::Helper::RegisterCrossBindingAdaptorHelper::HelperRegister(*created);
    Vexa::Helper::RegisterCLRMethodRedirectionHelper::HelperRegister(*created);
  }
  script::BindingTables::Run("ScriptBindings", *created);
  Vexa::Core::LifeCycleMgr::Initialize(*created);
  return created;
}

engine::Ref<ComponentAdapter::Adaptor> ComponentsFixture::Add(
    const engine::Ref<engine::SceneObject>& object, std::string_view type, std::string_view tag) {
  script::ScriptRef instance = domain->GetType(type).New();
  if (script::ScriptField field = instance.Type().Field("tag"))
    field.Set(instance, script::TextValue(tag));
  auto adaptor = object->AddComponent<ComponentAdapter::Adaptor>();
  adaptor->SetILInstance(instance);
  adaptor->SetAppDomain(domain);
  adaptor->Awake();
  return adaptor;
}

engine::Ref<Qorvane::Core::DO_NOT_USE::ClassBindNonComponentAdapter::Adaptor>
ComponentsFixture::AddNonComponent(const engine::Ref<engine::SceneObject>& object,
                                   std::string_view type, bool isQBehaviour) {
  using Qorvane::Core::DO_NOT_USE::ClassBindNonComponentAdapter::Adaptor;
  auto adaptor = object->AddComponent<Adaptor>();
  adaptor->SetILInstance(domain->GetType(type).New());
  adaptor->SetAppDomain(domain);
  adaptor->isQBehaviour = isQBehaviour;
  adaptor->Awake();
  return adaptor;
}

std::string ComponentsFixture::CallText(std::string_view type, std::string_view method,
                                        const std::vector<script::ScriptValue>& arguments) {
  script::InvokeResult result = domain->Invoke(type, method, arguments);
  const auto* text = std::get_if<std::u16string>(&result.value);
  return text ? engine::Utf16ToUtf8(*text) : "<" + script::DescribeValue(result.value) + ">";
}

std::string ComponentsFixture::Trace() {
  return CallText("HotScript.Trace", "Take");
}

std::string ComponentsFixture::Frame() {
  engine.RunFrame();
  return Trace();
}

std::vector<std::string> ComponentsFixture::Problems() const {
  std::vector<std::string> problems;
  for (const engine::LogEntry& entry : log.Entries()) {
    if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception)
      problems.push_back(entry.message);
  }
  return problems;
}

}  // namespace componentstest
