#pragma once
// Loading image bytes into the current domain under a name unique to the load (two live domains
// sharing an image name share the image, and unloading one then crashes the other).

#include <mono/metadata/object-forward.h>

#include "platform/script/AssemblyImage.h"

typedef struct _MonoAssembly MonoAssembly;

namespace script {

class DomainState;

// Call inside a DomainScope of `state`. Failures are logged and return null.
MonoAssembly* LoadImageBytes(DomainState& state, const AssemblyImage& image, bool isScript);
// The same for an assembly of the layer's own, kept out of the domain's image list, so that its
// types never show among the scripts' types.
MonoAssembly* LoadLayerImage(DomainState& state, const AssemblyImage& image);

}  // namespace script
