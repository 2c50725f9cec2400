#pragma once
// How the SDK stand-ins answer: what tests and the command line make them do with the next request
// (succeed, fail, cancel, or hold it until released), and how an answer meant for the main thread
// gets there. The shell installs its main-thread queue as the poster; without one an answer runs
// at once on the thread that gives it.

#include <functional>
#include <string>
#include <string_view>

namespace sdk {

enum class Answer { Succeed, Fail, Cancel, Hold };

// "succeed", "fail", "cancel", "hold"; false for any other word.
bool ParseAnswer(std::string_view word, Answer& answer);

using Task = std::function<void()>;

void SetMainThreadPoster(std::function<void(Task)> poster);
void PostToMainThread(Task task);

}  // namespace sdk
