#pragma once
// Internal calls of the class library that the host serves itself, so that scripts cannot pull
// the runtime from under it.

namespace script {

// Registers the replacements; after the runtime's start, before any script runs.
void InstallCorlibOverrides();

}  // namespace script
