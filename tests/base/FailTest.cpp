#include "platform/base/Fail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/ShellContext.h"

namespace {

// Records the log and the error sink of a context of its own.
class ReportRecorder {
 public:
  ReportRecorder() {
    base::Log::AddSink([this](base::LogType type, std::string_view message) {
      if (type == base::LogType::Error) logged.emplace_back(message);
    });
    base::Log::SetErrorSink([this](std::string_view message) { terminal.emplace_back(message); });
    base::Log::SetConsoleEnabled(false);
  }

  base::ShellContext context;
  std::vector<std::string> logged;
  std::vector<std::string> terminal;
};

int Checked(int size, int& built) {
  FAIL_COND_V_MSG(size < 0, -1, "cannot make a list of " + std::to_string(size) + " items");
  ++built;
  return size;
}

void CheckedVoid(const std::string& name, int& built) {
  FAIL_COND_MSG(name.empty(), "cannot name an object \"\"");
  ++built;
}

TEST(FailMacros, ReturnAndReportOnlyWhenTheCheckFails) {
  ReportRecorder recorder;
  int built = 0;
  EXPECT_EQ(Checked(3, built), 3);
  EXPECT_EQ(Checked(-2, built), -1);
  CheckedVoid("a", built);
  CheckedVoid("", built);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(recorder.logged, (std::vector<std::string>{"cannot make a list of -2 items",
                                                       "cannot name an object \"\""}));
  EXPECT_TRUE(recorder.terminal.empty());
}

TEST(FailMacros, TheGamesLogSwitchDoesNotSilenceTheShellsErrors) {
  ReportRecorder recorder;
  base::Log::SetEnabled(false);
  int built = 0;
  Checked(-1, built);
  base::Log::Write(base::LogType::Error, "a game error");
  EXPECT_TRUE(recorder.logged.empty());
  EXPECT_EQ(recorder.terminal, std::vector<std::string>{"cannot make a list of -1 items"});
}

TEST(FailMacros, ReportFailureAndValueOrReport) {
  ReportRecorder recorder;
  base::Outcome<int> failed = base::ReportFailure("cannot read /a: gone");
  EXPECT_EQ(failed.error(), "cannot read /a: gone");
  EXPECT_EQ(base::ValueOrReport(base::Outcome<int>(base::Fail("bad input \"q\"")), 5), 5);
  EXPECT_EQ(base::ValueOrReport(base::Outcome<int>(9), 5), 9);
  EXPECT_EQ(recorder.logged, (std::vector<std::string>{"cannot read /a: gone", "bad input \"q\""}));
}

}  // namespace
