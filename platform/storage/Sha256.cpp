/*
 * Computes SHA-256 through OpenSSL's EVP interface. Both public functions take an initialized
 * context from NewDigest, feed it bytes and let FinishHex end the digest and format it. The
 * unique_ptr frees the context on every return path.
 */
#include "platform/storage/Sha256.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>

namespace engine {
namespace {

struct DigestContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextDeleter>;

DigestContext NewDigest() {
  DigestContext context(EVP_MD_CTX_new());
  // A failed init becomes a null context too, so callers have one case to check.
  if (context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) context.reset();
  return context;
}

std::string FinishHex(EVP_MD_CTX* context) {
  static constexpr char kDigits[] = "0123456789abcdef";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(context, digest, &length);
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // High four bits first: 0xA5 gives "a5".
    hex.push_back(kDigits[digest[i] >> 4]);
    hex.push_back(kDigits[digest[i] & 0xF]);
  }
  return hex;
}

}  // namespace

std::string Sha256Hex(std::span<const uint8_t> bytes) {
  DigestContext context = NewDigest();
  if (!context) return {};
  EVP_DigestUpdate(context.get(), bytes.data(), bytes.size());
  return FinishHex(context.get());
}

std::optional<std::string> Sha256OfFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  DigestContext context = NewDigest();
  if (!file || !context) return std::nullopt;
  char chunk[65536];
  // The last, short read sets failbit, but gcount still tells how many bytes it got: a file of
  // 70000 bytes is hashed as 65536 and then 4464.
  while (file.read(chunk, sizeof(chunk)) || file.gcount() > 0) {
    EVP_DigestUpdate(context.get(), chunk, static_cast<size_t>(file.gcount()));
  }
  // The loop also ends on a read error; badbit tells that from the normal end of the file.
  if (file.bad()) return std::nullopt;
  return FinishHex(context.get());
}

}  // namespace engine
