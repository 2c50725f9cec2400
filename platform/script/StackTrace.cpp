/*
 * Turns Mono's walk over the calling thread's stack into text. CurrentStackTrace attaches the
 * thread if needed, then passes its string through mono_stack_walk to AddFrame, which appends one
 * line for a managed frame and asks SourceLocation for the file and row.
 */
#include "platform/script/StackTrace.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/mono-debug.h>

#include "platform/script/ThreadAttachment.h"

namespace script {
namespace {

std::string SourceLocation(MonoMethod* method, int32_t nativeOffset) {
  MonoDebugSourceLocation* location = mono_debug_lookup_source_location(
      method, static_cast<uint32_t>(nativeOffset), mono_domain_get());
  if (!location) return {};
  std::string out = " (at " + std::string(location->source_file ? location->source_file : "?") +
                    ":" + std::to_string(location->row) + ")";
  mono_debug_free_source_location(location);
  return out;
}

mono_bool AddFrame(MonoMethod* method, int32_t nativeOffset, int32_t, mono_bool managed,
                   void* data) {
  // mono_stack_walk ends at the first callback that returns true, so skipped frames return false
  // as well.
  if (!managed || !method) return false;
  char* name = mono_method_full_name(method, true);
  std::string line = name ? name : "?";
  mono_free(name);
  // Wrappers generated by the runtime have full names that start with "(wrapper"; they are no
  // script code, so they are left out.
  if (line.rfind("(wrapper", 0) == 0) return false;
  auto& trace = *static_cast<std::string*>(data);
  trace += line + SourceLocation(method, nativeOffset) + "\n";
  return false;
}

}  // namespace

std::string CurrentStackTrace() {
  ThreadAttachment::Ensure();
  if (!ThreadAttachment::IsAttached()) return {};
  std::string trace;
  mono_stack_walk(AddFrame, &trace);
  return trace;
}

}  // namespace script
