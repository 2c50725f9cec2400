#pragma once
// ArTextAutoTypeSet: wraps the Arabic text of the text component on its object once, at start:
// through the scripts' own layout routine while playing, through Utils' fixed-height layout in an
// editor preview.

#include <string>

#include "platform/engine/Behaviour.h"

class ArTextAutoTypeSet : public engine::Behaviour {
 public:
  static constexpr const char* kScriptType = "HotScript.Utils";
  static constexpr const char* kScriptMethod = "AutoTypeSetTextComponentFixedWidthOnlyAr";

  // Lays out the component's text; a missing text component is logged.
  void TypeSet();

  std::u16string text;                // not read
  bool autoTypeSet = false;           // not read
  bool transfromNumber = false;       // Arabic-Indic digits
  bool useEditorModeTypeSet = false;  // no layout at start

 protected:
  void Start() override;
};
