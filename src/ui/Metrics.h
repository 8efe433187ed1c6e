// Font sizes are given in points at 96 pixels per inch, as the layout was drawn.
#pragma once

namespace qel {

// Character height in pixels for a size in points, rounded like the layout's own conversion.
constexpr int pointsToPixels(int points)
{
    const int scaled = points * 96;
    return scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
}

} // namespace qel
