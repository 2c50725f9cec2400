#pragma once
// Application, device and screen facts. On a phone they come from the system; here they come from
// DeviceSettings, filled from the command line or a test, with sensible defaults.

#include <string>
#include <vector>

#include "platform/device/Geometry.h"

namespace engine {

enum class RuntimePlatform { OSXEditor, WindowsEditor, IPhonePlayer, Android, OtherDevice };

struct DeviceSettings {
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string appVersion = "1.4.0";
  std::string persistentDataPath = "data";
  std::string streamingAssetsPath = "StreamingAssets";
  std::string deviceUniqueIdentifier;  // empty: derived from the machine id
  std::string deviceModel = "Headless Linux";
  int screenWidth = 1080;
  int screenHeight = 1920;
  Rect safeArea{0, 0, 1080, 1920};
  // False for an editor preview, where scene components lay out without the scripts.
  bool isPlaying = true;
};

class Application {
 public:
  static void Configure(DeviceSettings settings);
  static const DeviceSettings& settings();

  static RuntimePlatform platform();
  // The editor on macOS or Windows; every other platform is a device run.
  static bool isEditor();
  static bool isPlaying();
  static std::string version();
  static std::string persistentDataPath();
  static std::string streamingAssetsPath();

  // Frames per second the frame loop aims at; -1 runs as fast as possible.
  static int targetFrameRate();
  static void SetTargetFrameRate(int frames_per_second);

  static void Quit();
  static bool IsQuitRequested();
  static void ClearQuitRequest();

  // Opens an outside URL. Only http, https and store (market, itms-apps) URLs are opened; anything
  // else is logged and refused. Returns whether it was opened.
  static bool OpenURL(const std::string& url);
  static std::vector<std::string> OpenedUrls();
};

class SystemInfo {
 public:
  static std::string deviceUniqueIdentifier();
  static std::string deviceModel();
  static int processorCount();
};

class Screen {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  static int width();
  static int height();
  static Rect safeArea();
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
};

class Clipboard {
 public:
  static std::string Get();
  static void Set(std::string text);
};

}  // namespace engine
