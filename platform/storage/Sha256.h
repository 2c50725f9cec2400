#pragma once
// SHA-256 digests as lowercase hex, the form the version manifests use for file tags.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// Empty when no digest can be made (libcrypto cannot be opened: reported once).
std::string Sha256Hex(std::span<const uint8_t> bytes);
// The digest of a file's whole contents; none when it cannot be read.
std::optional<std::string> Sha256OfFile(const std::string& path);

}  // namespace engine
