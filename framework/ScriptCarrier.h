#pragma once
// The part both script adaptors share: a behaviour component that carries one script instance
// (through its record) and stands for it on the native side; the interpreter's cross-binding
// adaptor interface. Wiring sets the instance and its domain; the wake-up routine waits until the
// object is active in the hierarchy, calls the script's "Awake" and then the family's
// registrations. A wake-up runs once: a failed one is logged with the type and the step and is
// not retried.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/script/ScriptMethod.h"
#include "platform/script/ScriptRef.h"
#include "platform/script/ScriptValue.h"

namespace script {
class ScriptDomain;
}

namespace Vexa::Core {

class ScriptInstanceRecord;

class ScriptCarrier : public engine::Behaviour {
 public:
  ScriptCarrier();
  ~ScriptCarrier() override;

  // The live carrier with this instance id, or null (scripts know carriers by id).
  static ScriptCarrier* Find(int64_t id);

  // The script instance carried; empty when none (unwired, dropped, or its domain disposed).
  script::ScriptRef ILInstance() const;
  void SetILInstance(const script::ScriptRef& instance);
  std::shared_ptr<script::ScriptDomain> AppDomain() const { return appdomain_.lock(); }
  void SetAppDomain(const std::shared_ptr<script::ScriptDomain>& domain) { appdomain_ = domain; }
  const std::shared_ptr<ScriptInstanceRecord>& Record() const { return record_; }

  // Starts the wake-up routine (the engine calls it unwired, the binders after wiring).
  void Awake() override;
  // The script type's full name (the script's own "ToString" runs first, when it has one); the
  // component's default text when nothing is carried.
  std::string ToString();

  // The wake-up routine has finished / has started.
  bool awaked = false;
  bool isAwaking = false;

 protected:
  // Step 5 of the wake-up: the family's registrations. Returns the step that failed, or empty.
  virtual std::string_view Register() = 0;
  virtual std::string_view FamilyName() const = 0;

  // The script type's parameterless method `funcName` (inherited ones included), or none.
  script::ScriptMethod GetMethodInfo(std::string_view funcName) const;
  script::InvokeResult InvokeScript(const script::ScriptMethod& method,
                                    const std::vector<script::ScriptValue>& arguments = {}) const;
  bool HasInstance() const;
  // Completes a wake-up that waits for the object (an enable arrives before the next step).
  void CompleteWaitingWake();
  // Back to unwired (a cloned adaptor before it is wired again).
  void Unwire();
  // The carrier is destroyed: the instance is let go.
  void DropInstance();

  bool _destoryed = false;

 private:
  void ContinueWake();
  void FinishWake();
  void ReportWakeFailure(std::string_view step);

  std::shared_ptr<ScriptInstanceRecord> record_;
  std::weak_ptr<script::ScriptDomain> appdomain_;
  bool waitingForActive_ = false;
  std::optional<script::ScriptMethod> toStringMethod_;
};

}  // namespace Vexa::Core
