#pragma once
// The tokens, receipts and identities that the store, social, analytics and sign-in stand-ins hand
// out; no log may hold one. scripts/log-secrets.txt lists them, with those of the other stand-ins,
// for the scan of a whole test run.

#include <gtest/gtest.h>

#include <string>

#include "platform/device/Debug.h"

namespace servicestest {

inline constexpr const char* kStandInSecrets[] = {
    "EAAB-social-token", "apple-identity-token", "YXBwbGUtaWRlbnRpdHktdG9rZW4=",
    "001234.apple-user", "purchase-token-0",     "signature-0",
    "MIIT-apple-receipt"};

// Fails the running test once for each captured message that holds one.
inline void ExpectNoSecretLogged(const engine::LogCapture& log) {
  for (const std::string& message : log.Messages()) {
    for (const char* secret : kStandInSecrets) {
      EXPECT_EQ(message.find(secret), std::string::npos) << "logged a secret: " << message;
    }
  }
}

}  // namespace servicestest
