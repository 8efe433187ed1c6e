// Qt tells a family found at two foundries apart by "[Foundry]"; the font box names faces only.
#include "FontList.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>

namespace qel {

// Only a trailing bracketed part after a space is dropped, and not when " [" starts the name:
// "Sans [Foundry]" becomes "Sans", while "[X]" stays whole.
QStringList QtFontList::families() const
{
    return QFontDatabase::families();
}

QString QtFontList::defaultFace() const
{
    return QGuiApplication::font().family();
}

QStringList fontBoxEntries(const QStringList& families)
{
    QStringList entries{kDefaultFaceEntry};
    for (const QString& family : families) {
        QString name = family;
        if (name.endsWith(u']')) {
            const qsizetype open = name.lastIndexOf(QStringLiteral(" ["));
            if (open > 0) {
                name.truncate(open);
            }
        }
        entries.append(name);
    }
    // Names equal under case-insensitive order fall back to exact order, so identical names end up
    // adjacent and std::unique keeps one of each; "Sans" and "sans" both stay, and a family named
    // exactly "Default" merges with the default entry.
    std::sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

} // namespace qel
