#pragma once
// Image: a plain coloured graphic (panel backgrounds).

#include "platform/uikit/Graphic.h"

namespace uikit {

class Image : public Graphic {};

}  // namespace uikit
