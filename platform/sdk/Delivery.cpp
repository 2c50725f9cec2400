#include "platform/sdk/Delivery.h"

#include <mutex>
#include <utility>

#include "platform/base/ShellContext.h"

namespace sdk {
namespace {

struct Poster {
  std::mutex mutex;
  std::function<void(Task)> post;
};

Poster& MainThreadPoster() {
  return base::ShellContext::Current().Get<Poster>();
}

}  // namespace

bool ParseAnswer(std::string_view word, Answer& answer) {
  static constexpr std::pair<std::string_view, Answer> kWords[] = {{"succeed", Answer::Succeed},
                                                                   {"fail", Answer::Fail},
                                                                   {"cancel", Answer::Cancel},
                                                                   {"hold", Answer::Hold}};
  for (const auto& [name, value] : kWords) {
    if (name == word) {
      answer = value;
      return true;
    }
  }
  return false;
}

void SetMainThreadPoster(std::function<void(Task)> poster) {
  std::lock_guard lock(MainThreadPoster().mutex);
  MainThreadPoster().post = std::move(poster);
}

void PostToMainThread(Task task) {
  std::function<void(Task)> post;
  {
    std::lock_guard lock(MainThreadPoster().mutex);
    post = MainThreadPoster().post;
  }
  if (post) {
    post(std::move(task));
  } else {
    task();
  }
}

}  // namespace sdk
