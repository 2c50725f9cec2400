#include "services/MainThreadAnswers.h"

#include <utility>

#include "framework/Loom.h"
#include "platform/sdk/Delivery.h"

namespace services {

void AnswerThroughMainThreadQueue() {
  sdk::SetMainThreadPoster(
      [](sdk::Task task) { Vexa::Core::Loom::QueueOnMainThread(std::move(task)); });
}

}  // namespace services
