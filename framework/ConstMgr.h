#pragma once
// Constants shared by the framework.

namespace Vexa::Core {

class ConstMgr {
 public:
  // Bytes to megabytes: 1 / 1048576.
  static constexpr float Bytes2Mb = 1.0f / 1048576.0f;
};

}  // namespace Vexa::Core
