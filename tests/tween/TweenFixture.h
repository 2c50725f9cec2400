#pragma once
// Tweens on the virtual clock with frames exactly 1/64 s apart, so that key instants (0.25 s,
// 0.5 s, ...) are frame times.

#include <string>
#include <vector>

#include "platform/device/Application.h"
#include "tests/support/EngineFixture.h"

namespace tweentest {

class TweenFixture : public testsupport::EngineFixture {
 protected:
  TweenFixture() { engine::Application::SetTargetFrameRate(64); }

  // Runs frames until the frame time reaches `time` seconds after the origin.
  void RunTo(double time) {
    while (engine.frameCount() == 0 || engine.time() < origin + time)
      engine.RunFrame();
  }

  // Notes `what` with the frame time in milliseconds after the origin ("done@250").
  void Note(const std::string& what) {
    int ms = static_cast<int>((engine.time() - origin) * 1000 + 0.5);
    journal.push_back(what + "@" + std::to_string(ms));
  }

  // Moves the origin to the current frame time and clears the journal (one case of a table).
  void StartOver() {
    origin = engine.time();
    journal.clear();
  }

  double origin = 0;
  std::vector<std::string> journal;
};

}  // namespace tweentest
