#pragma once
// Behaviour: a component with an enabled flag that receives the start and per-frame calls, and owns
// routines (multi-frame work).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

  // Delayed messages: `method` is delivered to this behaviour (Receive) once `delay` seconds of
  // frame time have passed, and for a repeating one again every `rate` seconds (at least once a
  // frame). They end like routines, or when cancelled by name or all at once.
  void Invoke(std::string method, float delay);
  void InvokeRepeating(std::string method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

 protected:
  bool IsUpdatable() const override { return enabled_; }

 private:
  void StartInvoke(std::string method, float delay, std::optional<float> rate);
  Routine DeliverLater(std::string method, float delay, std::optional<float> rate);
  static std::string InvokeRoutineName(std::string_view method);

  bool enabled_ = true;
  std::vector<std::string> invoked_;  // methods with a delayed message started
};

}  // namespace engine
