#pragma once
// How the SDK stand-ins answer: what tests and the command line make them do with the next request
// (succeed, fail, cancel, hold it until released, or succeed after a delay), and how an answer
// meant for the main thread gets there. The shell installs its main-thread queue as the poster;
// without one an answer runs at once on the thread that gives it, delayed or not.

#include <functional>
#include <string>
#include <string_view>

namespace sdk {

enum class Answer { Succeed, Fail, Cancel, Hold, Delay };

// "succeed", "fail", "cancel", "hold", "delay"; false for any other word.
bool ParseAnswer(std::string_view word, Answer& answer);

// Held and delayed answers are successes too.
inline bool Succeeds(Answer answer) {
  return answer != Answer::Fail && answer != Answer::Cancel;
}

// The seconds a delayed answer waits (1 unless set), for every stand-in of the shell context.
void SetAnswerDelay(double seconds);
// The wait of an answer: the delay for Delay, else none.
double WaitOf(Answer answer);

using Task = std::function<void()>;

// `poster(task, seconds)` runs the task on the main thread once `seconds` have passed there.
void SetMainThreadPoster(std::function<void(Task, double seconds)> poster);
void PostToMainThread(Task task, double seconds = 0);

}  // namespace sdk
