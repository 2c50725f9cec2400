#pragma once
// Shared set-up of the script tests: the fixture images and a fresh domain per test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/Debug.h"
#include "platform/script/AssemblyImage.h"
#include "platform/script/Runtime.h"
#include "platform/script/ScriptDomain.h"

namespace script_test {

// Starts the one runtime of the test process (mode from the command line: --jit).
// Image bytes read from the build's files, kept for the whole process.
const script::AssemblyImage& FixtureImage();
const script::AssemblyImage& ReloadedImage();
const script::AssemblyImage& CallsImage();
// The class-library-heavy game (HotScript.Program.RunGame, Work).
const script::AssemblyImage& HeavyImage();

// A new domain with the fixture and the test scripts loaded and both binding tables run.
std::shared_ptr<script::ScriptDomain> LoadedDomain(bool runBindings = true);

class ScriptDomainTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Errors and exceptions logged since the test began.
  std::vector<std::string> Problems() const;

  engine::LogCapture log_;
  std::shared_ptr<script::ScriptDomain> domain_;
};

// Resident memory of the process in bytes.
size_t ResidentBytes();

}  // namespace script_test
