#include "platform/script/ImageLoader.h"

#include <atomic>
#include <string>

#include <mono/metadata/assembly.h>
#include <mono/metadata/image.h>
#include <mono/metadata/mono-debug.h>

#include "platform/device/Debug.h"
#include "platform/script/DomainState.h"
#include "platform/script/Runtime.h"

namespace script {
namespace {

std::string UniqueName(const std::string& name) {
  static std::atomic<uint64_t> loads{0};
  return (name.empty() ? std::string("Script.dll") : name) + "#" + std::to_string(++loads);
}

MonoAssembly* LoadAssembly(DomainState& state, const AssemblyImage& image, bool isScript) {
  const std::string what = "script domain #" + std::to_string(state.serial) + ": image " +
                           (image.name.empty() ? "(unnamed)" : image.name);
  if (image.bytes.empty()) {
    engine::Debug::LogError(what + " cannot be loaded: it is empty");
    return nullptr;
  }
  const std::string name = UniqueName(image.name);
  MonoImageOpenStatus status = MONO_IMAGE_OK;
  MonoImage* opened = mono_image_open_from_data_with_name(
      reinterpret_cast<char*>(const_cast<std::byte*>(image.bytes.data())),
      static_cast<uint32_t>(image.bytes.size()), /*need_copy=*/true, &status, /*refonly=*/false,
      name.c_str());
  if (!opened) {
    engine::Debug::LogError(what + " cannot be loaded: " + mono_image_strerror(status));
    return nullptr;
  }
  if (!image.symbols.empty() && Runtime::Settings().debugInfo) {
    mono_debug_open_image_from_memory(opened,
                                      reinterpret_cast<const mono_byte*>(image.symbols.data()),
                                      static_cast<int>(image.symbols.size()));
  }
  MonoAssembly* assembly = mono_assembly_load_from_full(opened, name.c_str(), &status, false);
  // Mono answers with the assembly it already holds under the same assembly name (the corlib, the
  // facade, an earlier load), and these bytes stay unloaded: for a script image that is a failed
  // load; the layer's own images (the facade served to a reference) take the held one.
  const bool heldAlready = isScript && assembly && mono_assembly_get_image(assembly) != opened;
  mono_image_close(opened);  // the assembly keeps its own reference
  if (heldAlready) {
    engine::Debug::LogError(what +
                            " cannot be loaded: the domain already holds an assembly named " +
                            mono_assembly_name_get_name(mono_assembly_get_name(assembly)));
    return nullptr;
  }
  if (!assembly) {
    engine::Debug::LogError(what +
                            " cannot be loaded as an assembly: " + mono_image_strerror(status));
    return nullptr;
  }
  return assembly;
}

}  // namespace

MonoAssembly* LoadImageBytes(DomainState& state, const AssemblyImage& image, bool isScript) {
  MonoAssembly* assembly = LoadAssembly(state, image, isScript);
  if (assembly) state.AddImage(mono_assembly_get_image(assembly), isScript);
  return assembly;
}

MonoAssembly* LoadLayerImage(DomainState& state, const AssemblyImage& image) {
  return LoadAssembly(state, image, false);
}

}  // namespace script
