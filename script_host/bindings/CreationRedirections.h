#pragma once
// The engine methods that make script components: "AddComponent" with a script class, and
// "Instantiate" of scene objects, components and script components. The script instances they
// make are wired to their adaptors as the scene binding wires them, constructors and wake-ups
// included, and copied scene bindings do not bind twice.

#include "script_host/bindings/EngineMethodRedirections.h"

namespace Vexa::Helper {

void AddComponentRows(RedirectionRows& rows);
void AddInstantiateRows(RedirectionRows& rows);

}  // namespace Vexa::Helper
