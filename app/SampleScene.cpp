/*
 * Registers a small scene whose one behaviour logs three heartbeats from a routine and then asks
 * the application to quit.
 */
#include "app/SampleScene.h"

#include <string>

#include "platform/device/Application.h"
#include "platform/device/Debug.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace app {
namespace {

class Heartbeat : public engine::Behaviour {
 protected:
  void Start() override { StartRoutine("Beat", Beat()); }

 private:
  static engine::Routine Beat() {
    for (int beat = 1; beat <= 3; ++beat) {
      engine::Debug::Log("heartbeat " + std::to_string(beat) + " at frame " +
                         std::to_string(engine::Time::frameCount()));
      // The wait follows the third beat as well, so the quit comes no sooner than about 0.75
      // seconds after the first beat (3 x 0.25).
      co_await engine::WaitForSeconds{0.25f};
    }
    engine::Application::Quit();
  }
};

}  // namespace

void RegisterSampleScene() {
  engine::SceneManager::Register(
      "Sample", [] { engine::SceneObject::Create("Heartbeat")->AddComponent<Heartbeat>(); });
}

}  // namespace app
