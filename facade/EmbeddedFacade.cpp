/*
 * Describes two byte ranges linked into the program, the facade assembly and its symbols, under
 * one name; each length is the end symbol's address minus the start's.
 */
#include "facade/EmbeddedFacade.h"

extern "C" const unsigned char facade_dll[], facade_dll_end[];
extern "C" const unsigned char facade_dll_mdb[], facade_dll_mdb_end[];

namespace facade {
namespace {

std::span<const std::byte> Bytes(const unsigned char* begin, const unsigned char* end) {
  return {reinterpret_cast<const std::byte*>(begin), static_cast<size_t>(end - begin)};
}

}  // namespace

script::AssemblyImage EmbeddedFacade() {
  return {"Facade.dll", Bytes(facade_dll, facade_dll_end),
          Bytes(facade_dll_mdb, facade_dll_mdb_end)};
}

}  // namespace facade
