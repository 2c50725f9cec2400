#pragma once
// Under ThreadSanitizer an asynchronous signal reaches its handler only when the thread next enters
// an intercepted call, and never inside another handler. Mono stops the world with real-time
// signals: its suspend handler waits, inside the handler, for the restart signal, so under the
// sanitizer every stop-the-world collection hangs. In that build the runtime's real-time signal
// handlers are handed to the kernel directly, past the sanitizer; elsewhere this does nothing.

namespace script {

// Call once, after Mono has installed its handlers.
void DeliverRuntimeSignalsDirectly();

}  // namespace script
