#include "platform/sdk/Delivery.h"

#include <mutex>
#include <utility>

#include "platform/base/ShellContext.h"

namespace sdk {
namespace {

struct Poster {
  std::mutex mutex;
  std::function<void(Task, double)> post;
  double delay = 1;
};

Poster& MainThreadPoster() {
  return base::ShellContext::Current().Get<Poster>();
}

}  // namespace

// Matches whole words, case-sensitively; on false `answer` keeps its old value, so a caller can
// preset a default.
bool ParseAnswer(std::string_view word, Answer& answer) {
  static constexpr std::pair<std::string_view, Answer> kWords[] = {{"succeed", Answer::Succeed},
                                                                   {"fail", Answer::Fail},
                                                                   {"cancel", Answer::Cancel},
                                                                   {"hold", Answer::Hold},
                                                                   {"delay", Answer::Delay}};
  for (const auto& [name, value] : kWords) {
    if (name == word) {
      answer = value;
      return true;
    }
  }
  return false;
}

void SetAnswerDelay(double seconds) {
  std::lock_guard lock(MainThreadPoster().mutex);
  MainThreadPoster().delay = seconds;
}

double WaitOf(Answer answer) {
  if (answer != Answer::Delay) return 0;
  std::lock_guard lock(MainThreadPoster().mutex);
  return MainThreadPoster().delay;
}

void SetMainThreadPoster(std::function<void(Task, double)> poster) {
  std::lock_guard lock(MainThreadPoster().mutex);
  MainThreadPoster().post = std::move(poster);
}

void PostToMainThread(Task task, double seconds) {
  std::function<void(Task, double)> post;
  {
    // The poster is copied out so that the mutex is free while it or the task runs; either may
    // call back into these functions, and the mutex is not recursive.
    std::lock_guard lock(MainThreadPoster().mutex);
    post = MainThreadPoster().post;
  }
  if (post) {
    post(std::move(task), seconds);
  } else {
    task();
  }
}

}  // namespace sdk
