/*
 * Starts programs with their output on a pipe and gathers what they print. RunProgram reads on the
 * calling thread until the output ends, then collects the exit code. ChildProcess reads the first
 * line in its constructor and leaves the rest to a reader thread, which shares output_ with the
 * callers under mutex_.
 */
#include "tests/tools/ChildProcess.h"

#include <chrono>
#include <sstream>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testing_support {
namespace {

// Starts the command with stdout and stderr on a pipe; returns the pid and the pipe's read end.
// Both ends are close-on-exec: a child started meanwhile from another thread must not keep this
// pipe's write end open, which would hold back its end of output past the child's exit.
pid_t Spawn(const std::vector<std::string>& command, int& output_fd) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicates made by dup2 are not close-on-exec, so the child keeps these two and loses the
  // originals.
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& argument : command)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn does not search PATH, so the command must start with a path to the program.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  // The parent's write end is closed next; left open, it would keep ReadByte from ever seeing the
  // end of the output.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  output_fd = pipe_fds[0];
  return pid;
}

// A child ended by a signal has no exit code and gives -1.
int WaitForExit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads one byte; false at the end of the output.
bool ReadByte(int fd, char& byte) {
  ssize_t n;
  while ((n = ::read(fd, &byte, 1)) < 0 && errno == EINTR) {
  }
  return n == 1;
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& command) {
  ProgramRun run;
  int fd = -1;
  pid_t pid = Spawn(command, fd);
  if (pid < 0) return run;
  char byte;
  // Read first, wait second: a child that fills the pipe blocks until someone reads, and would
  // then never exit.
  while (ReadByte(fd, byte))
    run.output.push_back(byte);
  ::close(fd);
  run.exit_code = WaitForExit(pid);
  return run;
}

ChildProcess::ChildProcess(const std::vector<std::string>& command) {
  pid_ = Spawn(command, output_fd_);
  if (pid_ < 0) return;
  char byte;
  while (ReadByte(output_fd_, byte) && byte != '\n')
    first_line_.push_back(byte);
  reader_ = std::thread([this] {
    char next;
    // The lock is taken after the blocking read, so a silent child does not hold up Output().
    while (ReadByte(output_fd_, next)) {
      std::lock_guard lock(mutex_);
      output_.push_back(next);
    }
  });
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) Stop(SIGKILL);
}

// The reader ends when the pipe does, so it is joined after the child is gone, and the descriptor
// is closed only once nobody reads it. Afterwards Output() is complete, and a second call returns
// -1.
int ChildProcess::Stop(int signal_number) {
  if (pid_ <= 0) return -1;
  ::kill(pid_, signal_number);
  int exit_code = WaitForExit(pid_);
  pid_ = -1;
  reader_.join();
  ::close(output_fd_);
  return exit_code;
}

std::string ChildProcess::Output() const {
  std::lock_guard lock(mutex_);
  return output_;
}

bool ChildProcess::WaitForOutput(const std::string& text) const {
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Output().find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A final newline adds no empty line: "a\nb\n" gives two lines.
std::vector<std::string> OutputLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream stream(output);
  for (std::string line; std::getline(stream, line);)
    lines.push_back(line);
  return lines;
}

std::vector<std::string> PrintedStates(const std::string& output) {
  std::vector<std::string> states;
  for (const std::string& line : OutputLines(output)) {
    if (line.starts_with("state: ")) states.push_back(line.substr(7));
  }
  return states;
}

}  // namespace testing_support
