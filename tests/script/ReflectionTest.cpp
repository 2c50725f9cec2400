// The reflection view: types by full name, members, hierarchy, instances with or without their
// constructor, and clones.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/script/ScriptField.h"
#include "platform/script/ScriptMethod.h"
#include "platform/script/ScriptProperty.h"
#include "tests/script/ScriptTestSupport.h"

namespace {

using script::ScriptRef;
using script::ScriptType;
using script::ScriptValue;

class ReflectionTest : public script_test::ScriptDomainTest {
 protected:
  // Returns a type that converts to false when the name is unknown, so tests can look up missing
  // names without an error.
  ScriptType Type(const char* name) { return domain_->GetType(name); }
};

// Works for lists of fields, properties and methods alike, since all it needs is Name(). Overloads
// give the same name more than once.
template <class Items>
std::vector<std::string> NamesOf(const Items& items) {
  std::vector<std::string> names;
  for (const auto& item : items)
    names.push_back(item.Name());
  return names;
}

// Compares whole names, so "Score" does not match "score"; Player has both, one as a property and
// one as a field.
bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(ReflectionTest, TypesByFullName) {
  struct Case {
    const char* lookup;
    const char* fullName;
  };
  // A nested type can be written with a slash, a plus or a dot. All three lead to the same type,
  // and FullName gives back the dotted form.
  const Case found[] = {
      {"HotScript.Player", "HotScript.Player"},
      {"HotScript.Player/Badge", "HotScript.Player.Badge"},
      {"HotScript.Player+Badge", "HotScript.Player.Badge"},
      {"HotScript.Player.Badge", "HotScript.Player.Badge"},
      {"Engine.Debug", "Engine.Debug"},
      {"System.String", "System.String"},
  };
  for (const Case& c : found) {
    SCOPED_TRACE(c.lookup);
    const ScriptType type = Type(c.lookup);
    // Stops the test at once, since asking a missing type for its name would say nothing useful.
    ASSERT_TRUE(type);
    EXPECT_EQ(type.FullName(), c.fullName);
  }
  // A short name without its namespace is not searched for, and a name that ends in a separator
  // does not fall back to the part before it.
  for (const char* missing :
       {"HotScript.Nobody", "", "HotScript.", "Player", "HotScript.Player/"}) {
    EXPECT_FALSE(Type(missing)) << missing;
  }
  // True for types from the loaded scripts, false for those of the engine's and the system's own
  // assemblies, although the same lookup finds all of them.
  EXPECT_TRUE(Type("HotScript.Player").IsScriptType());
  EXPECT_FALSE(Type("Engine.Debug").IsScriptType());
  EXPECT_FALSE(Type("System.String").IsScriptType());
}

TEST_F(ReflectionTest, HierarchyAndSubclassTest) {
  const ScriptType player = Type("HotScript.Player");
  const ScriptType baseActor = Type("HotScript.BaseActor");
  const ScriptType behaviour = Type("HotScript.Behaviour");
  const ScriptType scored = Type("HotScript.IScored");
  const ScriptType thing = Type("HotScript.IThing");
  EXPECT_EQ(player.BaseType(), baseActor);
  EXPECT_EQ(baseActor.BaseType(), behaviour);
  EXPECT_EQ(behaviour.BaseType().FullName(), "System.Object");
  // The chain ends in an invalid type, so a loop that walks up through BaseType can use it as its
  // stop condition.
  EXPECT_FALSE(Type("System.Object").BaseType());

  std::vector<std::string> interfaces;
  for (const ScriptType& iface : player.Interfaces())
    interfaces.push_back(iface.FullName());
  // Interfaces are checked by name and not by position, as their order is no part of the contract.
  EXPECT_TRUE(Contains(interfaces, "HotScript.IScored"));
  EXPECT_TRUE(Contains(interfaces, "HotScript.IThing")) << "inherited from BaseActor";
  EXPECT_TRUE(scored.IsInterface());

  EXPECT_TRUE(player.IsSubclassOf(behaviour));
  EXPECT_TRUE(player.IsSubclassOf(scored));
  EXPECT_TRUE(player.IsSubclassOf(thing));
  // IScored is reached through an interface alone, so leaving interfaces out turns the answer to
  // false.
  EXPECT_FALSE(player.IsSubclassOf(scored, /*includeInterfaces=*/false));
  EXPECT_FALSE(player.IsSubclassOf(player)) << "a type is not its own subclass";
  EXPECT_FALSE(behaviour.IsSubclassOf(player));
  // An invalid type is accepted as an argument and simply matches nothing.
  EXPECT_FALSE(player.IsSubclassOf(ScriptType()));
}

TEST_F(ReflectionTest, MembersIncludeThoseOfBaseTypes) {
  const ScriptType player = Type("HotScript.Player");
  const auto fields = NamesOf(player.Fields());
  // The list mixes fields declared by Player with inherited ones and the static field created, so
  // the walk must visit each level and keep both kinds.
  for (const char* name : {"score", "position", "items", "actorName", "hp", "enabled", "created"}) {
    EXPECT_TRUE(Contains(fields, name)) << name;
  }
  const auto properties = NamesOf(player.Properties());
  EXPECT_TRUE(Contains(properties, "Score"));
  EXPECT_TRUE(Contains(properties, "Title"));
  const auto methods = NamesOf(player.Methods());
  EXPECT_TRUE(Contains(methods, "AddScore"));
  EXPECT_TRUE(Contains(methods, "Heal")) << "declared on BaseActor";

  // The type is named as the runtime knows it, not by the C# keyword int.
  EXPECT_EQ(player.Field("score").TypeName(), "System.Int32");
  EXPECT_TRUE(player.Field("created").IsStatic());
  EXPECT_FALSE(player.Field("nothing"));
  EXPECT_TRUE(player.Property("Title").CanWrite());
  // Score has a getter alone. CanWrite lets callers find this out before a Set that would be
  // refused.
  EXPECT_FALSE(player.Property("Score").CanWrite());
  EXPECT_FALSE(player.Property("Nothing"));
}

TEST_F(ReflectionTest, MethodsByNameAndParameterCount) {
  const ScriptType player = Type("HotScript.Player");
  struct Case {
    const char* name;
    int count;
    bool found;
  };
  // Name and parameter count must both match: AddScore is found with 2 and not with 1.
  // Constructors go by the name .ctor, here the one that takes a starting score.
  const Case cases[] = {{"AddScore", 2, true}, {"AddScore", 1, false}, {"Heal", 1, true},
                        {"Describe", 0, true}, {".ctor", 1, true},     {"Missing", 0, false}};
  for (const Case& c : cases) {
    const script::ScriptMethod method = player.Method(c.name, c.count);
    EXPECT_EQ(static_cast<bool>(method), c.found) << c.name << "/" << c.count;
    if (c.found) {
      // Asked of found methods only, since a missing method has no parameters to count.
      EXPECT_EQ(method.ParameterCount(), c.count);
    }
  }
  // The lookup starts at Player but the handle remembers where the method is declared, which is
  // the type an instance is later checked against.
  EXPECT_EQ(player.Method("Heal", 1).DeclaringType().FullName(), "HotScript.BaseActor");
  EXPECT_FALSE(player.Method("AddScore", 2).IsStatic());
  EXPECT_TRUE(Type("HotScript.Program").Method("RunGame", 0).IsStatic());
}

TEST_F(ReflectionTest, InstancesWithAndWithoutConstructor) {
  const ScriptType player = Type("HotScript.Player");
  const ScriptRef built = player.New();
  // Allocates the object and leaves its fields zeroed, as no script code runs.
  const ScriptRef bare = player.New(/*runConstructor=*/false);
  // Spelling out the vector type makes 77 a constructor argument and not the flag that says
  // whether to run the constructor.
  const ScriptRef withScore = player.New(std::vector<ScriptValue>{int32_t{77}});
  ASSERT_TRUE(built && bare && withScore);
  // The three ways to build differ in score: 10 from the default constructor, 0 with none, and 77
  // from the argument.
  EXPECT_EQ(std::get<int32_t>(player.Field("score").Get(built)), 10);
  EXPECT_EQ(std::get<int32_t>(player.Field("score").Get(bare)), 0);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(player.Field("items").Get(bare)))
      << "field initialisers are part of the constructor";
  EXPECT_EQ(std::get<int32_t>(player.Field("score").Get(withScore)), 77);
  EXPECT_EQ(built.Type(), player);
  EXPECT_TRUE(Problems().empty());
}

TEST_F(ReflectionTest, TypesThatCannotBeMadeAreReported) {
  struct Case {
    const char* type;
    const char* reason;
  };
  // Each type is refused for its own reason, and the message must name that reason. The same empty
  // result comes back for all, so the log is the one place that explains it.
  const Case cases[] = {
      {"HotScript.NoDefaultConstructor", "has no parameterless constructor"},
      {"HotScript.IScored", "is an interface"},
      {"HotScript.Shape", "is abstract"},
      {"HotScript.Holder`1", "is an open generic type"},
      {"System.String", "strings and arrays"},
      {"System.Action", "a delegate is made from a method"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    engine::LogCapture log;
    const ScriptType type = Type(c.type);
    // The lookup has to succeed first; otherwise an unknown name would also give an empty result
    // and hide what New does.
    ASSERT_TRUE(type);
    EXPECT_FALSE(type.New());
    EXPECT_TRUE(log.Contains(c.reason));
  }
  engine::LogCapture log;
  // An object whose constructor threw is half built, so the caller gets an empty reference and not
  // that object.
  EXPECT_FALSE(Type("HotScript.ThrowingConstructor").New());
  EXPECT_TRUE(log.Contains("ctor failed")) << "the constructor's exception is logged";
  // Skipping the constructor lifts the need for a parameterless one.
  EXPECT_TRUE(Type("HotScript.NoDefaultConstructor").New(false)) << "no constructor needed";
  // Here the flag does not help: a delegate that points to no method could not be called.
  EXPECT_FALSE(Type("System.Action").New(false)) << "nor a delegate without its method";
}

TEST_F(ReflectionTest, FieldsAndPropertiesReadAndWrite) {
  const ScriptType player = Type("HotScript.Player");
  const ScriptRef p = player.New();
  EXPECT_TRUE(player.Field("score").Set(p, int32_t{5}));
  EXPECT_TRUE(player.Field("actorName").Set(p, script::TextValue("ann")));
  EXPECT_TRUE(player.Property("Title").Set(p, script::TextValue("captain")));
  // The property reads the field written above, so this shows that the write reached the object
  // itself.
  EXPECT_EQ(std::get<int32_t>(player.Property("Score").Get(p)), 5);
  EXPECT_EQ(std::get<std::u16string>(player.Field("actorName").Get(p)), u"ann");
  EXPECT_EQ(std::get<std::u16string>(player.Property("Title").Get(p)), u"captain");
  // A static field belongs to the type, so the instance is left empty for both the write and the
  // read.
  EXPECT_TRUE(player.Field("created").Set({}, int32_t{40}));
  EXPECT_EQ(std::get<int32_t>(player.Field("created").Get({})), 40);

  engine::LogCapture log;
  EXPECT_FALSE(player.Field("score").Set(p, script::TextValue("not a number")));
  // A 64-bit value is not cut down to fit: 1 << 40 would become 0 in 32 bits, so it is refused.
  EXPECT_FALSE(player.Field("score").Set(p, int64_t{1} << 40)) << "out of range";
  EXPECT_FALSE(player.Field("score").Set({}, int32_t{1})) << "instance field without instance";
  EXPECT_FALSE(player.Property("Score").Set(p, int32_t{1})) << "no setter";
  const script::ScriptField version = Type("HotScript.Program").Field("Version");
  // A constant is compiled into the scripts that use it and has no storage to write to. It can
  // still be read, as the next check shows.
  EXPECT_FALSE(version.Set({}, script::TextValue("changed"))) << "a constant";
  EXPECT_EQ(std::get<std::u16string>(version.Get({})), u"fixture 1");
  // Five refused writes since this capture began, one entry for each. A new refusal added above
  // must raise this number.
  EXPECT_EQ(log.Entries().size(), 5u);
  // The field keeps the 5 set at the start, so a refused write leaves the old value alone.
  EXPECT_EQ(std::get<int32_t>(player.Field("score").Get(p)), 5);
}

TEST_F(ReflectionTest, ValueTypesAndEnumsCrossByValue) {
  const ScriptType vec = Type("HotScript.Vec");
  // The struct comes back boxed behind a reference, which lets it be passed and called like an
  // object: 1.5 + 2.0 = 3.5.
  const ScriptRef v = vec.New({1.5f, 2.0f});
  ASSERT_TRUE(v);
  EXPECT_TRUE(vec.IsValueType());
  EXPECT_FLOAT_EQ(std::get<float>(domain_->Invoke(v, "Sum").value), 3.5f);
  const ScriptType player = Type("HotScript.Player");
  const ScriptRef p = player.New();
  EXPECT_TRUE(player.Field("position").Set(p, v));
  // Reading a struct field yields a boxed copy. Changing that copy would not change the player.
  const ScriptValue position = player.Field("position").Get(p);
  EXPECT_FLOAT_EQ(std::get<float>(vec.Field("y").Get(std::get<ScriptRef>(position))), 2.0f);
  // An enum member is read as its underlying number and not as an object.
  EXPECT_EQ(std::get<int32_t>(domain_->GetType("HotScript.Team").Field("Blue").Get({})), 2);
}

TEST_F(ReflectionTest, CloneIsShallow) {
  const ScriptType player = Type("HotScript.Player");
  const ScriptRef original = player.New();
  // The copy is a new object, but its fields are copied as they stand, so a field that holds a
  // reference points to the same target in both.
  const ScriptRef copy = original.Clone();
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy.SameObject(original));
  EXPECT_TRUE(player.Field("score").Set(copy, int32_t{99}));
  // Writing 99 to the copy leaves the original at 10, as a number is stored in the object itself.
  EXPECT_EQ(std::get<int32_t>(player.Field("score").Get(original)), 10);
  const auto items = std::get<ScriptRef>(player.Field("items").Get(original));
  const auto copiedItems = std::get<ScriptRef>(player.Field("items").Get(copy));
  EXPECT_TRUE(items.SameObject(copiedItems)) << "referenced objects are shared";
  // Cloning an empty reference gives an empty one.
  EXPECT_FALSE(ScriptRef().Clone());
}

}  // namespace
