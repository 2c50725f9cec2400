#pragma once
// EditorManager: the editor's asset loader. The app loads nothing through it; the scripts still
// call it, so it exists with these signatures.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class EditorManager {
 public:
  template <class T>
  static engine::Ref<T> LoadAssetAtPath(std::string_view /*path*/) {
    return nullptr;
  }
  static std::optional<std::vector<engine::Ref<engine::EngineObject>>> LoadAllAssetsAtPath(
      std::string_view /*path*/) {
    return std::nullopt;
  }
  static void Bind(const engine::Ref<engine::Transform>& /*tf*/) {}
};
