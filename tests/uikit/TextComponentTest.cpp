#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/uikit/Shadow.h"
#include "platform/uikit/Text.h"
#include "platform/uikit/VertexHelper.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::SceneObject;

class TextComponentTest : public testsupport::EngineFixture {
 protected:
  engine::Ref<uikit::Text> MakeText(std::u16string content, engine::Vector2 size) {
    auto object = SceneObject::Create("label");
    object->transform()->sizeDelta = size;
    auto text = object->AddComponent<uikit::Text>();
    text->SetFont(std::make_shared<uikit::FixedMetricsFont>());
    uikit::TextSettings settings;
    settings.fontSize = 10;
    text->SetSettings(settings);
    text->SetText(std::move(content));
    return text;
  }
};

TEST_F(TextComponentTest, PreferredSizesAreInLocalUnits) {
  auto text = MakeText(u"aa bb cc", {25, 100});
  EXPECT_FLOAT_EQ(text->preferredWidth(), 80);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 30);  // wrapped at the rectangle's width
  text->SetPixelsPerUnit(2);                     // the box is 50 layout units wide, the text 80
  EXPECT_FLOAT_EQ(text->preferredWidth(), 40);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 10);
  text->SetPixelsPerUnit(0);  // ignored
  EXPECT_FLOAT_EQ(text->pixelsPerUnit(), 2);
}

TEST_F(TextComponentTest, FontFollowsTheSettingsUnlessOneIsSet) {
  auto text = MakeText(u"a", {10, 10});
  text->SetFont(nullptr);
  EXPECT_EQ(text->font(), uikit::Font::Load("DejaVuSans"));
  uikit::TextSettings settings = text->settings();
  settings.font = "";
  text->SetSettings(settings);
  EXPECT_FALSE(text->font());
  EXPECT_EQ(text->preferredWidth(), 0);
  EXPECT_EQ(text->cachedTextGenerator().characterCount(), 0);
}

TEST_F(TextComponentTest, RebuildMakesAQuadPerCodeUnitAndRunsTheActiveEffects) {
  auto text = MakeText(u"abc", {100, 20});
  uikit::VertexHelper vh;
  text->Rebuild(vh);
  EXPECT_EQ(vh.currentVertCount(), 12);
  EXPECT_EQ(vh.currentIndexCount(), 18);
  std::vector<uikit::UIVertex> stream;
  vh.GetUIVertexStream(stream);
  ASSERT_EQ(stream.size(), 18u);
  EXPECT_EQ(stream[3], vh.vertices()[2]);  // second triangle: 2, 3, 0
  EXPECT_EQ(stream[5], vh.vertices()[0]);

  auto shadow = text->gameObject()->AddComponent<uikit::Shadow>();
  shadow->effectColor = {1, 0, 0, 1};
  text->Rebuild(vh);
  ASSERT_EQ(vh.currentVertCount(), 36);  // the shadow's copy, then the text
  EXPECT_FLOAT_EQ(vh.vertices()[0].position.x, stream[0].position.x + 1);
  EXPECT_FLOAT_EQ(vh.vertices()[0].position.y, stream[0].position.y - 1);
  EXPECT_EQ(vh.vertices()[0].color, (uikit::Color32{255, 0, 0, 255}));
  EXPECT_EQ(vh.vertices()[18], stream[0]);

  shadow->SetEnabled(false);
  text->Rebuild(vh);
  EXPECT_EQ(vh.currentVertCount(), 12);
}

TEST_F(TextComponentTest, VertexHelperIgnoresIndexesOutsideItsVertices) {
  uikit::VertexHelper vh;
  vh.AddVert({});
  vh.AddTriangle(0, 0, 1);
  EXPECT_EQ(vh.currentIndexCount(), 0);
  uikit::UIVertex vertex{{5, 5, 0}, {}, {}};
  vh.SetUIVertex(vertex, 3);
  vh.PopulateUIVertex(vertex, -1);
  EXPECT_FLOAT_EQ(vertex.position.x, 5);
  EXPECT_EQ(vh.vertices()[0].position.x, 0);
}

}  // namespace
