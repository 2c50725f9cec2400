#pragma once
// The small helpers bound for scripts (framework/helpers.bindings).

#include "framework/LogManager.h"
#include "framework/Macro.h"
#include "framework/Utils.h"
