#include "platform/script/ThreadAttachment.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/threads.h>

#include "platform/script/Runtime.h"

namespace script {
namespace {

// Detaches the threads attached here when they end.
struct Attachment {
  MonoThread* thread = nullptr;
  bool known = false;
  ~Attachment() {
    if (thread) mono_thread_detach(thread);
  }
};

thread_local Attachment t_attachment;

}  // namespace

void ThreadAttachment::Ensure() {
  if (t_attachment.known || !Runtime::IsStarted()) return;
  t_attachment.known = true;
  // A thread the runtime already knows (the main thread, or one started by a script) is left
  // alone: attaching it again would switch it to the root domain.
  if (mono_domain_get()) return;
  t_attachment.thread = mono_thread_attach(mono_get_root_domain());
}

bool ThreadAttachment::IsAttached() {
  return t_attachment.known;
}

}  // namespace script
