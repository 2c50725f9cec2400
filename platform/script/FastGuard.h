#pragma once
// The JIT entry of FastMethod: the compiled code of a managed guard (cs/FastPathGuards.cs) that
// calls one static script method through a delegate inside a try/catch. Native code calls it
// directly as `R code(int32_t slot, A... arguments, MonoObject** exception)`: a managed exception
// stops in the guard and comes back in `exception`, stack walks during the call see the script
// frames, and the GC scans the native frames conservatively (this relies on the preemptive
// suspend the runtime starts with). The code belongs to the domain and dies with it.
//
// Measured against the runtime's own entries (1,000,000 calls of an empty static method, ns):
//   JIT:    mono_runtime_invoke 40-46, unmanaged thunk 12-14, this guard 4.7-6.4
//   interp: mono_runtime_invoke 147-184, unmanaged thunk 202-225, this guard 470: in the
//           interpreter a protected region alone costs about 33 ns, a delegate call 60 ns and a
//           by-reference parameter from native code far more, so interpreter mode keeps the
//           runtime's invoke.

#include <cstdint>

typedef struct _MonoMethod MonoMethod;

namespace script {

class DomainState;

struct FastGuard {
  void* code = nullptr;
  int32_t slot = -1;

  explicit operator bool() const { return code != nullptr; }

  // The guard of static `method` with the signature `typeCodes` (Mono type codes, result first;
  // at most four parameters), inside a scope of its domain; empty when it cannot be made
  // (logged).
  static FastGuard Prepare(DomainState& state, MonoMethod* method, const int* typeCodes, int count);
};

}  // namespace script
