/*
 * Resolves an instance id to its text component afresh on each call, so no component pointer is
 * kept between script calls. Wrap hands the id out; the getters and setters take it back and go
 * through Find, whose null result they turn into an empty string, zero or no action.
 */
#include "ui/rtl_text/TextBindings.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

script::ScriptValue TextBindings::Wrap(const script::ScriptDomain& domain,
                                       const uikit::Text& text) {
  // The id passed is that of the scene object, not of the text component, because Find compares it
  // with object ids.
  auto result = domain.Invoke(kWrapperType, "FromObjectId", {text.gameObject()->InstanceId()});
  return result.Ok() ? result.value : script::ScriptValue{};
}

uikit::Text* TextBindings::Find(int64_t id) {
  if (!engine::Engine::Exists()) return nullptr;
  for (const auto& object : engine::Engine::Current().objects()) {
    // The first live match ends the linear search, even if that object has no text component.
    if (object->IsAlive() && object->InstanceId() == id)
      return object->GetComponent<uikit::Text>().get();
  }
  return nullptr;
}

std::u16string TextBindings::GetText(int64_t id) {
  uikit::Text* text = Find(id);
  return text ? text->text() : std::u16string();
}

void TextBindings::SetText(int64_t id, std::u16string value) {
  if (uikit::Text* text = Find(id)) text->SetText(std::move(value));
}

int32_t TextBindings::FontSize(int64_t id) {
  uikit::Text* text = Find(id);
  return text ? text->fontSize() : 0;
}

float TextBindings::PreferredWidth(int64_t id) {
  uikit::Text* text = Find(id);
  return text ? text->preferredWidth() : 0;
}

// Zero also stands for an id that finds no text, so it is not proof of a measured height.
float TextBindings::PreferredHeight(int64_t id) {
  uikit::Text* text = Find(id);
  return text ? text->preferredHeight() : 0;
}

float TextBindings::RectWidth(int64_t id) {
  uikit::Text* text = Find(id);
  return text ? text->rectSize().x : 0;
}

float TextBindings::RectHeight(int64_t id) {
  uikit::Text* text = Find(id);
  return text ? text->rectSize().y : 0;
}

// Writes the transform's sizeDelta.y, whereas RectHeight reads rectSize().y.
void TextBindings::SetRectHeight(int64_t id, float height) {
  if (uikit::Text* text = Find(id)) text->transform()->sizeDelta.y = height;
}
