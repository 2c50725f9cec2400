/*
 * Keeps the Preferences object in a slot reached through the current ShellContext and creates it
 * on demand. The slot's mutex covers opening and replacing the store; reads and changes of values
 * rely on the lock inside Preferences.
 */
#include "platform/storage/PlayerPrefs.h"

#include <memory>
#include <mutex>

#include "platform/base/ShellContext.h"
#include "platform/device/Application.h"
#include "platform/storage/PathUtil.h"

namespace engine {
namespace {

struct StoreSlot {
  // Guards `store`, which is null until the first Open or Store call.
  std::mutex mutex;
  std::unique_ptr<Preferences> store;
};

StoreSlot& Slot() {
  return base::ShellContext::Current().Get<StoreSlot>();
}

}  // namespace

void PlayerPrefs::Open(const std::string& path) {
  std::lock_guard lock(Slot().mutex);
  Slot().store = std::make_unique<Preferences>(path);
}

// The reference stays valid until Open replaces the store, so fetch it again for each use.
Preferences& PlayerPrefs::Store() {
  std::lock_guard lock(Slot().mutex);
  if (!Slot().store) {
    Slot().store =
        std::make_unique<Preferences>(JoinPath(Application::persistentDataPath(), "prefs.json"));
  }
  return *Slot().store;
}

}  // namespace engine
