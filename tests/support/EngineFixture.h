#pragma once
// A fresh engine on a virtual clock for each test, with the device facts reset and the log
// captured.

#include <gtest/gtest.h>

#include <memory>

#include "platform/device/Application.h"
#include "platform/device/Debug.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

namespace testsupport {

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() {
    engine::Application::Configure({});
    engine::Application::SetTargetFrameRate(-1);
    engine::Application::ClearQuitRequest();
    engine::Debug::SetEnabled(true);
  }

  engine::VirtualClock& clock() { return *clock_; }

  engine::LogCapture log;
  engine::VirtualClock* clock_ = new engine::VirtualClock();
  engine::Engine engine{std::unique_ptr<engine::Clock>(clock_)};
};

}  // namespace testsupport
