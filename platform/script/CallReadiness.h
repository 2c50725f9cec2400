#pragma once
// Checks made before native code runs script code or touches a type's statics. Mono's entry points
// end the process instead of reporting for an open generic type or method (any mode) and, in
// interpreter mode, for a call of a method whose type's initializer throws; static field reads
// abort on a throwing initializer in both modes. Call inside a DomainScope.

#include <string_view>

typedef struct _MonoClass MonoClass;
typedef struct _MonoMethod MonoMethod;

namespace script {

// Whether `klass` still has type parameters ("Holder`1", a type nested in it, "Holder`1<U>").
bool HasOpenTypeParameters(MonoClass* klass);
// Whether `method` is a generic method definition or belongs to an open type.
bool HasOpenTypeParameters(MonoMethod* method);

// Runs the type initializer of `klass` unless it ran; false when it throws (logged as an exception
// of `what`, as a script call's exception would be).
bool InitializeType(MonoClass* klass, std::string_view what);

}  // namespace script
