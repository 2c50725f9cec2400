#include "framework/Loom.h"

#include <gtest/gtest.h>

#include <any>
#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/Application.h"
#include "platform/engine/Lookup.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "tests/framework/Eventually.h"
#include "tests/support/EngineFixture.h"

namespace {

using frameworktest::Eventually;
using Vexa::Core::Loom;

class LoomTest : public testsupport::EngineFixture {
 protected:
  LoomTest() { Loom::Init(); }

  // Frames of exactly 0.25 s, so due times can be hit exactly.
  void UseQuarterSecondFrames() {
    // Four frames a second give steps of 0.25 s, which binary floating point holds exactly, so
    // adding them up brings no rounding into the comparisons.
    engine::Application::SetTargetFrameRate(4);
    engine.RunFrame();
  }

  // The text is copied into the action, but the journal is reached through the fixture, so the
  // action must not outlive the test.
  std::function<void()> Note(std::string text) {
    return [this, text] { journal.push_back(text); };
  }

  std::vector<std::string> journal;
};

TEST_F(LoomTest, ActionsFromSeveralThreadsRunOnTheMainThreadInEachThreadsOrder) {
  constexpr int kProducers = 4;
  constexpr int kPerProducer = 2000;
  // The lists are sized before the producers start and are touched only inside queued actions and
  // by this thread. They need no lock as long as the actions run on the main thread.
  std::vector<std::vector<int>> seen(kProducers);
  int off_main_thread = 0;
  auto main_id = std::this_thread::get_id();

  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      for (int i = 0; i < kPerProducer; ++i) {
        Loom::QueueOnMainThread([&, p, i] {
          if (std::this_thread::get_id() != main_id) ++off_main_thread;
          seen[p].push_back(i);
        });
      }
    });
  }
  auto all_ran = [&] {
    size_t total = 0;
    for (const auto& values : seen)
      total += values.size();
    return total == kProducers * kPerProducer;
  };
  // Frames run while the producers are still queuing.
  EXPECT_TRUE(Eventually([&] {
    // Each poll runs one frame, so queuing and running overlap until all 4 * 2000 = 8000 actions
    // have run.
    engine.RunFrame();
    return all_ran();
  }));
  for (auto& producer : producers)
    producer.join();
  // One more frame after the join would reveal an action that runs twice, as its list would then
  // hold more than 2000 values.
  engine.RunFrame();

  EXPECT_EQ(off_main_thread, 0);
  for (const auto& values : seen) {
    ASSERT_EQ(values.size(), size_t(kPerProducer));
    for (int i = 0; i < kPerProducer; ++i)
      ASSERT_EQ(values[i], i);
  }
}

TEST_F(LoomTest, ActionsQueuedOneAfterAnotherOnDifferentThreadsRunInQueuingOrder) {
  auto on_new_thread = [](auto queue) { std::thread(queue).join(); };
  Loom::QueueOnMainThread(Note("main thread"));
  on_new_thread([this] { Loom::QueueOnMainThread(Note("first worker")); });
  on_new_thread([this] { Loom::QueueOnMainThread(Note("second worker")); });
  Loom::QueueOnMainThread(Note("main thread again"));
  engine.RunFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"main thread", "first worker", "second worker",
                                               "main thread again"}));
}

TEST_F(LoomTest, FailingActionsAreLoggedOnceAndTheOthersStillRun) {
  Loom::QueueOnMainThread(Note("first"));
  Loom::QueueOnMainThread([] { throw std::runtime_error("action failed: boom"); });
  // An empty std::function and a plain nullptr must be treated alike. Together with the throwing
  // action they account for the three exception entries counted below.
  Loom::QueueOnMainThread(std::function<void()>());
  Loom::QueueOnMainThread(nullptr);
  Loom::QueueOnMainThread(Note("last"));
  engine.RunFrame();
  // The second frame shows that a failed action is not tried again: the log counts would otherwise
  // grow.
  engine.RunFrame();

  EXPECT_EQ(journal, (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(log.Count("action failed: boom"), 1u);
  EXPECT_EQ(log.Count("the queued action is empty"), 2u);
  size_t exceptions = 0;
  for (const auto& entry : log.Entries())
    exceptions += entry.type == engine::LogType::Exception;
  EXPECT_EQ(exceptions, 3u);
}

TEST_F(LoomTest, ActionQueuedByARunningActionWaitsForTheNextFrame) {
  Loom::QueueOnMainThread([this] {
    journal.push_back("outer");
    Loom::QueueOnMainThread(Note("inner"));
  });
  engine.RunFrame();
  // A queue drained until it is empty would already have run "inner" here, and an action that
  // keeps requeuing itself would never let the frame end.
  EXPECT_EQ(journal, std::vector<std::string>{"outer"});
  engine.RunFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(LoomTest, DelayedActionsDueTogetherRunLastQueuedFirstAfterTheImmediateOnes) {
  UseQuarterSecondFrames();
  // Counted from now, the next frames come at 0.25, 0.5, 0.75 and 1.0 s. The first finds nothing
  // due, the second finds delays 0.3125, 0.375 and 0.5 due together, and the third reaches 0.75.
  Loom::QueueOnMainThread(Note("delayed 1"), 0.3125f);
  Loom::QueueOnMainThread(Note("delayed 2"), 0.375f);
  Loom::QueueOnMainThread(Note("delayed 3"), 0.5f);
  Loom::QueueOnMainThread(Note("later"), 0.75f);
  engine.RunFrame();
  EXPECT_TRUE(journal.empty());

  Loom::QueueOnMainThread(Note("immediate 1"));
  // A delay of zero or below counts as none, so these two keep their place among the immediate
  // actions.
  Loom::QueueOnMainThread(Note("immediate 2"), 0);
  Loom::QueueOnMainThread(Note("immediate 3"), -1);
  engine.RunFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"immediate 1", "immediate 2", "immediate 3",
                                               "delayed 3", "delayed 2", "delayed 1"}));
  // The first of these frames runs "later"; the second would show a repeat, and the size stays at
  // 6 + 1 = 7.
  engine.RunFrames(2);
  EXPECT_EQ(journal.back(), "later");
  EXPECT_EQ(journal.size(), 7u);
}

TEST_F(LoomTest, DelayedActionDueExactlyAtTheFrameTimeRunsInThatFrame) {
  UseQuarterSecondFrames();
  double queued_at = engine.time();
  Loom::QueueOnMainThread(Note("due"), 0.5f);
  engine.RunFrame();
  EXPECT_TRUE(journal.empty());
  engine.RunFrame();
  EXPECT_EQ(engine.time(), queued_at + 0.5);
  EXPECT_EQ(journal, std::vector<std::string>{"due"});
}

TEST_F(LoomTest, DelayFromAnotherThreadCountsFromTheLastFrame) {
  UseQuarterSecondFrames();
  // The join comes before the next frame, so the action is queued while the last frame's time
  // still stands.
  std::thread([this] { Loom::QueueOnMainThread(Note("from worker"), 0.5f); }).join();
  engine.RunFrame();
  EXPECT_TRUE(journal.empty());
  engine.RunFrame();
  EXPECT_EQ(journal, std::vector<std::string>{"from worker"});
}

TEST_F(LoomTest, ActionsAreDroppedOnceTheyRan) {
  auto token = std::make_shared<int>(0);
  auto unique = std::make_unique<int>(7);
  std::array<char, 200> large{};
  // The unique_ptr makes this lambda move-only, so the queue must take actions that a
  // std::function could not hold.
  Loom::QueueOnMainThread([token, unique = std::move(unique)] { *token += *unique; });
  Loom::QueueOnMainThread([token, large] { *token += large.size(); });
  Loom::QueueOnMainThread([token] { ++*token; }, 0.01f);
  // One owner is the local variable and three are the captures. The count falls back to 1 only if
  // the queue destroys each action after running it.
  EXPECT_EQ(token.use_count(), 4);
  engine.RunFrames(3);
  EXPECT_EQ(*token, 7 + 200 + 1);
  EXPECT_EQ(token.use_count(), 1);
}

struct ProgressRecord {
  int done;
  std::string name;
};

TEST_F(LoomTest, OneArgumentFormHandsItsArgumentOverUnchanged) {
  auto message = std::make_shared<std::string>("message");
  std::vector<std::string> received;
  const void* received_message = nullptr;
  auto on_progress = [&](const std::any& p) {
    // any_cast throws unless the stored type matches exactly, so this also checks that the record
    // was not wrapped or converted on the way.
    const auto& record = std::any_cast<const ProgressRecord&>(p);
    received.push_back(record.name + ":" + std::to_string(record.done));
  };
  std::thread([&] {
    Loom::QueueOnMainThread(on_progress, ProgressRecord{3, "bundle"});
    Loom::QueueOnMainThread(on_progress, ProgressRecord{4, "bundle"});
    Loom::QueueOnMainThread(
        [&](std::any p) {
          received_message = std::any_cast<std::shared_ptr<std::string>>(p).get();
        },
        message, 0.1f);
  }).join();
  engine.RunFrames(30);

  EXPECT_EQ(received, (std::vector<std::string>{"bundle:3", "bundle:4"}));
  // Comparing addresses proves that the same string object arrived, not an equal copy.
  EXPECT_EQ(received_message, message.get());
}

class LoomBeforeInitTest : public testsupport::EngineFixture {};

TEST_F(LoomBeforeInitTest, InitBeforeTheFirstSceneMakesOneLoomObjectThatSurvivesSceneLoads) {
  engine::SceneManager::Register("First", [] {});
  engine::SceneManager::Register("Second", [] {});
  engine.AddBeforeFirstSceneLoad(&Loom::Init);
  engine.Start("First");
  // The hook has already run Init during Start, so this second call must find the existing Loom
  // and neither add an object nor log the processor count again.
  Loom::Init();

  auto object = engine::SceneObject::Find("Loom");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetComponent<Loom>(), Loom::Current());
  EXPECT_EQ(engine::FindObjectsOfType<Loom>().size(), 1u);
  EXPECT_EQ(Loom::maxThreads.load(), engine::SystemInfo::processorCount());
  EXPECT_EQ(
      log.Count("Loom ProcessorCount, " + std::to_string(engine::SystemInfo::processorCount())),
      1u);

  int ran = 0;
  engine::SceneManager::LoadScene("Second");
  engine.RunFrame();
  Loom::QueueOnMainThread([&] { ++ran; });
  engine.RunFrame();
  EXPECT_NE(Loom::Current(), nullptr);
  EXPECT_EQ(ran, 1);
}

TEST_F(LoomBeforeInitTest, ActionsQueuedBeforeInitRunOnceTheLoomExists) {
  EXPECT_EQ(Loom::Current(), nullptr);
  int ran = 0;
  Loom::QueueOnMainThread([&] { ++ran; });
  Loom::QueueOnMainThread([&] { ++ran; }, 0.1f);
  engine.RunFrame();
  // Frames without a Loom run nothing, yet both actions, immediate and delayed, must stay queued
  // until Init.
  EXPECT_EQ(ran, 0);

  Loom::Init();
  engine.RunFrames(30);
  EXPECT_EQ(ran, 2);
}

// Background actions that record how many of them run at once.
class Overlap {
 public:
  void Enter() {
    int now = ++running_;
    int seen = most_;
    // Raises the maximum without a lock. A failed exchange reloads seen, so a thread with now = 2
    // stops as soon as another has stored 3.
    while (now > seen && !most_.compare_exchange_weak(seen, now)) {
    }
  }
  void Leave() {
    // The running count drops before the finished count rises, so once all actions are finished
    // none still counts as running.
    --running_;
    ++finished_;
  }
  int running() const { return running_; }
  int most() const { return most_; }
  int finished() const { return finished_; }

 private:
  std::atomic<int> running_{0};
  std::atomic<int> most_{0};
  std::atomic<int> finished_{0};
};

TEST_F(LoomTest, RunAsyncNeverRunsMoreThanMaxThreadsAtOnce) {
  Loom::maxThreads = 2;
  Overlap overlap;
  constexpr int kActions = 60;
  for (int i = 0; i < kActions; ++i) {
    Loom::RunAsync([&overlap] {
      overlap.Enter();
      for (int spin = 0; spin < 2000; ++spin)
        std::this_thread::yield();
      overlap.Leave();
    });
  }
  EXPECT_TRUE(Eventually([&] { return overlap.finished() == kActions; }));
  // An action finishes before its slot is given back, so the slot count needs a wait of its own.
  EXPECT_TRUE(Eventually([] { return Loom::numThreads() == 0; }));
  EXPECT_LE(overlap.most(), 2);
  // The scheduler may never let two actions overlap, so only one at a time can be relied on.
  EXPECT_GE(overlap.most(), 1);
}

TEST_F(LoomTest, RunAsyncWaitsForAFreeSlot) {
  Loom::maxThreads = 2;
  std::mutex mutex;
  std::condition_variable opened;
  bool gate_open = false;
  auto blocked_action = [&] {
    std::unique_lock lock(mutex);
    opened.wait(lock, [&] { return gate_open; });
  };
  Loom::RunAsync(blocked_action);
  Loom::RunAsync(blocked_action);
  // Both slots must be taken before the caller starts, or its RunAsync could return at once.
  ASSERT_TRUE(Eventually([] { return Loom::numThreads() == 2; }));

  std::atomic<bool> calling{false};
  std::atomic<bool> returned{false};
  bool gate_open_at_return = false;
  std::thread caller([&] {
    calling = true;
    Loom::RunAsync([] {});
    std::lock_guard lock(mutex);
    // A slot comes free only after the gate opens, so reading false here proves that RunAsync
    // returned too early, whatever the timing.
    gate_open_at_return = gate_open;
    returned = true;
  });
  ASSERT_TRUE(Eventually([&] { return calling.load(); }));
  // Gives the caller a bounded chance to return too early. A correct run goes through all 2000
  // yields.
  for (int i = 0; i < 2000 && !returned; ++i)
    std::this_thread::yield();
  EXPECT_FALSE(returned);
  {
    std::lock_guard lock(mutex);
    gate_open = true;
  }
  opened.notify_all();
  caller.join();
  EXPECT_TRUE(gate_open_at_return);
  EXPECT_TRUE(Eventually([] { return Loom::numThreads() == 0; }));
}

TEST_F(LoomTest, ThrowingBackgroundActionsAreLoggedAndFreeTheirSlot) {
  // With a single slot, one that a throwing action failed to give back would leave no room for the
  // next action.
  Loom::maxThreads = 1;
  int before = Loom::numThreads();
  for (int i = 0; i < 3; ++i) {
    Loom::RunAsync([i] { throw std::runtime_error("background failed " + std::to_string(i)); });
    EXPECT_TRUE(Eventually([&] { return Loom::numThreads() == before; }));
  }
  std::atomic<bool> ran{false};
  Loom::RunAsync([&] { ran = true; });
  EXPECT_TRUE(Eventually([&] { return ran.load(); }));
  EXPECT_TRUE(Eventually([&] { return Loom::numThreads() == before; }));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(log.Count("background failed " + std::to_string(i)), 1u);
}

}  // namespace
