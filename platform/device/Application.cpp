/*
 * Answers questions about the application, device and screen from one DeviceState held by the
 * current ShellContext. Configure replaces the settings that most getters read, while the setters
 * for frame rate, sleep timeout and quitting change separate atomics. OpenURL launches nothing: it
 * records the accepted URLs, and OpenedUrls returns a copy of that list.
 */
#include "platform/device/Application.h"

#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/base/Fail.h"
#include "platform/base/ShellContext.h"

namespace engine {
namespace {

// The mutex guards the clipboard and the URL list and keeps Configure calls from overlapping; the
// atomics are used without it.
struct DeviceState {
  std::mutex mutex;
  DeviceSettings settings;
  std::atomic<int> target_frame_rate{-1};
  std::atomic<int> sleep_timeout{Screen::kSystemSetting};
  std::atomic<bool> quit_requested{false};
  std::string clipboard;
  std::vector<std::string> opened_urls;
};

DeviceState& State() {
  return base::ShellContext::Current().Get<DeviceState>();
}

// Takes the first word of the file. If it is missing or empty, a fixed name is returned, so such
// machines all share one id.
std::string MachineId() {
  std::ifstream file("/etc/machine-id");
  std::string id;
  if (file >> id && !id.empty()) return id;
  return "headless-device";
}

bool IsOpenableUrl(const std::string& url) {
  for (const char* scheme : {"http://", "https://", "market://", "itms-apps://"}) {
    if (url.starts_with(scheme)) return true;
  }
  return false;
}

}  // namespace

void Application::Configure(DeviceSettings settings) {
  std::lock_guard lock(State().mutex);
  State().settings = std::move(settings);
}

// The reference points at the live settings, so a later Configure shows through it; a caller that
// wants to keep the old values has to copy them.
const DeviceSettings& Application::settings() {
  return State().settings;
}
RuntimePlatform Application::platform() {
  return settings().platform;
}

bool Application::isEditor() {
  return platform() == RuntimePlatform::OSXEditor || platform() == RuntimePlatform::WindowsEditor;
}

bool Application::isPlaying() {
  return settings().isPlaying;
}

std::string Application::version() {
  return settings().appVersion;
}
std::string Application::persistentDataPath() {
  return settings().persistentDataPath;
}
std::string Application::streamingAssetsPath() {
  return settings().streamingAssetsPath;
}
int Application::targetFrameRate() {
  return State().target_frame_rate;
}
void Application::SetTargetFrameRate(int frames_per_second) {
  State().target_frame_rate = frames_per_second;
}
// Only raises a flag, which stays up until ClearQuitRequest; nothing is stopped here.
void Application::Quit() {
  State().quit_requested = true;
}
bool Application::IsQuitRequested() {
  return State().quit_requested;
}
void Application::ClearQuitRequest() {
  State().quit_requested = false;
}

bool Application::OpenURL(const std::string& url) {
  // Checked before the list is touched, so a refused URL does not show up in OpenedUrls.
  FAIL_COND_V_MSG(!IsOpenableUrl(url), false,
                  "refused to open URL \"" + url + "\": only http(s) and store URLs are opened");
  std::lock_guard lock(State().mutex);
  State().opened_urls.push_back(url);
  return true;
}

std::vector<std::string> Application::OpenedUrls() {
  std::lock_guard lock(State().mutex);
  return State().opened_urls;
}

std::string SystemInfo::deviceUniqueIdentifier() {
  const std::string& configured = Application::settings().deviceUniqueIdentifier;
  if (!configured.empty()) return configured;
  // The file is read once, on the first call that finds no configured id. A configured id still
  // wins later, because it is checked first on each call.
  static const std::string machine_id = MachineId();
  return machine_id;
}

std::string SystemInfo::deviceModel() {
  return Application::settings().deviceModel;
}

int SystemInfo::processorCount() {
  // The standard library may return 0 when the number is unknown; 1 is reported then, so callers
  // do not see a machine without processors.
  unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? 1 : static_cast<int>(count);
}

int Screen::width() {
  return Application::settings().screenWidth;
}
int Screen::height() {
  return Application::settings().screenHeight;
}
Rect Screen::safeArea() {
  return Application::settings().safeArea;
}
int Screen::sleepTimeout() {
  return State().sleep_timeout;
}
void Screen::SetSleepTimeout(int timeout) {
  State().sleep_timeout = timeout;
}

std::string Clipboard::Get() {
  std::lock_guard lock(State().mutex);
  return State().clipboard;
}

void Clipboard::Set(std::string text) {
  std::lock_guard lock(State().mutex);
  State().clipboard = std::move(text);
}

}  // namespace engine
