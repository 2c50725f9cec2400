#pragma once
// Attaching native threads to the script runtime: once per thread, to the root domain (threads
// re-attaching after a detach get nothing back from calls in interpreter mode). A thread attached
// here detaches when it ends. Threads already known to the runtime are left as they are.
// I/O threads (libcurl, servers) should not attach: suspend signals interrupt their system calls.

namespace script {

class ThreadAttachment {
 public:
  // Idempotent; the main thread is attached by the runtime's start.
  static void Ensure();
  static bool IsAttached();
};

}  // namespace script
