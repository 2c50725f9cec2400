#include "platform/script/ImageLoader.h"

#include <atomic>
#include <string>

#include <mono/metadata/assembly.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/image.h>
#include <mono/metadata/metadata.h>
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

// "Ns.Type::Member" of the first method that the image declares as an internal call; empty when
// none does. Read from the metadata tables, before any of the image's types is loaded.
std::string FirstInternalCall(MonoImage* image) {
  const MonoTableInfo* types = mono_image_get_table_info(image, MONO_TABLE_TYPEDEF);
  const MonoTableInfo* methods = mono_image_get_table_info(image, MONO_TABLE_METHOD);
  const int typeRows = mono_table_info_get_rows(types);
  const int methodRows = mono_table_info_get_rows(methods);
  for (int method = 0; method < methodRows; ++method) {
    const uint32_t flags = mono_metadata_decode_row_col(methods, method, MONO_METHOD_IMPLFLAGS);
    if (!(flags & MONO_METHOD_IMPL_ATTR_INTERNAL_CALL)) continue;
    // The declaring type is the last one whose method list starts at or before this method.
    int owner = 0;
    while (owner + 1 < typeRows && static_cast<int>(mono_metadata_decode_row_col(
                                       types, owner + 1, MONO_TYPEDEF_METHOD_LIST)) <= method + 1) {
      ++owner;
    }
    const std::string nameSpace = mono_metadata_string_heap(
        image, mono_metadata_decode_row_col(types, owner, MONO_TYPEDEF_NAMESPACE));
    return (nameSpace.empty() ? "" : nameSpace + ".") +
           mono_metadata_string_heap(
               image, mono_metadata_decode_row_col(types, owner, MONO_TYPEDEF_NAME)) +
           "::" +
           mono_metadata_string_heap(
               image, mono_metadata_decode_row_col(methods, method, MONO_METHOD_NAME));
  }
  return {};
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
  if (isScript && !image.shellSurface) {
    if (const std::string member = FirstInternalCall(opened); !member.empty()) {
      mono_image_close(opened);
      engine::Debug::LogError(what + " cannot be loaded: it declares " + member +
                              " as an internal call; only the shell's own surface declares them");
      return nullptr;
    }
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
