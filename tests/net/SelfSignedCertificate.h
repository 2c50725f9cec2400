#pragma once

#include <string>

namespace testing_support {

// Writes a throw-away private key and a self-signed certificate for "127.0.0.1" (PEM files).
bool WriteSelfSignedCertificate(const std::string& certificate_path, const std::string& key_path);

}  // namespace testing_support
