#include "script_host/AppActivityManager.h"

#include "script_host/ILManager.h"

bool AppActivityManager::Receive(std::string_view message, const engine::MessageArg& arg) {
  if (message == "ToBackgroundByAndroid" || message == "ToDeskByAndroid" ||
      message == "ToBackgroundByIOS" || message == "ToDeskByIOS") {
    Notify(message);
    return true;
  }
  return Behaviour::Receive(message, arg);
}

void AppActivityManager::Notify(std::string_view method) {
  engine::Ref<ILManager> host = ILManager::Instance();
  if (host->inited) host->InvokeStatic(kProgramType, method);
}
