// Drains 1,000,000 actions queued by 8 producer threads through Loom, beside two baselines drained
// the same way once a frame in the same engine loop: a plain queue (a mutex and a
// std::vector<std::function<void()>>) and moodycamel's lock-free ConcurrentQueue carrying the same
// actions. Also counts heap allocations per item once the queues are warmed up, and times the floor
// of any queue that keeps one order across threads: every item passes one shared point, here the
// same producers doing one exchange per item on one shared word and nothing else.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include <concurrentqueue/concurrentqueue.h>

#include "framework/Loom.h"
#include "platform/base/ShellContext.h"
#include "platform/device/Application.h"
#include "platform/device/Debug.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

// ---- allocation counting ----

namespace {
// On only during the timed part of a round, so setup, thread creation and reporting are not
// counted.
std::atomic<bool> counting{false};
std::atomic<uint64_t> allocations{0};

// Every replaced operator new ends here. It counts calls, not bytes, from all threads; relaxed
// order is enough because only the total matters.
void* Allocate(std::size_t size, std::size_t alignment = 0) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  // operator new must not return null for a size of zero, but malloc(0) may.
  if (size == 0) size = 1;
  // aligned_alloc is given a size that is a multiple of the alignment: 40 bytes at alignment 32
  // become (40 + 31) / 32 * 32 = 64. Ordinary requests pass alignment 0 and go to malloc.
  void* memory = alignment > alignof(std::max_align_t)
                     ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                     : std::malloc(size);
  if (!memory) throw std::bad_alloc();
  return memory;
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
// Memory from both malloc and aligned_alloc is released with free, so all the delete forms below
// are alike.
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}

namespace {

constexpr int kProducers = 8;
constexpr uint64_t kItems = 1'000'000;
// 125,000 items each. kItems must divide evenly by kProducers, or the count would never reach
// kItems and RunRound would loop forever.
constexpr uint64_t kPerProducer = kItems / kProducers;
constexpr int kRounds = 7;

// Where every action lands; touched on the main thread only.
struct Sink {
  uint64_t count = 0;
  uint64_t checksum = 0;
  void Add(uint64_t producer, uint64_t sequence) {
    ++count;
    // Gives each item its own number from 0 to 999,999: producer 2 with sequence 5 adds 2 x
    // 125,000 + 5 = 250,005.
    checksum += producer * kPerProducer + sequence;
  }
};

// One queued item: three words, as a typical closure (an object, an index, a value) holds.
struct AddToSink {
  // A raw pointer, so the sink must outlive every queued item; main keeps one sink for all rounds.
  Sink* sink;
  uint64_t producer;
  uint64_t sequence;
  void operator()() const { sink->Add(producer, sequence); }
};

// The baseline: one mutex, a vector of std::function, moved into a batch and run once a frame.
class PlainQueue : public engine::Behaviour {
 public:
  // The std::function is built in the producer's thread before the lock is taken, so the lock
  // covers little more than the push.
  void Push(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
  }

 protected:
  void Update() override {
    {
      std::lock_guard lock(mutex_);
      if (actions_.empty()) return;
      // Moves the actions out under the lock and runs them after it is released, so producers wait
      // only for the move and an action may itself call Push. Clearing a vector keeps its
      // capacity, so both buffers can be reused from frame to frame.
      batch_.insert(batch_.end(), std::make_move_iterator(actions_.begin()),
                    std::make_move_iterator(actions_.end()));
      actions_.clear();
    }
    for (auto& action : batch_)
      action();
    batch_.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> actions_;
  std::vector<std::function<void()>> batch_;
};

// The fastest peer: moodycamel's ConcurrentQueue of the same actions, drained in bulk once a frame;
// what arrives during a drain waits for the next frame, as in Loom.
class MoodycamelQueue : public engine::Behaviour {
 public:
  void Push(Vexa::Core::QueuedAction action) { queue_.enqueue(std::move(action)); }

 protected:
  void Update() override {
    size_t budget = queue_.size_approx();
    while (budget > 0) {
      size_t taken = queue_.try_dequeue_bulk(batch_, std::min(budget, kBatch));
      if (taken == 0) break;
      for (size_t i = 0; i < taken; ++i)
        batch_[i]();
      budget -= taken;
    }
  }

 private:
  static constexpr size_t kBatch = 256;
  moodycamel::ConcurrentQueue<Vexa::Core::QueuedAction> queue_;
  Vexa::Core::QueuedAction batch_[kBatch];
};

struct RoundResult {
  double seconds;
  uint64_t allocations;
};

// kProducers threads that, once `go` is set, each call push(producer, sequence) kPerProducer times.
template <class Push>
std::vector<std::thread> StartProducers(const std::atomic<bool>& go, Push push) {
  std::vector<std::thread> producers;
  for (uint64_t p = 0; p < kProducers; ++p) {
    producers.emplace_back([&go, push, p] {
      while (!go.load())
        std::this_thread::yield();
      for (uint64_t i = 0; i < kPerProducer; ++i)
        push(p, i);
    });
  }
  return producers;
}

// Starts the producers together, runs frames until every item ran, and times it.
template <class QueueOne>
RoundResult RunRound(engine::Engine& engine, Sink& sink, QueueOne queue_one) {
  sink = {};
  std::atomic<bool> go{false};
  std::vector<std::thread> producers = StartProducers(go, [&](uint64_t p, uint64_t i) {
    queue_one(AddToSink{&sink, p, i});
  });
  allocations = 0;
  counting = true;
  auto start = std::chrono::steady_clock::now();
  go = true;
  while (sink.count < kItems)
    engine.RunFrame();
  auto end = std::chrono::steady_clock::now();
  counting = false;
  for (auto& producer : producers)
    producer.join();
  if (sink.checksum != kItems * (kItems - 1) / 2) {
    std::fprintf(stderr, "bench loom_drain: items were lost or run twice\n");
    std::exit(1);
  }
  return {std::chrono::duration<double>(end - start).count(), allocations.load()};
}

// The order floor: the producers' exchanges on one shared word, timed from the start to the last.
double RunFloorRound() {
  std::atomic<uint64_t> shared_word{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> producers = StartProducers(
      go, [&](uint64_t p, uint64_t i) { shared_word.exchange(p * kPerProducer + i); });
  auto start = std::chrono::steady_clock::now();
  go = true;
  for (auto& producer : producers)
    producer.join();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy; for the 7 rounds it returns the element at index 3. The list must not be
// empty.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  base::ShellContext context;
  engine::Debug::SetConsoleEnabled(false);
  engine::Application::SetTargetFrameRate(-1);
  engine::Engine engine(std::make_unique<engine::RealClock>());
  Vexa::Core::Loom::Init();
  auto plain = engine::SceneObject::Create("PlainQueue")->AddComponent<PlainQueue>();
  auto moody = engine::SceneObject::Create("MoodycamelQueue")->AddComponent<MoodycamelQueue>();
  engine.RunFrame();

  Sink sink;
  auto loom_one = [](auto&& action) {
    Vexa::Core::Loom::QueueOnMainThread(std::forward<decltype(action)>(action));
  };
  PlainQueue* plain_queue = plain.get();
  auto plain_one = [plain_queue](auto&& action) {
    plain_queue->Push(std::forward<decltype(action)>(action));
  };

  MoodycamelQueue* moody_queue = moody.get();
  auto moody_one = [moody_queue](auto&& action) {
    moody_queue->Push(Vexa::Core::QueuedAction(std::forward<decltype(action)>(action)));
  };

  // Warm-up grows the queues' buffers.
  RunRound(engine, sink, loom_one);
  RunRound(engine, sink, plain_one);
  RunRound(engine, sink, moody_one);

  std::vector<double> loom_times, plain_times, moody_times, floor_times;
  uint64_t loom_allocations = 0, plain_allocations = 0, moody_allocations = 0;
  for (int round = 0; round < kRounds; ++round) {
    RoundResult loom = RunRound(engine, sink, loom_one);
    RoundResult baseline = RunRound(engine, sink, plain_one);
    RoundResult peer = RunRound(engine, sink, moody_one);
    loom_times.push_back(loom.seconds);
    plain_times.push_back(baseline.seconds);
    moody_times.push_back(peer.seconds);
    floor_times.push_back(RunFloorRound());
    loom_allocations += loom.allocations;
    plain_allocations += baseline.allocations;
    moody_allocations += peer.allocations;
  }

  double loom_time = Median(loom_times);
  double plain_time = Median(plain_times);
  double moody_time = Median(moody_times);
  double items = double(kItems) * kRounds;
  auto report = [&](const char* name, double seconds, uint64_t allocated) {
    std::printf("%-12s %.1f ms per %llu items (median of %d); %.6f allocations per item (%llu)\n",
                name, seconds * 1e3, static_cast<unsigned long long>(kItems), kRounds,
                double(allocated) / items, static_cast<unsigned long long>(allocated));
  };
  std::printf("each action holds %zu bytes\n", sizeof(AddToSink));
  report("Loom:", loom_time, loom_allocations);
  report("plain queue:", plain_time, plain_allocations);
  report("moodycamel:", moody_time, moody_allocations);
  std::printf("order floor: %d producers, one exchange each per item on one shared word: %.1f ms\n",
              kProducers, Median(floor_times) * 1e3);
  std::printf("bench loom_drain: ratio %.2f (goal <= 1.0)\n", loom_time / plain_time);
  std::printf("bench loom_drain_moodycamel: ratio %.2f (goal <= 1.0)\n", loom_time / moody_time);
  return 0;
}
