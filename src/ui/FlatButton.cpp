// The bevel first, then whatever the owner hooked to the pointer's coming and going.
#include "FlatButton.h"

namespace qel {

void FlatButton::enterEvent(QEnterEvent* event)
{
    setLowered(true);
    Panel::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent* event)
{
    setLowered(false);
    Panel::leaveEvent(event);
}

} // namespace qel
