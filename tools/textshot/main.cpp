// textshot: draws a text component as the text generator lays it out into a PNG, so that a layout
// can be looked at. With --arabic the text is first shaped and wrapped to the box the way the
// shell's text components do it.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "framework/Utils.h"
#include "platform/device/TextEncoding.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/uikit/Text.h"
#include "tools/textshot/TextShot.h"

// Returns 2 for an unknown alignment or font, 1 when the PNG cannot be written and 0 on success;
// parse errors and --help leave with CLI11's own code.
int main(int argc, char** argv) {
  CLI::App app{"Draws a text component as the text generator lays it out into a PNG."};
  std::string text, out, font = "DejaVuSans", align = "upper-left";
  float width = 300, height = 200;
  int fontSize = 24;
  bool arabic = false, overflow = false;
  app.add_option("--text", text, "the text, UTF-8")->required();
  app.add_option("--out", out, "the PNG to write")->required();
  app.add_option("--width", width, "box width");
  app.add_option("--height", height, "box height");
  app.add_option("--font-size", fontSize, "font size in pixels");
  app.add_option("--font", font, "installed font name");
  app.add_option("--align", align, "upper|middle|lower-left|center|right");
  app.add_flag("--arabic", arabic, "shape and wrap the text first");
  app.add_flag("--overflow", overflow, "let lines run past the box instead of wrapping");
  // The macro returns from main on a parse error or --help, so nothing below runs with half-read
  // options.
  CLI11_PARSE(app, argc, argv);

  static const std::map<std::string, uikit::TextAnchor> kAnchors = {
      {"upper-left", uikit::TextAnchor::UpperLeft},
      {"upper-center", uikit::TextAnchor::UpperCenter},
      {"upper-right", uikit::TextAnchor::UpperRight},
      {"middle-left", uikit::TextAnchor::MiddleLeft},
      {"middle-center", uikit::TextAnchor::MiddleCenter},
      {"middle-right", uikit::TextAnchor::MiddleRight},
      {"lower-left", uikit::TextAnchor::LowerLeft},
      {"lower-center", uikit::TextAnchor::LowerCenter},
      {"lower-right", uikit::TextAnchor::LowerRight},
  };
  // Names must match exactly: "center" alone or "Upper-Left" is refused, before the engine is set
  // up.
  auto anchor = kAnchors.find(align);
  if (anchor == kAnchors.end()) {
    std::fprintf(stderr, "textshot: unknown alignment %s\n", align.c_str());
    return 2;
  }

  // Declared before the scene object, so it is destroyed after it.
  engine::Engine engine{std::make_unique<engine::VirtualClock>()};
  auto object = engine::SceneObject::Create("textshot");
  object->transform()->sizeDelta = {width, height};
  auto label = object->AddComponent<uikit::Text>();
  uikit::TextSettings settings;
  settings.font = font;
  settings.fontSize = fontSize;
  settings.alignment = anchor->second;
  if (overflow) settings.horizontalOverflow = uikit::HorizontalWrapMode::Overflow;
  label->SetSettings(settings);
  // Asked after SetSettings, which passes the font name on. Render skips the glyphs when there is
  // no font and would give a picture of bare bands, so the run stops here instead.
  if (!label->font()) {
    std::fprintf(stderr, "textshot: no font %s\n", font.c_str());
    return 2;
  }
  // The label and the layout routine take UTF-16, so character indices count code units, not UTF-8
  // bytes.
  const std::u16string content = engine::Utf8ToUtf16(text);
  label->SetText(content);
  if (arabic) {
    // Works from the unshaped `content`. The last argument is the switch that ArTextAutoTypeSet
    // fills from transfromNumber; false asks for no Arabic-Indic digits.
    Utils::AutoTypeSetTextComponentFixedHeightOnlyAr(*label, content, false);
    object->transform()->sizeDelta.y = height;  // the box stays as asked
  }

  const base::Done written = textshot::WritePng(textshot::Render(*label), out);
  if (!written) {
    std::fprintf(stderr, "textshot: %s\n", written.error().c_str());
    return 1;
  }
  // The counts come from the generator, so with --arabic they describe the shaped and wrapped text
  // rather than the input.
  std::printf("%s: %d lines, %d code units\n", out.c_str(),
              label->cachedTextGenerator().lineCount(),
              label->cachedTextGenerator().characterCount());
  return 0;
}
