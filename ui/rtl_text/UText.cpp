#include "ui/rtl_text/UText.h"

#include "platform/engine/SceneObject.h"
#include "platform/uikit/Text.h"
#include "ui/rtl_text/ArabicFixer.h"

void UText::Awake() {
  if (auto text = gameObject()->GetComponentInChildren<uikit::Text>())
    text->SetText(Zumrin::ArabicFixer::Fix(text->text()));
  engine::DestroyImmediate(engine::Ref<engine::EngineObject>(this));
}
