// Four corrections, each reading the position afresh, since a nested check may already have moved it.
#include "KeepOnScreen.h"

#include <algorithm>

namespace qel {

// Screen top 0, height 768: a window at top −20 first moves to 0 here, then the bottom check below
// reads that new top.
void keepOnScreen(MovableWindow& window, const ScreenInfo& screen)
{
    const int screenLeft = screen.left();
    const int screenTop = screen.top();
    if (window.top() < screenTop) {
        window.moveTo(window.left(), screenTop);
    }
    if (window.left() < screenLeft) {
        window.moveTo(screenLeft, window.top());
    }
    if (window.top() + window.height() > screenTop + screen.height()) {
        // A window taller than the screen keeps its top on it: screen top 0, height 768 and a
        // window 900 tall give max(0, −132) = 0.
        const int top = std::max(screenTop, screenTop + screen.height() - window.height());
        // Moving to the same place would raise another Move and run the check again.
        if (top != window.top()) {
            window.moveTo(window.left(), top);
        }
    }
    if (window.left() + window.width() > screenLeft + screen.width()) {
        const int left = std::max(screenLeft, screenLeft + screen.width() - window.width());
        if (left != window.left()) {
            window.moveTo(left, window.top());
        }
    }
}

} // namespace qel
