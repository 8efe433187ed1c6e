// Four corrections, each reading the position afresh, since a nested check may already have moved it.
#include "KeepOnScreen.h"

#include <algorithm>

namespace qel {

void KeepOnScreen(MovableWindow& window, const ScreenInfo& screen)
{
    if (window.top() < 0) {
        window.moveTo(window.left(), 0);
    }
    if (window.left() < 0) {
        window.moveTo(0, window.top());
    }
    if (window.top() + window.height() > screen.height()) {
        const int top = std::max(0, screen.height() - window.height());
        if (top != window.top()) {
            window.moveTo(window.left(), top);
        }
    }
    if (window.left() + window.width() > screen.width()) {
        const int left = std::max(0, screen.width() - window.width());
        if (left != window.left()) {
            window.moveTo(left, window.top());
        }
    }
}

} // namespace qel
