// Turns a stored colour value into something Qt can paint.
#pragma once

#include "Color.h"

#include <QColor>

namespace qel {

// RGB values map directly; system colour codes take the classic desktop scheme's values; clNone and
// clDefault, which have no colour of their own, fall back to the given one.
QColor toQColor(Color color, QColor fallback = QColor(Qt::black));

// System colour codes used by the windows.
inline constexpr Color kClInactiveCaptionText = static_cast<Color>(0xFF000013);
inline constexpr Color kClNone = 0x1FFFFFFF;
inline constexpr Color kClDefault = 0x20000000;

} // namespace qel
