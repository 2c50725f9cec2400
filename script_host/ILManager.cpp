#include "script_host/ILManager.h"

#include <stdexcept>

#include "launcher/App.h"
#include "platform/device/Debug.h"
#include "platform/engine/Lookup.h"
#include "platform/engine/SceneObject.h"
#include "platform/script/BindingTable.h"
#include "platform/storage/PathUtil.h"
#include "script_host/bindings/RegistrationHelpers.h"

engine::Ref<ILManager> ILManager::Instance() {
  if (instance) return instance;
  if (auto found = engine::FindObjectOfType<ILManager>()) {
    instance = found;
    return instance;
  }
  // Its wake-up registers it and keeps it across scene loads.
  engine::SceneObject::Create("ILManager")->AddComponent<ILManager>();
  return instance;
}

void ILManager::Awake() {
  if (instance) return;  // a later host stays inert
  instance = engine::Ref<ILManager>(this);
  gameObject()->SurviveSceneLoads();
}

void ILManager::Init(std::function<void()> callback) {
  if (inited) {
    if (callback) callback();
    return;
  }
  inited = true;
  initCallback = std::move(callback);
  StartRoutine("LoadHotFixAssembly", LoadHotFixAssembly());
}

engine::Routine ILManager::LoadHotFixAssembly() {
  if (mAppDomain) {
    engine::Debug::Log("========mAppDomain.Dispose()");
    mAppDomain->Dispose();
    mAppDomain.reset();
    co_await engine::NextFrame{};
  }
  mAppDomain = script::ScriptDomain::Create();
  if (!mAppDomain) throw std::runtime_error("the script domain cannot be created");

  std::string path = engine::JoinPath(App::Instance().persistentAssetsPath(), kBundleName);
  auto opening = bundles::AssetBundle::LoadFromFileAsync(path);
  co_await engine::WaitUntil{[opening] { return opening->IsDone(); }};
  hotDllAb = opening->result();
  if (!hotDllAb) throw std::runtime_error("script bundle cannot be opened: " + opening->error());

  auto loading = hotDllAb->LoadAssetAsync(kAssemblyAsset);
  co_await engine::WaitUntil{[loading] { return loading->IsDone(); }};
  std::shared_ptr<bundles::TextAsset> asset = loading->result();
  if (!asset) throw std::runtime_error("script assembly cannot be loaded: " + loading->error());

  fs = std::move(asset->bytes);
  script::AssemblyImage image{"HotScript.dll", std::as_bytes(std::span<const uint8_t>(fs)), {}};
  if (!mAppDomain->LoadAssembly(image)) engine::Debug::LogError("加载热更HotFix失败");
  InitializeInterpreter(mAppDomain);
}

void ILManager::InitializeInterpreter(std::shared_ptr<script::ScriptDomain> domain) {
  using namespace Vexa::Helper;
  mAppDomain = std::move(domain);  // 1
  script::ScriptDomain& target = *mAppDomain;
  RegisterCrossBindingAdaptorHelper::HelperRegister(target);   // 2
  RegisterCLRMethodRedirectionHelper::HelperRegister(target);  // 3
  RegisterFunctionDelegateHelper::HelperRegister(target);      // 4
  RegisterMethodDelegateHelper::HelperRegister(target);        // 5
  RegisterDelegateConvertorHelper::HelperRegister(target);     // 6
  RegisterJsonMapperHelper::HelperRegister(target);            // 7
  // 8: the JSON mapper's own redirections join here with the mapper's script tables.
  script::BindingTables::Run("ScriptBindings", target);  // 9
  // 10, 11: the life-cycle scheduler and the scene binding start here with the framework's
  // script component adaptors.
  if (initCallback) initCallback();  // 12
}

script::InvokeResult ILManager::InvokeStatic(std::string_view typeName,
                                             std::string_view methodName) {
  if (!mAppDomain) return {};
  return mAppDomain->Invoke(typeName, methodName);
}
