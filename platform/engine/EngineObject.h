#pragma once
// Base of every engine object (scene objects and components): identity, the alive test and
// destruction, which takes effect at the end of the frame.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Ref.h"

namespace engine {

// Object flags: hidden objects do not show in the hierarchy; no-save objects belong to no scene
// file and survive scene loads.
enum class HideFlags : uint32_t {
  None = 0,
  HideInHierarchy = 1u << 0,
  NotEditable = 1u << 1,
  DontSave = 1u << 2,
  DontUnloadUnusedAsset = 1u << 3,
  HideAndDontSave = HideInHierarchy | NotEditable | DontSave | DontUnloadUnusedAsset,
};
constexpr HideFlags operator|(HideFlags a, HideFlags b) {
  return static_cast<HideFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(HideFlags flags, HideFlags flag) {
  return (static_cast<uint32_t>(flags) & static_cast<uint32_t>(flag)) ==
         static_cast<uint32_t>(flag);
}

class EngineObject : public std::enable_shared_from_this<EngineObject> {
 public:
  EngineObject();
  virtual ~EngineObject() = default;
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;

  int64_t InstanceId() const { return instance_id_; }
  bool IsAlive() const { return !destroyed_; }
  // Destruction was asked for and takes effect at the end of this frame.
  bool IsBeingDestroyed() const { return destroy_requested_; }

  HideFlags hideFlags() const { return hide_flags_; }
  void SetHideFlags(HideFlags flags) { hide_flags_ = flags; }

  virtual std::string Name() const = 0;

 protected:
  friend class Engine;
  friend class SceneObject;
  void MarkDestroyRequested() { destroy_requested_ = true; }
  void MarkDestroyed() { destroyed_ = true; }

 private:
  int64_t instance_id_;
  HideFlags hide_flags_ = HideFlags::None;
  bool destroy_requested_ = false;
  bool destroyed_ = false;
};

// Destroys a scene object (with its children and components) or a single component at the end of
// the frame. None is ignored.
void Destroy(const Ref<EngineObject>& object);
// Destroys at once; for tear-down code that cannot wait for the end of the frame.
void DestroyImmediate(const Ref<EngineObject>& object);

}  // namespace engine
