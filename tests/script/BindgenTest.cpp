// The binding generator: table parsing, error reports, member keys and Mono's internal-call names,
// and the shape of the generated code.
#include <gtest/gtest.h>

#include "tools/bindgen/CSharpWriter.h"
#include "tools/bindgen/GlueWriter.h"
#include "tools/bindgen/TableParser.h"

namespace {

using bindgen::BindingSet;
using bindgen::TableParser;

// Runs parsing and then validation into one error list, so syntax errors come before those that
// Validate finds. The set is returned even when there are errors, and callers must check the list
// first.
BindingSet Parse(const std::string& text, std::vector<std::string>& errors) {
  BindingSet set;
  TableParser parser;
  parser.Parse("t.bindings", text, set, errors);
  TableParser::Validate(set, errors);
  return set;
}

TEST(BindgenTest, KeysAndInternalCallNames) {
  std::vector<std::string> errors;
  // The table covers a trailing comment, two overloads, a comma inside a generic type and a type
  // parameter.
  const BindingSet set = Parse(R"(
include ui/rtl_text/ArabicFixer.h   # the shaper
link rtl_text
class Zumrin.ArabicFixer
static string Fix(string text) = Zumrin::ArabicFixer::Fix
static string Fix(string text, bool showTashkeel, bool useHinduNumbers) = Zumrin::ArabicFixer::Fix
class Fixture.Native
static void Keep(System.Func<string, bool> f, float x, text t, utf8 u) = fixture::Keep
static object Pick<T>(long n) = fixture::Pick
)",
                               errors);
  // The message is evaluated only on failure, so errors[0] is not read from an empty list.
  ASSERT_TRUE(errors.empty()) << errors[0];
  // Must equal the number of expected rows, because the loop below indexes them by member.
  ASSERT_EQ(set.members.size(), 4u);
  EXPECT_EQ(set.includes, std::vector<std::string>{"ui/rtl_text/ArabicFixer.h"});
  struct Case {
    const char* key;
    const char* internalCall;
  };
  // The two spellings differ: Mono's name writes float as single and Func with its arity as
  // Func`2. Pick<T>(long) loses its type parameter and gains a leading System.Type argument.
  const Case expected[] = {
      {"Zumrin.ArabicFixer::Fix(string)", "Zumrin.ArabicFixer::Fix(string)"},
      {"Zumrin.ArabicFixer::Fix(string,bool,bool)", "Zumrin.ArabicFixer::Fix(string,bool,bool)"},
      {"Fixture.Native::Keep(System.Func<string,bool>,float,object,string)",
       "Fixture.Native::Keep(System.Func`2<string, bool>,single,object,string)"},
      {"Fixture.Native::Pick<T>(long)", "Fixture.Native::Pick(System.Type,long)"},
  };
  for (size_t i = 0; i < set.members.size(); ++i) {
    EXPECT_EQ(set.members[i].Key(), expected[i].key);
    EXPECT_EQ(set.members[i].InternalCallName(), expected[i].internalCall);
  }
}

TEST(BindgenTest, BadTablesNameFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"static int F() = f", "t.bindings:1: a member needs a class line before it"},
      {"class A\nstatic int F( = f", "t.bindings:2: expected: static"},
      {"class A\nstatic int F() = not a name", "is not a C++ name"},
      {"class A\nstatic Frob F() = f", "result type \"Frob\""},
      {"class A\nstatic int F(int) = f", "needs a type and a name"},
      {"class A\nstatic int F(void x) = f", "has an unknown type"},
      {"class A\nstatic int F(int a, int a) = f", "appears twice"},
      {"class A\nstatic int F<T, U>() = f", "one type parameter"},
      {"class A\nstatic int F<T>() = f", "returns object or void"},
      {"class A\nint F() = f", "unknown declaration \"int\""},
      {"class 1A", "class needs a C# name"},
      {"include \"x.h\"", "include needs a header path"},
      {"class A\nstatic int F(int a) = f\nstatic int F(int b) = g", "A::F(int) is declared twice"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    Parse(c.text, errors);
    ASSERT_FALSE(errors.empty()) << c.text;
    // Only the first error is searched, and for a fragment, since many rows leave out the file and
    // line.
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
}

TEST(BindgenTest, GeneratedCode) {
  std::vector<std::string> errors;
  const BindingSet set = Parse(
      "include a/B.h\nclass Game.Api\nstatic utf8 Name(int id) = game::Name\n"
      "static object Find<T>() = game::Find\ninternal static bool Has(object self) = game::Has\n"
      "class Top\nstatic void Ping() = game::Ping\n",
      errors);
  ASSERT_TRUE(errors.empty());
  const std::string cs = bindgen::CSharpWriter::Write(set);
  EXPECT_NE(cs.find("namespace Game {\n  public partial class Api {"), std::string::npos);
  EXPECT_NE(cs.find("public static extern string Name(int id);"), std::string::npos);
  EXPECT_NE(cs.find("internal static extern object Find(System.Type T);"), std::string::npos);
  EXPECT_NE(cs.find("internal static extern bool Has(object self);"), std::string::npos);
  EXPECT_NE(cs.find("\n  public partial class Top {"), std::string::npos) << cs;
  const std::string glue = bindgen::GlueWriter::Write(set, "GameBindings");
  EXPECT_NE(glue.find("#include \"a/B.h\""), std::string::npos);
  EXPECT_NE(glue.find("frame.ReturnUtf8(game::Name(std::move(a0)))"), std::string::npos) << glue;
  EXPECT_NE(glue.find("auto a0 = frame.GetTypeArgument();"), std::string::npos);
  EXPECT_NE(glue.find("script::BindingTable kTable{\"GameBindings\", kMethods};"),
            std::string::npos);
}

// Members refuse other threads unless the table marks them "any-thread"; the generated internal
// call checks before anything runs.
TEST(BindgenTest, MainThreadCheckUnlessAnyThread) {
  std::vector<std::string> errors;
  const BindingSet set = Parse(
      "class Ui\nstatic int Show(int id) = ui::Show\nany-thread static void Log(utf8 m) = "
      "ui::Log\n",
      errors);
  ASSERT_TRUE(errors.empty());
  ASSERT_EQ(set.members.size(), 2u);
  EXPECT_FALSE(set.members[0].anyThread);
  EXPECT_TRUE(set.members[1].anyThread);
  const std::string glue = bindgen::GlueWriter::Write(set, "UiBindings");
  EXPECT_NE(glue.find("int32_t Entry0(int32_t p0) {\n"
                      "  if (!script::OnMainThreadOrRaise(kMethods[0])) return {};\n"),
            std::string::npos)
      << glue;
  EXPECT_NE(glue.find("void Entry1(MonoString* p0) {\n  void* arguments[1]"), std::string::npos)
      << glue;
  EXPECT_EQ(glue.find("OnMainThreadOrRaise(kMethods[1])"), std::string::npos);

  Parse("class Ui\nany-thread void Log() = ui::Log\n", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("t.bindings:2: ", 0), 0u) << errors[0];
}

}  // namespace
