#include "platform/net/Url.h"

#include <gtest/gtest.h>

namespace {

TEST(JoinUrl, UrlsTakeTheNameAsOneEscapedSegmentAndPathsTakeItAsItIs) {
  struct Case {
    const char* base;
    const char* name;
    const char* joined;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/cdn/res.3", "mainbundle",
       "http://127.0.0.1:8080/cdn/res.3/mainbundle"},
      {"http://h/cdn/", "relation.txt", "http://h/cdn/relation.txt"},
      {"https://h/cdn", "two words.bin", "https://h/cdn/two%20words.bin"},
      {"http://h/cdn", "a-Z_0.9~", "http://h/cdn/a-Z_0.9~"},
      {"http://h/cdn", "../x?y#z%", "http://h/cdn/..%2Fx%3Fy%23z%25"},
      {"http://h/cdn", "\xD8\xB9\xFF", "http://h/cdn/%D8%B9%FF"},
      {"file:///data/packed", "a b", "file:///data/packed/a%20b"},
      {"/data/packed", "a b", "/data/packed/a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(net::JoinUrl(c.base, c.name), c.joined);
  }
}

}  // namespace
