#pragma once
// Runs a program of the build as a child process with its standard output and error captured.

#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct ProgramRun {
  int exit_code = -1;
  std::string output;  // standard output and error, interleaved
};

// Runs the program to its end.
ProgramRun RunProgram(const std::vector<std::string>& command);

// A long-running child: read its first line, then its output is collected in the background.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& command);
  ~ChildProcess();  // kills a child that is still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The first line of output (without its newline); empty when the child ended first.
  const std::string& first_line() const { return first_line_; }
  // Sends the signal and waits for the end; the exit code, or -1 when it did not exit normally.
  int Stop(int signal_number);
  // Everything written after the first line so far.
  std::string Output() const;
  // Waits (30 s at most) until the output holds `text`; returns whether it does.
  bool WaitForOutput(const std::string& text) const;

 private:
  pid_t pid_ = -1;
  int output_fd_ = -1;
  std::string first_line_;
  mutable std::mutex mutex_;
  std::string output_;
  std::thread reader_;
};

// A program's output split into lines.
std::vector<std::string> OutputLines(const std::string& output);
// The states of gameshell's printed "state: NAME" lines, in order.
std::vector<std::string> PrintedStates(const std::string& output);

}  // namespace testing_support
