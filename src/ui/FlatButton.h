// A flat panel used as a button: the title bar's five and "Load Now". It shows a lowered inner
// bevel while the pointer is over it, and acts on a release over it, whichever mouse button.
#pragma once

#include "Panel.h"

namespace qel {

class FlatButton final : public Panel {
public:
    using Panel::Panel;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace qel
