#include "platform/storage/Sha256.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/storage/TempFolder.h"

namespace {

// The digests of FIPS 180-2's examples, of bytes and of the same bytes in a file.
TEST(Sha256, KnownDigestsOfBytesAndFiles) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  testing_support::TempFolder folder;
  for (const auto& [bytes, digest] : cases) {
    SCOPED_TRACE(digest);
    EXPECT_EQ(engine::Sha256Hex({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}),
              digest);
    testing_support::WriteFile(folder.File("bytes"), bytes);
    EXPECT_EQ(engine::Sha256OfFile(folder.File("bytes")), digest);
  }
  EXPECT_EQ(engine::Sha256OfFile(folder.File("absent")), std::nullopt);
}

}  // namespace
