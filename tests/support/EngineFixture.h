#pragma once
// A fresh shell context and, beside it, a fresh engine on a virtual clock for each test, with the
// log captured. The context ends after the engine, so every test starts from the defaults.

#include <gtest/gtest.h>

#include <memory>

#include "platform/base/ShellContext.h"
#include "platform/device/Application.h"
#include "platform/device/Debug.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

namespace testsupport {

class EngineFixture : public ::testing::Test {
 protected:
  // Frames advance the virtual clock by `frame_interval` seconds.
  explicit EngineFixture(double frame_interval = 1.0 / 60)
      : clock_(new engine::VirtualClock(frame_interval)) {}

  engine::VirtualClock& clock() { return *clock_; }

  base::ShellContext context;
  engine::LogCapture log;
  engine::VirtualClock* clock_;
  engine::Engine engine{std::unique_ptr<engine::Clock>(clock_)};
};

}  // namespace testsupport
