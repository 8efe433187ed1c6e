// The browser overlay's dialog: its switch, the page's address to copy into OBS, a new address, and
// what went wrong, if anything.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace qel {

class OverlayDialog final : public QDialog {
public:
    struct Actions {
        std::function<void(bool)> setEnabled; // the switch
        std::function<void()> newAddress;     // a new token: the old address stops working
        std::function<QString()> address;     // the page's address now
        std::function<QString()> problem;     // why the overlay is not served, or empty
        std::function<bool()> enabled;
    };

    OverlayDialog(Actions actions, QWidget* parent);

    // Shows the switch, the address and the problem as they are now.
    void showCurrent();

    QCheckBox* enabledBox() const { return m_enabled; }
    QLineEdit* addressField() const { return m_address; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* newAddressButton() const { return m_newAddress; }
    QLabel* problemLabel() const { return m_problem; }

private:
    Actions m_actions;
    QCheckBox* m_enabled = nullptr;
    QLineEdit* m_address = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_newAddress = nullptr;
    QLabel* m_problem = nullptr;
};

} // namespace qel
