#include "script_host/ILManager.h"

#include <stdexcept>

#include "config/App.h"
#include "framework/ClassBindMgr.h"
#include "framework/LifeCycleMgr.h"
#include "platform/base/ShellContext.h"
#include "platform/device/Debug.h"
#include "platform/engine/Lookup.h"
#include "platform/engine/SceneObject.h"
#include "platform/script/BindingTable.h"
#include "platform/storage/PathUtil.h"
#include "script_host/bindings/RegistrationHelpers.h"

namespace {

struct HostSlot {
  engine::Ref<ILManager> host;
};

}  // namespace

engine::Ref<ILManager>& ILManager::instance() {
  return base::ShellContext::Current().Get<HostSlot>().host;
}

engine::Ref<ILManager> ILManager::Instance() {
  engine::Ref<ILManager>& registered = instance();
  if (registered) return registered;
  if (auto found = engine::FindObjectOfType<ILManager>()) {
    registered = found;
    return registered;
  }
  // Its wake-up keeps it across scene loads.
  registered = engine::SceneObject::Create("ILManager")->AddComponent<ILManager>();
  return registered;
}

void ILManager::Awake() {
  if (instance()) return;  // a later host stays inert
  instance() = engine::Ref<ILManager>(this);
  gameObject()->SurviveSceneLoads();
}

void ILManager::Init(std::function<void()> callback) {
  if (inited) {
    if (callback) callback();
    return;
  }
  // Set before the routine starts, so a further Init cannot begin a second load.
  inited = true;
  initCallback = std::move(callback);
  StartRoutine("LoadHotFixAssembly", LoadHotFixAssembly());
}

engine::Routine ILManager::LoadHotFixAssembly() {
  // An existing domain is disposed of and released first, and a frame passes before its successor
  // is created.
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
  co_await engine::WaitUntilDone(opening);
  // The result is read only after the wait; a null one throws, which leaves the routine before the
  // registrations and the callback.
  hotDllAb = opening->result();
  if (!hotDllAb) {
    throw std::runtime_error("the script bundle " + path +
                             " cannot be opened: " + opening->error());
  }

  auto loading = hotDllAb->LoadAssetAsync(kAssemblyAsset);
  co_await engine::WaitUntilDone(loading);
  std::shared_ptr<bundles::TextAsset> asset = loading->result();
  if (!asset) {
    throw std::runtime_error(std::string("the script assembly ") + kAssemblyAsset +
                             " cannot be loaded from " + path + ": " + loading->error());
  }

  // The image below only views these bytes. Moving them into the member first gives the view
  // storage that outlasts this routine, so fs must not be changed while the domain may still read
  // from it.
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
  script::BindingTables::Run("JsonMapperBindings", target);    // 8
  script::BindingTables::Run("ScriptBindings", target);  // 9, skipped when the table is absent
  Vexa::Core::LifeCycleMgr::Initialize(target);          // 10
  Vexa::Core::ClassBindMgr::Initialize(mAppDomain);      // 11
  if (initCallback) initCallback();                      // 12
}

script::InvokeResult ILManager::InvokeStatic(std::string_view typeName,
                                             std::string_view methodName) {
  // Before the routine has created a domain, the caller gets a default-constructed result.
  if (!mAppDomain) return {};
  return mAppDomain->Invoke(typeName, methodName);
}
