// devserver: the version service and content server for development runs and tests.

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <thread>

#include "tools/devserver/DevServer.h"
#include "tools/devserver/DevServerOptions.h"

namespace {

sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = devserver::ParseOptions(argc, argv);
  if (const int* end = std::get_if<int>(&parsed)) return *end;
  devserver::DevServer server(std::get<devserver::DevServerOptions>(parsed));
  std::string error;
  if (!server.Bind(error)) {
    std::fprintf(stderr, "devserver: %s\n", error.c_str());
    return 1;
  }

  // The stop signals are taken by sigwait below; every thread started from here inherits the mask.
  sigset_t stop_signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::printf("devserver listening on http://127.0.0.1:%d\n", server.port());
  std::fflush(stdout);

  bool served = true;
  std::thread listener([&] {
    served = server.Listen();
    if (!served) kill(getpid(), SIGTERM);
  });
  int signal_number = 0;
  sigwait(&stop_signals, &signal_number);
  server.Stop();
  listener.join();
  std::printf("devserver stopped\n");
  return served ? 0 : 1;
}
