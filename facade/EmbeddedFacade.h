#pragma once
// The facade assembly (Facade.dll and its debug symbols) as embedded by the build; hand it to
// script::Runtime::Start as RuntimeSettings::facade.

#include "platform/script/AssemblyImage.h"

namespace facade {

script::AssemblyImage EmbeddedFacade();

}  // namespace facade
