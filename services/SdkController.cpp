/*
 * On waking, starts the Firebase dependency check, whose answer arrives later and sets a flag,
 * then brings up the social SDK or, when that is already up, only reports activation. Neither step
 * waits for the other.
 */
#include "services/SdkController.h"

#include "platform/device/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/Firebase.h"
#include "platform/sdk/Social.h"

using engine::Debug;

void SdkController::AfterAwake() {
  InitFirebase();
  InitFacebook();
}

void SdkController::InitFirebase() {
  sdk::Firebase::CheckAndFixDependenciesAsync(
      [flag = isFirebaseInited_](const sdk::DependencyCheck& check) {
        if (check.faulted) return;
        if (check.status == sdk::DependencyStatus::Available) {
          // The release store pairs with the acquire load in isFirebaseInited, so a thread that
          // reads true also sees what was written before it.
          flag->store(true, std::memory_order_release);
          Debug::Log("Firebase init success");
          return;
        }
        Debug::Log("Firebase init fail,Could not resolve all Firebase dependencies: " +
                   sdk::StatusName(check.status));
      });
}

void SdkController::InitFacebook() {
  if (sdk::Social::IsInitialized()) {
    sdk::Social::ActivateApp();
    return;
  }
  sdk::Social::Init(
      [] {
        if (sdk::Social::IsInitialized()) {
          sdk::Social::ActivateApp();
        } else {
          Debug::Log("Facebook init fail");
        }
      },
      [](bool isGameShown) {
        // The callback can arrive when no engine exists, hence the test; a hidden game gets time
        // scale 0, a shown one 1.
        if (engine::Engine::Exists()) engine::Engine::Current().SetTimeScale(isGameShown ? 1 : 0);
      });
}
