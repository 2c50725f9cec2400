#pragma once
// An asset loaded from a bundle: one archive entry with its raw bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace bundles {

struct TextAsset {
  std::string name;
  std::vector<uint8_t> bytes;

  // The bytes as text, unchanged.
  std::string text() const { return {bytes.begin(), bytes.end()}; }
};

}  // namespace bundles
