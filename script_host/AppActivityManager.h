#pragma once
// AppActivityManager: the scene component through which the platform tells the scripts that the
// app went to the background or came back to the desktop. The platform sends the four notices by
// name to the object that carries it; each one calls the static method of the same name on
// "HotScript.Program" once the scripts have been requested (ILManager.inited).

#include <string_view>

#include "platform/engine/Behaviour.h"

class AppActivityManager : public engine::Behaviour {
 public:
  static constexpr const char* kProgramType = "HotScript.Program";

  void ToBackgroundByAndroid() { Notify("ToBackgroundByAndroid"); }
  void ToDeskByAndroid() { Notify("ToDeskByAndroid"); }
  void ToBackgroundByIOS() { Notify("ToBackgroundByIOS"); }
  void ToDeskByIOS() { Notify("ToDeskByIOS"); }

  // The notices arrive as messages by name; other messages go the usual way.
  bool Receive(std::string_view message, const engine::MessageArg& arg) override;

 private:
  // Outside a domain (the frame of a reload between two domains) the notice finds no scripts.
  static void Notify(std::string_view method);
};
