#pragma once
// Press-scale buttons: a button shrinks while pressed and, on a click, asks the scripts to play
// the click sound (the script method "PlaySound" of "HotScript.Program", key "btn_click" or
// "btn_back"). UButton shrinks to 90 % of its rest scale, UButtonTwo to 93 % of unit scale; both
// return to the rest scale on click and on pointer exit. Main thread.

#include "platform/device/Geometry.h"
#include "platform/engine/Behaviour.h"
#include "platform/uikit/PointerEvents.h"

class PressScaleButton : public engine::Behaviour, public uikit::PointerHandler {
 public:
  static constexpr const char* kSoundType = "HotScript.Program";
  static constexpr const char* kSoundMethod = "PlaySound";
  static constexpr const char* kClickSound = "btn_click";
  static constexpr const char* kBackSound = "btn_back";

  // Shrink while pressed; ask for a sound on click; which sound (click when set, back when not).
  bool IsScale = true;
  bool IsAudio = true;
  bool IsClick = true;

  void OnPointerDown(const uikit::PointerEventData& data) override;
  void OnPointerExit(const uikit::PointerEventData& data) override;
  void OnPointerClick(const uikit::PointerEventData& data) override;

 protected:
  void Start() override;
  // The local scale while pressed, given the rest scale.
  virtual engine::Vector3 PressedScale(const engine::Vector3& rest) const = 0;

 private:
  // A button whose rest scale was zero when it started takes its scale at its first press.
  void Refresh();
  void RestoreScale();

  engine::Vector3 mLocalScale;
};

class UButton : public PressScaleButton {
 protected:
  engine::Vector3 PressedScale(const engine::Vector3& rest) const override { return rest * 0.9f; }
};

class UButtonTwo : public PressScaleButton {
 protected:
  engine::Vector3 PressedScale(const engine::Vector3&) const override {
    return {0.93f, 0.93f, 0.93f};
  }
};

// Calls the scripts' "PlaySound" with `key` through the script host; without a script domain, or
// when the scripts have no such method, nothing is called.
void PlayScriptSound(const char* key);
