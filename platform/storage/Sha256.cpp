/*
 * Computes SHA-256 through OpenSSL's EVP functions, called by pointers taken from a library opened
 * at run time. The first Digest makes Digests() open the library, and later ones share the
 * resulting table. Both public functions create a Digest, test it, feed it bytes and finish it
 * once.
 */
#include "platform/storage/Sha256.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>

#include "platform/base/Log.h"
#include "platform/base/SharedLibrary.h"

namespace engine {
namespace {

// libcrypto, opened at run time by the first digest: the start of the program does not map it.
constexpr const char* kCryptoLibrary = "libcrypto.so.3";

// decltype takes each type from the OpenSSL header without referring to the symbol, so the program
// needs no link to libcrypto.
struct DigestApi {
  decltype(&::EVP_MD_CTX_new) context_new;
  decltype(&::EVP_MD_CTX_free) context_free;
  decltype(&::EVP_sha256) sha256;
  decltype(&::EVP_DigestInit_ex) init;
  decltype(&::EVP_DigestUpdate) update;
  decltype(&::EVP_DigestFinal_ex) final;
};

std::string ResolveAll(const base::SharedLibrary& library, DigestApi& api) {
  std::string missing;
  library.Resolve("EVP_MD_CTX_new", api.context_new, missing);
  library.Resolve("EVP_MD_CTX_free", api.context_free, missing);
  library.Resolve("EVP_sha256", api.sha256, missing);
  library.Resolve("EVP_DigestInit_ex", api.init, missing);
  library.Resolve("EVP_DigestUpdate", api.update, missing);
  library.Resolve("EVP_DigestFinal_ex", api.final, missing);
  return missing;
}

// Null, reported once, when libcrypto cannot be opened.
const DigestApi* Digests() {
  // Runs once, even when several threads arrive together. A failure is kept as well, so the
  // library is not tried again.
  static const base::Outcome<DigestApi> opened = [] {
    base::Outcome<DigestApi> outcome =
        base::SharedLibrary::OpenApi<DigestApi>(kCryptoLibrary, ResolveAll);
    if (!outcome) base::ReportError("SHA-256 digests cannot be made: " + outcome.error());
    return outcome;
  }();
  return opened ? &opened.value() : nullptr;
}

// A digest under way; empty when none can be made.
class Digest {
 public:
  Digest() : api_(Digests()), context_(api_ ? api_->context_new() : nullptr) {
    if (context_ && api_->init(context_, api_->sha256(), nullptr) != 1) Reset();
  }
  ~Digest() { Reset(); }
  Digest(const Digest&) = delete;
  Digest& operator=(const Digest&) = delete;

  // Must be tested before Update or FinishHex, which use api_ and context_ without a check.
  explicit operator bool() const { return context_ != nullptr; }
  void Update(const void* bytes, size_t length) { api_->update(context_, bytes, length); }

  // Ends the digest: no Update may follow. Each byte gives two digits, high half first (0x3A gives
  // "3a"), so SHA-256's 32 bytes make 64 characters.
  std::string FinishHex() {
    static constexpr char kDigits[] = "0123456789abcdef";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    api_->final(context_, digest, &length);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
      hex.push_back(kDigits[digest[i] >> 4]);
      hex.push_back(kDigits[digest[i] & 0xF]);
    }
    return hex;
  }

 private:
  void Reset() {
    if (context_) api_->context_free(context_);
    // Cleared so that the destructor does not free the context again after a failed init.
    context_ = nullptr;
  }

  // Declared before context_ because members are initialized in this order and context_ is made
  // through api_.
  const DigestApi* api_;
  EVP_MD_CTX* context_;
};

}  // namespace

std::string Sha256Hex(std::span<const uint8_t> bytes) {
  Digest digest;
  if (!digest) return {};
  digest.Update(bytes.data(), bytes.size());
  return digest.FinishHex();
}

std::optional<std::string> Sha256OfFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  Digest digest;
  if (!file || !digest) return std::nullopt;
  char chunk[65536];
  // The last, short read sets the fail state but still has a count. A file of 70000 bytes gives
  // 65536, then 4464, then 0, which ends the loop.
  while (file.read(chunk, sizeof(chunk)) || file.gcount() > 0) {
    digest.Update(chunk, static_cast<size_t>(file.gcount()));
  }
  // Reaching the end also sets the fail state, so bad() is what tells a read error from a normal
  // end.
  if (file.bad()) return std::nullopt;
  return digest.FinishHex();
}

}  // namespace engine
