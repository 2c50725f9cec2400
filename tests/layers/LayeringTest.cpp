#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/storage/TempFolder.h"
#include "tools/layercheck/LayerTable.h"

namespace {

using testing_support::TempFolder;

constexpr const char* kTable = R"(
platform/base:
platform/device: platform/base   # a comment
framework:       platform/device
app:             framework
tests:           *
)";

void WriteSource(const TempFolder& root, const std::string& path, const std::string& text) {
  std::filesystem::path file = root.File(path);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

layercheck::LayerTable Table(const std::string& text) {
  base::Outcome<layercheck::LayerTable> table = layercheck::LayerTable::Parse(text);
  EXPECT_TRUE(table) << table.error();
  return std::move(table).value();
}

// A small tree whose edges all point down.
void WriteSoundTree(const TempFolder& root) {
  WriteSource(root, "platform/base/Log.h", "#pragma once\n#include <string>\n");
  WriteSource(root, "platform/device/Debug.h", "#include \"platform/base/Log.h\"\n");
  WriteSource(root, "framework/Loom.cpp",
              "#include \"framework/Loom.h\"\n#include \"platform/base/Log.h\"\n"
              "#include \"generated/Table.h\"\n");
  WriteSource(root, "app/main.cpp", "  #  include \"framework/Loom.h\"\n");
  WriteSource(root, "tests/AnyTest.cpp", "#include \"app/main.h\"\n");
  WriteSource(root, "build/framework/Stale.cpp", "#include \"app/main.h\"\n");
}

TEST(Layering, TheTreeOfTheShellHasNoUpwardInclude) {
  std::ifstream file(LAYER_TABLE);
  std::stringstream text;
  text << file.rdbuf();
  std::vector<std::string> problems = layercheck::CheckTree(SOURCE_ROOT, Table(text.str()));
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST(Layering, DownwardAndTransitiveEdgesPass) {
  TempFolder root;
  WriteSoundTree(root);
  EXPECT_EQ(layercheck::CheckTree(root.path(), Table(kTable)), std::vector<std::string>{});
}

TEST(Layering, AnUpwardIncludeFailsNamingTheFileAndTheEdge) {
  TempFolder root;
  WriteSoundTree(root);
  WriteSource(root, "platform/device/Application.cpp",
              "#include \"platform/device/Debug.h\"\n#include \"framework/Loom.h\"\n");
  WriteSource(root, "scripts/Helper.h", "\n");
  EXPECT_EQ(layercheck::CheckTree(root.path(), Table(kTable)),
            (std::vector<std::string>{
                "platform/device/Application.cpp:2 includes framework/Loom.h: platform/device may "
                "not include framework",
                "scripts/Helper.h is in no folder of the layer table"}));
}

TEST(Layering, BrokenTablesAreRefusedWithTheirLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"a: b\n", "layer table: a names b, which has no line"},
      {"a:\nno colon here\n", "layer table line 2 is not \"folder: ...\""},
      {"a:\na:\n", "layer table line 2 repeats a"},
  };
  for (const auto& [text, error] : cases) {
    base::Outcome<layercheck::LayerTable> table = layercheck::LayerTable::Parse(text);
    EXPECT_FALSE(table) << text;
    EXPECT_EQ(table.error(), error);
  }
}

}  // namespace
