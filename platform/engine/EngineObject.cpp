/*
 * Hands out instance ids, counting up from 1, and passes destruction to the running engine:
 * Destroy queues the object, DestroyImmediate acts at once. An empty reference is ignored.
 */
#include "platform/engine/EngineObject.h"

#include <atomic>

#include "platform/engine/Engine.h"

namespace engine {
namespace {
std::atomic<int64_t> next_instance_id{1};
}

EngineObject::EngineObject() : instance_id_(next_instance_id++) {}

void Destroy(const Ref<EngineObject>& object) {
  if (EngineObject* target = object.get()) Engine::Current().RequestDestroy(*target);
}

void DestroyImmediate(const Ref<EngineObject>& object) {
  if (EngineObject* target = object.get()) Engine::Current().DestroyNow(*target);
}

}  // namespace engine
