#pragma once
// FontSpacing: the letter spacing of the text component on its object, line by line; centred and
// right-aligned lines are moved back so that they keep their alignment. The text's triangle
// stream is taken to hold six vertices per character, line feeds included.

#include "platform/uikit/BaseMeshEffect.h"

namespace HotScript {

class FontSpacing : public uikit::BaseMeshEffect {
 public:
  void ModifyMesh(uikit::VertexHelper& vh) override;

  // Extra advance per character in local units (negative pulls the characters together).
  float _textSpacing = -8;
};

}  // namespace HotScript
