/*
 * A handle is live while its weak owner still locks and is alive.
 */
#include "platform/script/DomainHandle.h"

#include "platform/script/DomainState.h"

namespace script {

bool DomainHandle::IsLive() const {
  auto state = owner_.lock();
  return state && state->IsAlive();
}

}  // namespace script
