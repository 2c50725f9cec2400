/*
 * Checks pictures of laid-out text by looking for glyph ink in PNG files, without a reference
 * picture. One test renders a Text component in this process, the other runs the textshot program
 * through the shell. Both read the file back with ReadPng and count dark pixels with InkInRows.
 * The files live in a temporary folder that is created before a test and deleted after it.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/Utils.h"
#include "platform/device/TextEncoding.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/uikit/Text.h"
#include "tests/support/EngineFixture.h"
#include "tools/textshot/TextShot.h"

namespace {

namespace fs = std::filesystem;

// "السلام عليكم 2026 Zumrin" and more: Arabic words, digits and Latin.
const char* kArabic =
    "\xd8\xa7\xd9\x84\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xb9\xd9\x84\xd9\x8a\xd9\x83\xd9\x85 "
    "2026 "
    "Zumrin \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 \xd8\xa8\xd9\x83\xd9\x85 \xd9\x81\xd9\x8a "
    "\xd8\xa7\xd9\x84\xd9\x84\xd8\xb9\xd8\xa8\xd8\xa9";

// Decodes an RGB file into rows without padding, three bytes a pixel. A file that cannot be opened
// or decoded gives a default-constructed Image, not an exception.
textshot::Image ReadPng(const std::string& path) {
  textshot::Image image;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return image;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports a decoding error by jumping back to here. The read structures are freed by
  // hand, the file is closed by its unique_ptr.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_RGB);
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  for (int y = 0; y < image.height; ++y)
    png_read_row(png, image.rgb.data() + static_cast<size_t>(y) * image.width * 3, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

// Dark pixels (glyph ink) in rows [top, bottom).
int InkInRows(const textshot::Image& image, int top, int bottom) {
  // The red byte alone decides whether a pixel is ink. Rows outside the picture are clipped, so a
  // band that runs over an edge counts just the rows that exist.
  int ink = 0;
  for (int y = std::max(0, top); y < std::min(bottom, image.height); ++y)
    for (int x = 0; x < image.width; ++x)
      ink += image.rgb[(static_cast<size_t>(y) * image.width + x) * 3] < 100;
  return ink;
}

class TextShotTest : public testsupport::EngineFixture {
 protected:
  // The process id keeps test programs that run side by side from deleting each other's pictures.
  fs::path folder = fs::temp_directory_path() / ("textshot-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }
};

TEST_F(TextShotTest, WrappedArabicComponentIsDrawnLineByLine) {
  auto object = engine::SceneObject::Create("label");
  object->transform()->sizeDelta = {260, 160};
  auto text = object->AddComponent<uikit::Text>();
  uikit::TextSettings settings;
  settings.fontSize = 28;
  settings.alignment = uikit::TextAnchor::UpperRight;
  text->SetSettings(settings);
  Utils::AutoTypeSetTextComponentFixedHeightOnlyAr(*text, engine::Utf8ToUtf16(kArabic), false);
  // Sets the height to 160 again, whatever the typesetting left there: the expected picture size
  // and the half height of 80 below depend on it.
  object->transform()->sizeDelta.y = 160;
  const auto& generator = text->cachedTextGenerator();
  ASSERT_GE(generator.lineCount(), 3);

  const std::string path = (folder / "arabic.png").string();
  ASSERT_TRUE(textshot::WritePng(textshot::Render(*text), path));
  // TearDown deletes the folder, so this variable names a place where the picture is kept for
  // viewing.
  if (const char* keep = std::getenv("TEXTSHOT_KEEP"))
    fs::copy_file(path, keep, fs::copy_options::overwrite_existing);
  const textshot::Image image = ReadPng(path);
  ASSERT_EQ(image.width, 260 + 2 * textshot::kMargin);
  ASSERT_EQ(image.height, 160 + 2 * textshot::kMargin);
  // Each laid-out line has ink in its band; below the last line there is none.
  const int top = textshot::kMargin;
  for (const auto& line : generator.lines()) {
    // topY counts upwards from the middle of the box, picture rows count downwards. A line with
    // topY 80 starts at row kMargin, one with topY 50 starts 30 rows lower.
    const int bandTop = top + static_cast<int>(80 - line.topY);
    EXPECT_GT(InkInRows(image, bandTop, bandTop + static_cast<int>(line.height)), 30);
  }
  const auto& last = generator.lines().back();
  // The empty zone starts 2 rows below the last line and ends 2 rows above the bottom of the box.
  const int belowLast = top + static_cast<int>(80 - last.topY + last.height) + 2;
  EXPECT_EQ(InkInRows(image, belowLast, top + 158), 0);
}

TEST_F(TextShotTest, ToolWritesAPictureAndRefusesBadInput) {
  const std::string path = (folder / "tool.png").string();
  // The single quotes make the shell pass the text, spaces included, as one argument.
  const std::string command = std::string(TEXTSHOT_BINARY) + " --arabic --text '" + kArabic +
                              "' --width 200 --height 150 --out " + path + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const textshot::Image image = ReadPng(path);
  EXPECT_EQ(image.width, 200 + 2 * textshot::kMargin);
  EXPECT_GT(InkInRows(image, 0, image.height), 100);
  for (const char* bad : {" --font NoSuchFont", " --align sideways", " --width -5 --font-size 0"}) {
    const std::string run = std::string(TEXTSHOT_BINARY) + " --text abc --out " +
                            (folder / "bad.png").string() + bad + " > /dev/null 2>&1";
    const int status = std::system(run.c_str());
    // The three cases share one loop, so the option's name picks out the one that must succeed.
    if (std::string(bad).find("width") != std::string::npos) {
      EXPECT_EQ(status, 0);  // an empty box is drawn empty, not refused
    } else {
      EXPECT_NE(status, 0) << bad;
    }
  }
}

}  // namespace
