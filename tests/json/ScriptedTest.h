#pragma once
// A script domain set up by the script host's real set-up sequence, with the mapper's test scripts
// loaded and their natives bound.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/ScriptDomain.h"
#include "tests/support/EngineFixture.h"

namespace jsontest {

class ScriptedTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new domain holding the test scripts, after ILManager::InitializeInterpreter.
  std::shared_ptr<script::ScriptDomain> StartScripts();
  // The text a static script method returns (UTF-8); "<status N>" when it returns none.
  std::string Text(std::string_view type, std::string_view method,
                   const std::vector<script::ScriptValue>& arguments = {});
  std::vector<std::string> Problems() const;

  std::shared_ptr<script::ScriptDomain> domain_;
};

}  // namespace jsontest
