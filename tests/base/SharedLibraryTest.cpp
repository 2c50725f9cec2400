#include "platform/base/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SharedLibrary, AMissingFileIsNamed) {
  base::Outcome<base::SharedLibrary> missing = base::SharedLibrary::Open("libabsent-shell.so.1");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("libabsent-shell.so.1"), std::string::npos) << missing.error();
}

TEST(SharedLibrary, FunctionsResolveAndTheFirstMissingOneIsNamed) {
  base::Outcome<base::SharedLibrary> libc = base::SharedLibrary::Open("libc.so.6");
  ASSERT_TRUE(libc.ok()) << libc.error();
  decltype(&std::strlen) length = nullptr;
  decltype(&std::strlen) absent = nullptr;
  decltype(&std::strlen) also_absent = nullptr;
  std::string missing;
  libc->Resolve("strlen", length, missing);
  EXPECT_TRUE(missing.empty());
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("four"), 4u);
  libc->Resolve("no_such_function_here", absent, missing);
  libc->Resolve("nor_this_one", also_absent, missing);
  EXPECT_EQ(absent, nullptr);
  EXPECT_EQ(also_absent, nullptr);
  EXPECT_EQ(missing, "no_such_function_here");
}

}  // namespace
