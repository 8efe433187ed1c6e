// Font sizes are given in points at 96 pixels per inch, as the layout was drawn.
#pragma once

#include <QFont>

namespace qel {

// Character height in pixels for a size in points, rounded like the layout's own conversion.
constexpr int pointsToPixels(int points)
{
    const int scaled = points * 96;
    return scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
}

// Tahoma, the face of the title bar and the read-out, at a character height in pixels; where it
// is not installed, the substitutes set at start-up stand in.
inline QFont tahomaFont(int pixels)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    return font;
}

} // namespace qel
