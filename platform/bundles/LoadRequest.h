#pragma once
// The request of an asynchronous bundle operation: poll IsDone() (from any thread), then take the
// result, or none with an error text.

#include <atomic>
#include <memory>
#include <string>

namespace bundles {

class AssetBundle;

template <typename T>
class LoadRequest {
 public:
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  // The loaded object; none on failure and until done.
  std::shared_ptr<T> result() const { return IsDone() ? result_ : nullptr; }
  // What went wrong, naming the file or entry; empty on success and until done.
  const std::string& error() const { return IsDone() ? error_ : kNoError; }

 private:
  friend class AssetBundle;

  void Succeed(std::shared_ptr<T> result) {
    result_ = std::move(result);
    done_.store(true, std::memory_order_release);
  }
  void Fail(std::string error) {
    error_ = std::move(error);
    done_.store(true, std::memory_order_release);
  }

  inline static const std::string kNoError;
  std::atomic<bool> done_{false};
  std::shared_ptr<T> result_;
  std::string error_;
};

}  // namespace bundles
