/*
 * Registers a builder for the launcher scene that creates the canvas, its widgets and panels, and
 * the CheckUpdate component whose view points at them. The component's object stays inactive while
 * the view is filled and the caller's configure function runs, and is activated last. Listeners
 * added by configure are therefore in place before the launcher wakes. FindLauncher looks the
 * component up again once the scene is loaded.
 */
#include "app/LauncherScene.h"

#include "platform/device/TextEncoding.h"
#include "platform/engine/Lookup.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/uikit/Image.h"
#include "ui/rtl_text/ArabicFixer.h"

namespace app {
namespace {

using engine::Ref;
using engine::SceneObject;

Ref<SceneObject> Child(const Ref<SceneObject>& parent, const char* name) {
  auto object = SceneObject::Create(name);
  object->transform()->SetParent(parent->transform());
  return object;
}

// The literals are UTF-8 while the text widget takes UTF-16, so they are converted first and then
// passed through ArabicFixer. With no `arabic` the text is left unset, as for the version and
// status lines that are filled in at run time.
Ref<uikit::Text> AddText(const Ref<SceneObject>& parent, const char* name,
                         const char* arabic = nullptr) {
  auto text = Child(parent, name)->AddComponent<uikit::Text>();
  if (arabic) text->SetText(Zumrin::ArabicFixer::Fix(engine::Utf8ToUtf16(arabic)));
  return text;
}

// A panel with a title and one button; hidden until the launcher shows it.
Ref<uikit::Button> AddPanel(const Ref<SceneObject>& canvas, const char* name, const char* title,
                            const char* button, Ref<SceneObject>& panel) {
  // Two results leave this function: the panel through the reference parameter, usually a field of
  // the view, and its button as the return value.
  panel = Child(canvas, name);
  panel->AddComponent<uikit::Image>();
  AddText(panel, "Title", title);
  auto button_object = Child(panel, "Button");
  AddText(button_object, "Label", button);
  auto pressed = button_object->AddComponent<uikit::Button>();
  panel->SetActive(false);
  return pressed;
}

void BuildLauncherScene(const std::function<void(CheckUpdate&)>& configure) {
  auto canvas = SceneObject::Create("Canvas");
  Child(canvas, "Reporter")->SetActive(false);  // the in-game log viewer, shown while logging is on

  auto holder = SceneObject::Create("CheckUpdate");
  holder->SetActive(false);  // the component wakes once its references are set
  auto launcher = holder->AddComponent<CheckUpdate>();
  LauncherView& view = launcher->view();
  view.mVersion = AddText(canvas, "Version");
  view.mVersion->gameObject()->SetActive(false);
  view.mSlider = Child(canvas, "Slider")->AddComponent<uikit::Slider>();
  view.mSlider->gameObject()->SetActive(false);
  view.mDesc = AddText(canvas, "Desc");
  view.deviceIDText = AddText(canvas, "DeviceID");
  view.deviceIDText->gameObject()->SetActive(false);
  view.copyDeviceIDAreaEventTrigger =
      Child(canvas, "CopyDeviceIDArea")->AddComponent<uikit::EventTrigger>();

  auto update =
      AddPanel(canvas, "NewVersion", "يتوفر إصدار جديد، يرجى التحديث", "تحديث", view.mNewVersion);
  // The forced-update button gets its listener here because the view keeps no reference to it. The
  // retry button is stored in the view as mDisconnectBtn instead, where RoadWatch also reaches it
  // to press it.
  update->onClick().AddListener([launcher] {
    if (launcher) launcher->OnForceUpdateClick();
  });
  view.mDisconnectBtn =
      AddPanel(canvas, "Disconnect", "تعذر الاتصال بالشبكة", "إعادة المحاولة", view.mDisconnect);

  // By now every view field set in this function has its object, so configure may use them. An
  // empty function is skipped.
  if (configure) configure(*launcher);
  holder->SetActive(true);
}

}  // namespace

void RegisterLauncherScene(std::function<void(CheckUpdate&)> configure) {
  // The builder holds its own copy of configure, so it can run after this call has returned.
  engine::SceneManager::Register(kLauncherScene, [configure] { BuildLauncherScene(configure); });
}

engine::Ref<CheckUpdate> FindLauncher() {
  return engine::FindObjectOfType<CheckUpdate>();
}

}  // namespace app
