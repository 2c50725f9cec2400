/*
 * Checks, from tables of examples, how a folder and a name are joined and which names count as
 * plain file names.
 */
#include "platform/storage/PathUtil.h"

#include <gtest/gtest.h>

namespace {

TEST(JoinPath, PutsExactlyOneSeparatorBetween) {
  // Separators are collapsed on both sides of the seam: two after the folder and one before the
  // name become one. The double slash inside a URL stays.
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"/data/1.4.0", "version.txt", "/data/1.4.0/version.txt"},
      {"/data/1.4.0/", "version.txt", "/data/1.4.0/version.txt"},
      {"/data/1.4.0//", "/hotscriptdll", "/data/1.4.0/hotscriptdll"},
      {"http://127.0.0.1:8080/cdn/res.3", "mainbundle",
       "http://127.0.0.1:8080/cdn/res.3/mainbundle"},
      {"/", "a", "/a"},
      {"", "a", "a"},
  };
  for (const auto& [folder, name, joined] : cases) {
    EXPECT_EQ(engine::JoinPath(folder, name), joined) << folder << " + " << name;
  }
}

TEST(IsPlainFileName, RefusesNamesThatLeaveTheFolder) {
  // a..b passes because two dots lead upwards only when they are a whole path part.
  for (std::string name :
       {"mainbundle", "relation.txt", "HotScript.dll.bytes", ".hidden", "a..b"}) {
    EXPECT_TRUE(engine::IsPlainFileName(name)) << name;
  }
  // The last name gets its length 3 explicitly, since the string would otherwise stop at the zero
  // byte and be just a.
  const std::string refused[] = {"",    ".",           "..",   "../x",
                                 "a/b", "/etc/passwd", "a\\b", std::string("a\0b", 3)};
  for (const std::string& name : refused) {
    EXPECT_FALSE(engine::IsPlainFileName(name)) << name;
  }
}

}  // namespace
