// The installed font families, for the options dialog's font box.
#pragma once

#include <QStringList>

namespace qel {

class FontList {
public:
    virtual ~FontList() = default;

    // Every installed family, as the platform names them; may repeat a name or add a foundry.
    virtual QStringList families() const = 0;
    // The platform's default user-interface face.
    virtual QString defaultFace() const = 0;
};

class QtFontList final : public FontList {
public:
    QStringList families() const override;
    QString defaultFace() const override;
};

// The font box's entry that stands for the platform's default face.
inline const QString kDefaultFaceEntry = QStringLiteral("Default");

// "Default" and each family once, "Family [Foundry]" counted as "Family", sorted without regard
// to case.
QStringList fontBoxEntries(const QStringList& families);

} // namespace qel
