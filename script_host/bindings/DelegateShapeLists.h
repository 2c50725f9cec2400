#pragma once
// The callback shapes the scripts may hand to native code, in registration order: the list of the
// function-shape step (40 rows, 2 of them method shapes) and of the method-shape step (51 rows, 1
// of them a function shape). Repeats are part of the lists.

#include <vector>

#include "platform/script/DelegateShape.h"

namespace Vexa::Helper {

const std::vector<script::DelegateShape>& FunctionDelegateShapes();
const std::vector<script::DelegateShape>& MethodDelegateShapes();

}  // namespace Vexa::Helper
