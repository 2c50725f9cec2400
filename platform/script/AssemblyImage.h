#pragma once
// The bytes of an assembly image (and, optionally, its .mdb debug symbols) under a base name such
// as "HotScript.dll". The bytes are borrowed; loading copies them.

#include <cstddef>
#include <span>
#include <string>

namespace script {

struct AssemblyImage {
  std::string name;
  std::span<const std::byte> bytes;
  std::span<const std::byte> symbols;
  // Part of the shell's own C# surface, which alone may declare internal calls; a script image that
  // declares one is refused.
  bool shellSurface = false;
};

}  // namespace script
