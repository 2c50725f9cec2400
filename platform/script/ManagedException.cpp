/*
 * Turns a managed exception into UTF-8 text for the log. DescribeException prefers the exception's
 * own ToString and assembles class name, message and stack trace only when that fails. Both ways
 * run managed code that can throw in turn, so each such call collects its failure in a local
 * instead of passing it on.
 */
#include "platform/script/ManagedException.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "platform/device/Debug.h"
#include "platform/device/TextEncoding.h"
#include "platform/script/Marshal.h"

namespace script {
namespace {

// A string property of the exception (Message, StackTrace), read without letting anything escape.
std::string StringProperty(MonoObject* exception, const char* name) {
  // The search starts at the runtime class, so an overriding Message is found before the one of
  // System.Exception.
  for (MonoClass* k = mono_object_get_class(exception); k; k = mono_class_get_parent(k)) {
    MonoProperty* property = mono_class_get_property_from_name(k, name);
    if (!property) continue;
    MonoObject* failure = nullptr;
    MonoObject* value = mono_property_get_value(property, exception, nullptr, &failure);
    // A getter that throws or returns null gives an empty string, and the caller leaves that part
    // out.
    if (failure || !value) return {};
    return engine::Utf16ToUtf8(ReadString(reinterpret_cast<MonoString*>(value)));
  }
  return {};
}

}  // namespace

std::string DescribeException(MonoObject* exception) {
  if (!exception) return "an unknown exception";
  MonoObject* failure = nullptr;
  MonoString* text = mono_object_to_string(exception, &failure);
  if (!failure && text) return engine::Utf16ToUtf8(ReadString(text));
  // ToString itself failed: put the parts together.
  std::string out = ClassName(mono_object_get_class(exception));
  // Each part is read separately, so a throwing Message getter does not cost the stack trace.
  const std::string message = StringProperty(exception, "Message");
  if (!message.empty()) out += ": " + message;
  const std::string trace = StringProperty(exception, "StackTrace");
  if (!trace.empty()) out += "\n" + trace;
  return out;
}

void LogManagedException(std::string_view what, MonoObject* exception) {
  engine::Debug::LogException(std::string(what) + " threw " + DescribeException(exception));
}

}  // namespace script
