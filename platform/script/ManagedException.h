#pragma once
// Text and logging of managed exceptions caught at calls into scripts.

#include <string>
#include <string_view>

#include <mono/metadata/object-forward.h>

namespace script {

// "System.InvalidOperationException: message" followed by the exception's stack trace.
std::string DescribeException(MonoObject* exception);

// Writes "<what> threw <description>" to the engine log as an exception.
void LogManagedException(std::string_view what, MonoObject* exception);

}  // namespace script
