/*
 * Plays out scripted Apple logins on the thread that pumps the manager. LoginWithAppleId fixes the
 * outcome at once and queues it with a due time, or parks it when the script says Hold; Update
 * later takes out what is due and runs it. Managers keep no state of their own: they share one
 * AppleState of the current ShellContext, so an Update on one also runs logins made through
 * another.
 */
#include "platform/sdk/AppleSignIn.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <utility>

#include "platform/base/ShellContext.h"

namespace sdk {
namespace {

using Clock = std::chrono::steady_clock;

// A request's handler, run by the first Update() from `due` on.
struct Finished {
  Clock::time_point due;
  Task handler;
};

struct AppleState {
  std::mutex mutex;
  AppleSignInScript script;
  AppleSignInRecord record;
  std::vector<Finished> finished;
  // Logins answered with Hold, already bound to their success handler and credential.
  std::vector<Task> held;
};

AppleState& State() {
  return base::ShellContext::Current().Get<AppleState>();
}

// Packs three bytes into 24 bits and emits four 6-bit digits, padding the tail with '='. "Man"
// gives "TWFu", "Ma" gives "TWE=" and "M" gives "TQ==": 77 << 16 yields digits 19 (T) and 16 (Q).
std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Written as i + 2 < size because size() - 2 would wrap round for inputs under two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // Without the unsigned char casts, bytes from 0x80 up could sign-extend and overwrite the
    // higher bits of n.
    const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0})
      out += kDigits[(n >> shift) & 63];
  }
  if (const size_t rest = bytes.size() - i) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    out += rest == 2 ? kDigits[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

}  // namespace

std::string AppleIdCredential::ToJson() const {
  return nlohmann::json{{"_user", user},
                        {"_base64IdentityToken", Base64(identityToken)},
                        {"_state", nullptr},
                        {"_email", nullptr},
                        {"_fullName", nullptr}}
      .dump();
}

std::string ErrorCodeName(AuthorizationErrorCode code) {
  switch (code) {
    case AuthorizationErrorCode::Canceled:
      return "Canceled";
    case AuthorizationErrorCode::Failed:
      return "Failed";
    case AuthorizationErrorCode::Unknown:
      break;
  }
  return "Unknown";
}

AppleAuthManager::AppleAuthManager() {
  std::lock_guard lock(State().mutex);
  ++State().record.managers;
}

base::Outcome<void> AppleAuthManager::LoginWithAppleId(const AppleLoginArgs& args, Success success,
                                                       Error error) {
  std::lock_guard lock(State().mutex);
  // An unsupported platform is reported through the return value alone: neither handler runs and
  // the login is not recorded.
  if (!State().script.supported) return base::Fail("sign in with Apple: platform not supported");
  State().record.logins.push_back(args);
  const AppleSignInScript& script = State().script;
  Task finish;
  if (script.login == Answer::Fail || script.login == Answer::Cancel) {
    const auto code = script.login == Answer::Cancel ? AuthorizationErrorCode::Canceled
                                                     : AuthorizationErrorCode::Failed;
    finish = [error = std::move(error), code] { error(code); };
  } else {
    // The credential is copied now, so a later change of the script does not alter a login already
    // made.
    finish = [success = std::move(success), credential = script.credential] {
      success(credential);
    };
  }
  if (script.login == Answer::Hold) {
    State().held.push_back(std::move(finish));
  } else {
    const auto wait = std::chrono::duration<double>(WaitOf(script.login));
    State().finished.push_back(
        {Clock::now() + std::chrono::duration_cast<Clock::duration>(wait), std::move(finish)});
  }
  return {};
}

void AppleAuthManager::Update() {
  std::vector<Task> due;
  {
    std::lock_guard lock(State().mutex);
    auto& finished = State().finished;
    const auto now = Clock::now();
    // Entries not yet due are skipped, not waited for, so a Delay login does not hold back a
    // Succeed login made after it.
    for (auto it = finished.begin(); it != finished.end();) {
      if (it->due > now) {
        ++it;
        continue;
      }
      due.push_back(std::move(it->handler));
      it = finished.erase(it);
    }
    auto& threads = State().record.updateThreads;
    const unsigned long self = std::hash<std::thread::id>{}(std::this_thread::get_id());
    if (std::find(threads.begin(), threads.end(), self) == threads.end()) threads.push_back(self);
  }
  // Handlers run with the mutex released because they may call LoginWithAppleId, which locks it. A
  // login made here waits for a later Update.
  for (Task& task : due)
    task();
  std::lock_guard lock(State().mutex);
  State().record.handled += static_cast<int>(due.size());
}

AppleSignInScript& AppleSignIn::Script() {
  return State().script;
}

AppleSignInRecord AppleSignIn::Record() {
  std::lock_guard lock(State().mutex);
  return State().record;
}

void AppleSignIn::ReleaseHeld() {
  std::lock_guard lock(State().mutex);
  // Released logins become due now but still need an Update to run them.
  for (Task& task : State().held)
    State().finished.push_back({Clock::now(), std::move(task)});
  State().held.clear();
}

}  // namespace sdk
