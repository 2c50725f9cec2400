// The command lines of gameshell, devserver and packres: --help, and the refusals of a bad command
// line (status 2, one line naming the option).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/storage/TempFolder.h"
#include "tests/tools/ChildProcess.h"

namespace {

using testing_support::ProgramRun;
using testing_support::RunProgram;

struct CommandCase {
  std::vector<std::string> command;
  int status;
  std::string output;  // found in the output
};

TEST(CommandLineTest, EachToolPrintsItsHelp) {
  const CommandCase cases[] = {
      {{GAMESHELL_PROGRAM, "--help"}, 0, "--press-retry N"},
      {{GAMESHELL_PROGRAM, "--help"},
       0,
       "7  --time-limit passed before the game's entry point ran"},
      {{GAMESHELL_PROGRAM, "-h"}, 0, "--dev-server"},
      {{GAMESHELL_PROGRAM, "--help"}, 0, "--sdk-answer REQUEST=ANSWER"},
      {{DEVSERVER_PROGRAM, "--help"}, 0, "POST /player/account/checkVersion"},
      {{DEVSERVER_PROGRAM, "--help"}, 0, "--drop"},
      {{PACKRES_PROGRAM, "--help"}, 0, "--allow-no-scripts"},
      {{PACKRES_PROGRAM, "--help"}, 0, "hotscriptdll"},
  };
  for (const CommandCase& c : cases) {
    ProgramRun run = RunProgram(c.command);
    SCOPED_TRACE(c.command.front() + " " + c.command.back());
    EXPECT_EQ(run.exit_code, c.status) << run.output;
    EXPECT_NE(run.output.find("Usage:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.output), std::string::npos) << run.output;
  }
}

TEST(CommandLineTest, BadCommandLinesAreRefusedNamingTheOption) {
  testing_support::TempFolder folder;
  const std::string dir = folder.path();
  const CommandCase cases[] = {
      // A value slot does not take the next option as its value.
      {{GAMESHELL_PROGRAM, "--data", "--packed", "x"},
       2,
       "gameshell: --data: needs a value; --packed is an option"},
      {{GAMESHELL_PROGRAM, "--bogus"}, 2, "gameshell: unknown option --bogus"},
      {{GAMESHELL_PROGRAM, "--time-limit", "5", "--bogus"}, 2, "gameshell: unknown option --bogus"},
      {{GAMESHELL_PROGRAM, "stray"}, 2, "gameshell: unexpected argument stray"},
      {{GAMESHELL_PROGRAM, "--time-limit"}, 2, "gameshell: --time-limit: 1 required"},
      {{GAMESHELL_PROGRAM, "--time-limit", "-1"}, 2, "must not be negative, not -1"},
      {{GAMESHELL_PROGRAM, "--time-limit", "soon"}, 2, "--time-limit = soon"},
      {{GAMESHELL_PROGRAM, "--press-retry", "-2"}, 2, "must not be negative, not -2"},
      {{GAMESHELL_PROGRAM, "--platform", "amiga"},
       2,
       "--platform: must be one of android|editor|editor-windows|ios|other, not amiga"},
      {{GAMESHELL_PROGRAM, "--scripts", "fast"}, 2, "must be one of interpreter|jit, not fast"},
      {{GAMESHELL_PROGRAM, "--sdk-answer", "store.purchase=later"},
       2,
       "--sdk-answer: must be REQUEST=succeed|fail|cancel|hold|delay with REQUEST one of "
       "store.core|store.initialize|store.purchase|social.initialize|social.login|social.share|"
       "firebase.check|apple.login|ads.load|ads.show|push.task, not store.purchase=later"},
      {{GAMESHELL_PROGRAM, "--sdk-delay", "-1"}, 2, "must not be negative, not -1"},
      {{DEVSERVER_PROGRAM}, 2, "devserver: --resources is required"},
      {{DEVSERVER_PROGRAM, "--resources", "--ban", "X"},
       2,
       "devserver: --resources: needs a value; --ban is an option"},
      {{DEVSERVER_PROGRAM, "--resources", dir, "--bogus"}, 2, "devserver: unknown option --bogus"},
      {{DEVSERVER_PROGRAM, "--resources", dir, "--port", "70000"}, 2, "--port"},
      {{PACKRES_PROGRAM, "--source", dir}, 2, "packres: --output is required"},
      {{PACKRES_PROGRAM, "--source", "--output", dir},
       2,
       "packres: --source: needs a value; --output is an option"},
      {{PACKRES_PROGRAM, "--source", dir, "--output", dir + "/out", "--bogus"},
       2,
       "packres: unknown option --bogus"},
  };
  for (const CommandCase& c : cases) {
    ProgramRun run = RunProgram(c.command);
    EXPECT_EQ(run.exit_code, c.status) << run.output;
    EXPECT_NE(run.output.find(c.output), std::string::npos) << run.output;
  }
}

}  // namespace
