/*
 * Checks how two mesh effects, letter spacing and an outline, change the vertices a graphic writes
 * into a VertexHelper. A test builds a scene object with a graphic, adds the effect as a further
 * component, calls Rebuild and reads the resulting vertices. The expected numbers use two ways of
 * counting: laid-out quads of four vertices, and a stream of six vertices per quad (two
 * triangles), in which line ranges and the outline are counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/uikit/Text.h"
#include "platform/uikit/VertexHelper.h"
#include "tests/support/EngineFixture.h"
#include "ui/widgets/FontSpacing.h"
#include "ui/widgets/Line.h"
#include "ui/widgets/OutLineTest.h"

namespace {

using uikit::TextAnchor;
using uikit::UIVertex;

UIVertex Corner(float x, float y) {
  UIVertex vertex;
  vertex.position = {x, y, 0};
  return vertex;
}

// A graphic that is not a text: one quad.
class Square : public uikit::Graphic {
 protected:
  void OnPopulateMesh(uikit::VertexHelper& vh) override {
    // The order is top left, top right, bottom right, bottom left. The tests below depend on it:
    // vertex 0 is (0, 1) and vertex 1 is (1, 1).
    UIVertex quad[4] = {Corner(0, 1), Corner(1, 1), Corner(1, 0), Corner(0, 0)};
    vh.AddUIVertexQuad(quad);
  }
};

class TextMeshEffectsTest : public testsupport::EngineFixture {
 protected:
  // Glyphs 10 wide in a box 100 wide.
  engine::Ref<uikit::Text> MakeText(std::u16string content, TextAnchor anchor) {
    auto object = engine::SceneObject::Create("label");
    object->transform()->sizeDelta = {100, 40};
    auto text = object->AddComponent<uikit::Text>();
    text->SetFont(std::make_shared<uikit::FixedMetricsFont>());
    uikit::TextSettings settings;
    settings.fontSize = 10;
    settings.alignment = anchor;
    text->SetSettings(settings);
    text->SetText(std::move(content));
    return text;
  }

  // The x shift of each character's quad (its first vertex) made by letter spacing of -8.
  std::vector<float> Shifts(const std::u16string& content, TextAnchor anchor) {
    auto text = MakeText(content, anchor);
    uikit::VertexHelper plain, spaced;
    // The plain mesh has to be built before the component is added, since the effect changes later
    // rebuilds of the same text. The difference of the two meshes is then the effect alone.
    text->Rebuild(plain);
    text->gameObject()->AddComponent<HotScript::FontSpacing>();
    text->Rebuild(spaced);
    std::vector<float> shifts;
    for (int q = 0; q < plain.currentVertCount() / 4; ++q) {
      shifts.push_back(spaced.vertices()[4 * q].position.x - plain.vertices()[4 * q].position.x);
      for (int corner = 1; corner < 4; ++corner) {
        // A glyph must move as a whole; a corner with another shift would mean that it was
        // stretched.
        EXPECT_FLOAT_EQ(spaced.vertices()[4 * q + corner].position.x -
                            plain.vertices()[4 * q + corner].position.x,
                        shifts.back())
            << "quad " << q << " corner " << corner;
      }
    }
    return shifts;
  }
};

TEST_F(TextMeshEffectsTest, LetterSpacingKeepsTheLinesAlignment) {
  struct Case {
    TextAnchor anchor;
    std::vector<float> shifts;
  };
  // Spacing of -8 pushes three characters by 0, -8 and -16, so the end of the line moves by -16.
  // Left alignment keeps that, centre takes back half of it (-8), right takes back all of it.
  const Case cases[] = {
      {TextAnchor::UpperLeft, {0, -8, -16}},
      {TextAnchor::MiddleCenter, {8, 0, -8}},  // back by half of the last vertex's shift
      {TextAnchor::LowerRight, {16, 8, 0}},    // the last vertex stays where it was
  };
  for (const Case& c : cases)
    EXPECT_EQ(Shifts(u"abc", c.anchor), c.shifts);
}

// The line feed has a quad of its own, hence five shifts for four letters. The shift starts again
// from 0 at c.
TEST_F(TextMeshEffectsTest, EachLineIsSpacedFromItsOwnStart) {
  // Line 0 covers stream 0..17 (a, b and the line feed), line 1 covers 18..29.
  EXPECT_EQ(Shifts(u"ab\ncd", TextAnchor::UpperLeft), (std::vector<float>{0, -8, -16, 0, -8}));
  // The arguments are the first stream index and the number of characters: 2 x 6 = 12 vertices, so
  // the last index is 18 + 12 - 1 = 29.
  const HotScript::Line line(18, 2);
  EXPECT_EQ(line.StartVertexIndex(), 18);
  EXPECT_EQ(line.EndVertexIndex(), 29);
  EXPECT_EQ(line.VertexCount(), 12);
}

TEST_F(TextMeshEffectsTest, LetterSpacingWithoutTextOnlyLogs) {
  auto object = engine::SceneObject::Create("square");
  auto square = object->AddComponent<Square>();
  object->AddComponent<HotScript::FontSpacing>();
  uikit::VertexHelper vh;
  square->Rebuild(vh);
  EXPECT_TRUE(log.Contains("Missing Text component"));
  EXPECT_EQ(vh.vertices()[1].position.x, 1);
}

TEST_F(TextMeshEffectsTest, LetterSpacingSkipsStreamIndexesBeyondTheMesh) {
  // A text whose mesh was cut (the box holds one line of two): only the laid-out quads move.
  auto text = MakeText(u"ab\ncd", TextAnchor::UpperLeft);
  // MakeText gave the box a height of 40. The smaller height must be set before Rebuild lays the
  // text out.
  text->transform()->sizeDelta = {100, 10};
  text->gameObject()->AddComponent<HotScript::FontSpacing>();
  uikit::VertexHelper vh;
  text->Rebuild(vh);
  EXPECT_EQ(vh.currentVertCount(), 12);
}

TEST_F(TextMeshEffectsTest, OutlineDrawsEightShiftedCopiesBelowTheSource) {
  auto object = engine::SceneObject::Create("square");
  auto square = object->AddComponent<Square>();
  auto outline = object->AddComponent<OutLineTest>();
  // An alpha of 0.5 is 127.5 of 255 and is expected to round up to 128 in the copies.
  outline->effectColor = {0, 0, 1, 0.5f};
  outline->effectDistance = {2, 3};
  uikit::VertexHelper vh;
  square->Rebuild(vh);
  const auto& v = vh.vertices();
  ASSERT_EQ(v.size(), 54u);  // 9 x the six stream vertices
  // x runs over -2, 0, 2 and within it y over -3, 0, 3, leaving out (0, 0). The copies are
  // expected in exactly this order.
  const float offsets[8][2] = {{-2, -3}, {-2, 0}, {-2, 3}, {0, -3},
                               {0, 3},   {2, -3}, {2, 0},  {2, 3}};
  for (int round = 0; round < 8; ++round) {
    // Stream vertex 0 is the quad's corner (0, 1).
    EXPECT_FLOAT_EQ(v[6 * round].position.x, offsets[round][0]) << round;
    EXPECT_FLOAT_EQ(v[6 * round].position.y, 1 + offsets[round][1]) << round;
    EXPECT_EQ(v[6 * round].color, (uikit::Color32{0, 0, 255, 128})) << round;
  }
  // The source comes last, at 8 x 6 = 48, unmoved and in its own colour, so it is drawn over the
  // copies.
  EXPECT_EQ(v[48].position.x, 0);
  EXPECT_EQ(v[48].position.y, 1);
  EXPECT_EQ(v[48].color, uikit::Color32{});
  EXPECT_EQ(vh.currentIndexCount(), 54);

  outline->SetEnabled(false);
  // Rebuilding into the same helper replaces its content: the plain quad's 4 vertices are not
  // added to the 54.
  square->Rebuild(vh);
  EXPECT_EQ(vh.currentVertCount(), 4);
}

}  // namespace
