#pragma once
// The notch test shared by the safe-area helpers: on a screen whose safe area is shorter than the
// screen, the top of the interface moves down by 60 reference pixels, converted by a factor from
// the screen's aspect and the reference resolution of the nearest canvas scaler.

#include <optional>

#include "platform/device/Geometry.h"
#include "platform/engine/Component.h"

inline constexpr float kNotchReferencePixels = 60;

// q / ((Ry - 60) / Rx) with q = height / width in integer division, in single precision.
float SafeAreaFactor(int screenWidth, int screenHeight, engine::Vector2 referenceResolution);

// How far the top moves down for `component`: 60 / factor, from the screen facts and the canvas
// scaler on the component's object or its nearest ancestor. None when the safe area is as tall as
// the screen, or when the offset has no finite value (a zero factor on a screen wider than tall,
// a zero-sized screen). Without a canvas scaler above the component the error is logged; none.
std::optional<float> NotchOffset(const engine::Component& component);
