/*
 * Answers social-network requests from a script and records what was asked. A request notes its
 * arguments and reads its scripted answer under the mutex, releases it, then hands a closure to
 * Deliver, which posts it to the main thread or keeps it until ReleaseHeld. For initialisation and
 * login the closure sets the new state before it calls the completion. The state belongs to the
 * current shell context.
 */
#include "platform/sdk/Social.h"

#include <mutex>
#include <utility>

#include "platform/base/ShellContext.h"

namespace sdk {
namespace {

struct SocialState {
  std::mutex mutex;
  SocialScript script;
  SocialRecord record;
  bool initialized = false;
  bool loggedIn = false;
  std::function<void(bool)> onHideGame;
  std::vector<Task> held;
  int posts = 0;
};

SocialState& State() {
  return base::ShellContext::Current().Get<SocialState>();
}

void Deliver(Answer mode, Task answer) {
  if (mode == Answer::Hold) {
    // The mutex is not recursive, so callers must have released it before they call Deliver.
    std::lock_guard lock(State().mutex);
    State().held.push_back(std::move(answer));
    return;
  }
  PostToMainThread(std::move(answer), WaitOf(mode));
}

}  // namespace

bool Social::IsInitialized() {
  std::lock_guard lock(State().mutex);
  return State().initialized;
}

void Social::Init(std::function<void()> onInit, std::function<void(bool)> onHideGame) {
  Answer mode;
  {
    std::lock_guard lock(State().mutex);
    ++State().record.initializations;
    State().onHideGame = std::move(onHideGame);
    mode = State().script.initialize;
  }
  // A failure calls onInit too; the caller tells it apart by IsInitialized, which is set by then.
  Deliver(mode, [mode, onInit = std::move(onInit)] {
    {
      std::lock_guard lock(State().mutex);
      State().initialized = Succeeds(mode);
    }
    if (onInit) onInit();
  });
}

void Social::ActivateApp() {
  std::lock_guard lock(State().mutex);
  ++State().record.activations;
}

bool Social::IsLoggedIn() {
  std::lock_guard lock(State().mutex);
  return State().loggedIn;
}

AccessToken Social::CurrentAccessToken() {
  std::lock_guard lock(State().mutex);
  // The token comes from the script as it is now, not as it was at login.
  return State().loggedIn ? State().script.token : AccessToken{};
}

void Social::LogInWithReadPermissions(std::vector<std::string> permissions,
                                      std::function<void()> completion) {
  Answer mode;
  {
    std::lock_guard lock(State().mutex);
    State().record.logins.push_back(std::move(permissions));
    mode = State().script.login;
  }
  Deliver(mode, [mode, completion = std::move(completion)] {
    {
      std::lock_guard lock(State().mutex);
      // An answer that is no success also ends an earlier login.
      State().loggedIn = Succeeds(mode);
    }
    if (completion) completion();
  });
}

void Social::LogOut() {
  std::lock_guard lock(State().mutex);
  ++State().record.logouts;
  State().loggedIn = false;
}

void Social::SetShareDialogMode(ShareDialogMode mode) {
  std::lock_guard lock(State().mutex);
  State().record.dialogModes.push_back(mode);
}

void Social::ShareLink(SharedLink link, std::function<void(const ShareResult&)> completion) {
  Answer mode;
  ShareResult result;
  {
    std::lock_guard lock(State().mutex);
    State().record.shares.push_back(std::move(link));
    mode = State().script.share;
    if (mode == Answer::Cancel) result.cancelled = true;
    if (mode == Answer::Fail) result.error = "share dialogue failed";
    if (Succeeds(mode)) {
      // The number is taken at the request and only by successes: a success, a failure and a
      // success give post-1 and post-2.
      result.postId = "post-" + std::to_string(++State().posts);
    }
  }
  Deliver(mode, [result, completion = std::move(completion)] {
    if (completion) completion(result);
  });
}

void Social::HideGame(bool isGameShown) {
  std::function<void(bool)> callback;
  {
    std::lock_guard lock(State().mutex);
    // Copied under the lock and called later, so an Init in between does not change who hears of
    // this event.
    callback = State().onHideGame;
  }
  if (callback) PostToMainThread([callback, isGameShown] { callback(isGameShown); });
}

SocialScript& Social::Script() {
  return State().script;
}

SocialRecord Social::Record() {
  std::lock_guard lock(State().mutex);
  return State().record;
}

void Social::ReleaseHeld() {
  std::vector<Task> held;
  {
    std::lock_guard lock(State().mutex);
    // The swap empties the list under the lock, so a second call does not post the same answers
    // again.
    held.swap(State().held);
  }
  for (Task& task : held)
    PostToMainThread(std::move(task));
}

}  // namespace sdk
