/*
 * Makes a P-256 key and a certificate signed with that same key in memory, then writes each to its
 * own PEM file. Deleters on the unique_ptrs free the OpenSSL objects and close the files on every
 * return.
 */
#include "tests/net/SelfSignedCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>

namespace testing_support {
namespace {

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
  void operator()(X509* certificate) const { X509_free(certificate); }
};
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

bool WriteSelfSignedCertificate(const std::string& certificate_path, const std::string& key_path) {
  std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
  std::unique_ptr<X509, CertificateDeleter> certificate(X509_new());
  if (!key || !certificate) return false;
  ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
  // Valid from now for 3600 seconds, one hour.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
  X509_set_pubkey(certificate.get(), key.get());
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // The issuer equals the subject, as a self-signed certificate needs. Signing comes last because
  // the signature covers the fields set above.
  X509_set_issuer_name(certificate.get(), name);
  if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0) return false;

  File certificate_file(std::fopen(certificate_path.c_str(), "w"));
  File key_file(std::fopen(key_path.c_str(), "w"));
  // The null cipher leaves the key unencrypted, so a server can load it without a password.
  return certificate_file && key_file &&
         PEM_write_X509(certificate_file.get(), certificate.get()) &&
         PEM_write_PrivateKey(key_file.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
}

}  // namespace testing_support
