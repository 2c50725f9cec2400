/*
 * Gives each distinct member key a process-wide slot and turns textual member names back into
 * slots. Add and Resolve first reduce a key to the same whitespace-free spelling. A generic member
 * is also kept in split form, so that a key naming a concrete type argument can be matched against
 * the declared one. One mutex guards both structures.
 */
#include "platform/script/MethodCatalog.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/device/Debug.h"

namespace script {
namespace {

struct GenericEntry {
  std::string prefix;  // "X::Pick"
  std::string parameter;
  std::string rest;  // "(string)" as declared with the type parameter
  uint32_t slot;
};

struct Catalog {
  std::mutex mutex;
  // A new key gets the current size of this map as its slot, so slots run 0, 1, 2 without gaps.
  // Erasing an entry would make later numbers collide.
  std::unordered_map<std::string, uint32_t> slots;
  std::vector<GenericEntry> generics;
};

Catalog& TheCatalog() {
  static Catalog catalog;
  return catalog;
}

// Dot and backtick count as part of a name, so a parameter T is left alone inside A.T or T`1.
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '`';
}

// `text` with every whole-name occurrence of `name` replaced by `replacement`.
std::string ReplaceName(std::string_view text, std::string_view name,
                        std::string_view replacement) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const bool boundaryBefore = i == 0 || !IsNameChar(text[i - 1]);
    const bool matches = text.substr(i, name.size()) == name;
    const size_t end = i + name.size();
    // Both boundaries are tested on the source text, so replacing T by int turns (T,Type) into
    // (int,Type).
    const bool boundaryAfter = end >= text.size() || !IsNameChar(text[end]);
    if (boundaryBefore && matches && boundaryAfter) {
      out += replacement;
      i = end;
    } else {
      out += text[i++];
    }
  }
  return out;
}

struct GenericParts {
  std::string prefix, argument, rest;
};

// Splits "X::Pick<Arg>(...)" at its outermost angle brackets.
std::optional<GenericParts> SplitGeneric(std::string_view key) {
  const size_t colons = key.find("::");
  if (colons == std::string_view::npos) return std::nullopt;
  const size_t open = key.find('<', colons);
  const size_t paren = key.find('(', colons);
  // A parenthesis before the first angle bracket means the bracket belongs to a parameter, as in
  // X::Add(List<int>), so the member is not generic.
  if (open == std::string_view::npos || (paren != std::string_view::npos && paren < open)) {
    return std::nullopt;
  }
  // Counting depth keeps nested arguments whole: X::Pick<List<int>>() goes 1, 2, 1, 0 and yields
  // List<int>.
  int depth = 0;
  for (size_t i = open; i < key.size(); ++i) {
    if (key[i] == '<') ++depth;
    if (key[i] == '>' && --depth == 0) {
      return GenericParts{std::string(key.substr(0, open)),
                          std::string(key.substr(open + 1, i - open - 1)),
                          std::string(key.substr(i + 1))};
    }
  }
  return std::nullopt;
}

}  // namespace

std::string NormalizeMethodKey(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  }
  return out;
}

bool MethodCatalog::Add(BoundMethod& method) {
  Catalog& catalog = TheCatalog();
  std::lock_guard lock(catalog.mutex);
  const std::string key = NormalizeMethodKey(method.key);
  if (auto it = catalog.slots.find(key); it != catalog.slots.end()) {
    method.slot = it->second;
    engine::Debug::LogWarning("script binding " + key + " is bound twice; the first one is kept");
    return false;
  }
  method.slot = static_cast<uint32_t>(catalog.slots.size());
  catalog.slots.emplace(key, method.slot);
  if (method.genericParameter) {
    if (auto parts = SplitGeneric(key)) {
      catalog.generics.push_back(
          {parts->prefix, method.genericParameter, parts->rest, method.slot});
    }
  }
  return true;
}

size_t MethodCatalog::Size() {
  Catalog& catalog = TheCatalog();
  std::lock_guard lock(catalog.mutex);
  return catalog.slots.size();
}

std::optional<MethodCatalog::Resolved> MethodCatalog::Resolve(std::string_view rawKey) {
  const std::string key = NormalizeMethodKey(rawKey);
  Catalog& catalog = TheCatalog();
  std::lock_guard lock(catalog.mutex);
  // An exact hit covers plain members and the open generic form; both leave the type argument
  // empty.
  if (auto it = catalog.slots.find(key); it != catalog.slots.end()) {
    return Resolved{it->second, {}};
  }
  const auto parts = SplitGeneric(key);
  if (!parts) return std::nullopt;
  // With X::Pick<T>(T,int) bound and X::Pick<Foo>(Foo,int) asked for, the prefixes agree and
  // (T,int) becomes (Foo,int), so Foo is returned as the type argument.
  for (const GenericEntry& entry : catalog.generics) {
    if (entry.prefix != parts->prefix) continue;
    if (ReplaceName(entry.rest, entry.parameter, parts->argument) == parts->rest) {
      return Resolved{entry.slot, parts->argument};
    }
  }
  return std::nullopt;
}

}  // namespace script
