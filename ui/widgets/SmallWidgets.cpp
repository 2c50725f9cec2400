#include "ui/widgets/SmallWidgets.h"

#include "platform/engine/Scene.h"

void DontDestroyObject::Awake() {
  engine::DontDestroyOnLoad(gameObject());
}

void ExtensionText::ChangeAlpha(uikit::Text& text, float alpha) {
  uikit::Color color = text.color();
  color.a = alpha;
  text.SetColor(color);
}
