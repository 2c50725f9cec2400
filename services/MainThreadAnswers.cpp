#include "services/MainThreadAnswers.h"

#include <utility>

#include "framework/Loom.h"
#include "platform/sdk/Delivery.h"

namespace services {

void AnswerThroughMainThreadQueue() {
  sdk::SetMainThreadPoster([](sdk::Task task, double seconds) {
    Vexa::Core::Loom::QueueOnMainThread(std::move(task), static_cast<float>(seconds));
  });
}

}  // namespace services
