#pragma once
// ILManager: the script host. One component for the life of the app that owns the script domain:
// on request it loads the script assembly from the bundle "hotscriptdll" in the resource folder,
// runs the binding set-up in its fixed order and then the caller's completion callback.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/bundles/AssetBundle.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/script/ScriptDomain.h"

class ILManager : public engine::Behaviour {
 public:
  static constexpr const char* kBundleName = "hotscriptdll";
  static constexpr const char* kAssemblyAsset = "HotScript.dll.bytes";

  // The host: the registered one while it lives, else a live one in the loaded scenes, else a new
  // scene object "ILManager" kept across scene loads.
  static engine::Ref<ILManager> Instance();

  // Starts a load when none was started since the last reset of `inited`; otherwise runs the
  // callback at once.
  void Init(std::function<void()> callback);

  // The set-up sequence on a new domain (the load routine's last step).
  void InitializeInterpreter(std::shared_ptr<script::ScriptDomain> domain);

  // Calls a static script method by type and method name on the current domain; nothing happens
  // when there is no domain, type or method.
  script::InvokeResult InvokeStatic(std::string_view typeName, std::string_view methodName);

  std::function<void()> initCallback;
  bool inited = false;
  std::shared_ptr<bundles::AssetBundle> hotDllAb;
  std::shared_ptr<script::ScriptDomain> mAppDomain;
  // The assembly bytes of the last load, kept as long as that domain lives.
  std::vector<uint8_t> fs;

 protected:
  void Awake() override;

 private:
  engine::Routine LoadHotFixAssembly();
  // The registered host, a part of the shell context.
  static engine::Ref<ILManager>& instance();
};
