#pragma once
// The launcher as the scripts reach it: its component in the loaded scenes, looked up on each call
// (facade/CheckUpdate.cs wraps these as the scripts' CheckUpdate object).

#include "launcher/CheckUpdate.h"
#include "platform/device/Debug.h"
#include "platform/engine/Lookup.h"

class LauncherBindings {
 public:
  static bool HasLauncher() { return Find() != nullptr; }

  // Starts the launcher's road again (also when the game has hidden the launcher's object); with no
  // launcher loaded only an error is logged.
  static void Reload() {
    engine::Ref<CheckUpdate> launcher = Find();
    if (!launcher) {
      engine::Debug::LogError("CheckUpdate.Reload: no launcher in the loaded scenes");
      return;
    }
    launcher->Reload();
  }

 private:
  static engine::Ref<CheckUpdate> Find() {
    auto launchers = engine::FindObjectsOfType<CheckUpdate>(/*include_inactive=*/true);
    return launchers.empty() ? nullptr : launchers.front();
  }
};
