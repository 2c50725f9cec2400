/*
 * Keeps one App and its AppSettings per shell context, together in the Configuration that both
 * slot functions reach into. Instance() builds the App from the settings on first use, so
 * Configure() must come earlier for host to start with the configured server.
 */
#include "config/App.h"

#include "platform/base/ShellContext.h"
#include "platform/device/Application.h"

namespace {

struct Configuration {
  std::unique_ptr<App> instance;
  AppSettings settings;
};

std::unique_ptr<App>& InstanceSlot() {
  return base::ShellContext::Current().Get<Configuration>().instance;
}

AppSettings& SettingsSlot() {
  return base::ShellContext::Current().Get<Configuration>().settings;
}

}  // namespace

App::App() : host(settings().developmentServer) {}

App& App::Instance() {
  auto& slot = InstanceSlot();
  if (!slot) slot.reset(new App());
  return *slot;
}

// Drops only the instance; the settings stay for the next one.
void App::Reset() {
  InstanceSlot().reset();
}
void App::Configure(AppSettings settings) {
  SettingsSlot() = std::move(settings);
}
const AppSettings& App::settings() {
  return SettingsSlot();
}
void App::ExitGame() {
  engine::Application::Quit();
}

std::string App::persistentAssetsPath() const {
  return engine::Application::persistentDataPath() + "/" + engine::Application::version();
}

std::string App::streamingAssetsPath() const {
  std::string path = engine::Application::streamingAssetsPath();
  return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? "file://" + path
                                                                                  : path;
}

// Built from the settings, not from the host member. The path begins with a slash, so the
// configured hosts should end without one.
std::string App::checkVersionUrl() const {
  return (is_debug_ ? settings().developmentServer : settings().releaseVersionHost) +
         kCheckVersionPath;
}
