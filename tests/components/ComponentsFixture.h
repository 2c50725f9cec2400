#pragma once
// Script components on a headless scene: a fresh engine stepping one fixed step per frame, the
// main-thread queue, and a script domain with the component fixtures (HotScript.Components.dll),
// the generated bindings and a bound life-cycle manager.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ClassBindNonComponentAdapter.h"
#include "framework/ComponentAdapter.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/script/ScriptDomain.h"
#include "tests/support/EngineFixture.h"

namespace componentstest {

class ComponentsFixture : public testsupport::EngineFixture {
 protected:
  // With `redirected`, each domain gets the shell's engine-method redirections first.
  explicit ComponentsFixture(bool redirected = false);
  ~ComponentsFixture() override;

  // A new domain with the fixtures loaded and the manager bound to it.
  std::shared_ptr<script::ScriptDomain> NewDomain();
  // A script component of `type` wired on `object` and woken; `tag` names it in the trace.
  engine::Ref<ComponentAdapter::Adaptor> Add(const engine::Ref<engine::SceneObject>& object,
                                             std::string_view type, std::string_view tag = "a");
  engine::Ref<Qorvane::Core::DO_NOT_USE::ClassBindNonComponentAdapter::Adaptor> AddNonComponent(
      const engine::Ref<engine::SceneObject>& object, std::string_view type, bool isQBehaviour);
  // What the scripts traced since the last take, "|"-separated.
  std::string Trace();
  // Runs one frame and takes its trace.
  std::string Frame();
  std::string CallText(std::string_view type, std::string_view method,
                       const std::vector<script::ScriptValue>& arguments = {});
  // Errors and exceptions logged so far.
  std::vector<std::string> Problems() const;

  std::shared_ptr<script::ScriptDomain> domain;

 private:
  bool redirected_;
  std::vector<std::byte> fixtures_;
};

}  // namespace componentstest
