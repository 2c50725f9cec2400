#pragma once
// SdkController: the scene singleton that brings the analytics SDK (its dependency check) and the
// social-network SDK (initialisation and activation report) up when it wakes; every instance that
// wakes runs both steps, a duplicate included. The check's continuation runs on the SDK's worker
// thread and only sets this instance's flag, which outlives the component so that a late
// continuation never touches a destroyed one.

#include <atomic>
#include <memory>

#include "framework/SingletonComponent.h"

class SdkController : public SingletonComponent<SdkController> {
 public:
  // Whether the analytics SDK's dependencies were reported available; never cleared.
  bool isFirebaseInited() const { return isFirebaseInited_->load(std::memory_order_acquire); }

 protected:
  void AfterAwake() override;

 private:
  void InitFirebase();
  void InitFacebook();

  std::shared_ptr<std::atomic<bool>> isFirebaseInited_ = std::make_shared<std::atomic<bool>>(false);
};
