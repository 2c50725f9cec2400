#pragma once
// Behaviour: a component with an enabled flag that receives the start and per-frame calls, and owns
// routines (multi-frame work).

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace engine {

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Starts a routine owned by this behaviour. Its first step runs inside this call. Routines end
  // when they return, when stopped, or when the object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  RoutineHandle StartRoutine(std::string name, Routine routine);
  // Stops every routine of this behaviour that was started under `name`.
  void StopRoutine(std::string_view name);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;

 protected:
  bool IsUpdatable() const override { return enabled_; }

 private:
  bool enabled_ = true;
};

}  // namespace engine
