// bare_mono_host: the least a program can do to run the game's entry point: start Mono in the
// shell's mode (interpreter only, same framework folder), load the facade and the game assembly
// from their files and invoke HotScript.Program.RunGame. Only the log call is bound, so that the
// game's first line appears as it does in the shell; the call ends at the first unbound member.
//
//   bare_mono_host ASSEMBLY_ROOT FACADE_DLL GAME_DLL

#include <mono/jit/jit.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/object.h>

#include <cstdio>

namespace {

void Log(MonoObject* message) {
  MonoString* text = message ? mono_object_to_string(message, nullptr) : nullptr;
  char* utf8 = text ? mono_string_to_utf8(text) : nullptr;
  std::fprintf(stderr, "[Log] %s\n", utf8 ? utf8 : "null");
  mono_free(utf8);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bare_mono_host ASSEMBLY_ROOT FACADE_DLL GAME_DLL\n");
    return 2;
  }
  mono_set_dirs(argv[1], nullptr);
  mono_jit_set_aot_mode(MONO_AOT_MODE_INTERP);
  mono_config_parse(nullptr);
  MonoDomain* domain = mono_jit_init_version("bare_mono_host", "v4.0.30319");
  if (!domain) {
    std::fprintf(stderr, "bare_mono_host: Mono failed to start\n");
    return 1;
  }
  mono_add_internal_call("Engine.Debug::Log(object)", reinterpret_cast<const void*>(&Log));
  MonoAssembly* facade = mono_domain_assembly_open(domain, argv[2]);
  MonoAssembly* game = mono_domain_assembly_open(domain, argv[3]);
  if (!facade || !game) {
    std::fprintf(stderr, "bare_mono_host: cannot load %s\n", facade ? argv[3] : argv[2]);
    return 1;
  }
  MonoMethodDesc* description = mono_method_desc_new("HotScript.Program:RunGame()", true);
  MonoMethod* entry = mono_method_desc_search_in_image(description, mono_assembly_get_image(game));
  mono_method_desc_free(description);
  if (!entry) {
    std::fprintf(stderr, "bare_mono_host: HotScript.Program.RunGame is missing\n");
    return 1;
  }
  MonoObject* exception = nullptr;
  mono_runtime_invoke(entry, nullptr, nullptr, &exception);
  return 0;
}
