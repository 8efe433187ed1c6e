// Substitutions apply only when the named face is not installed.
#include "FontFallbacks.h"

#include <QFont>
#include <QStringList>

namespace qel {

void installFontFallbacks()
{
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans Condensed"),
                                                          QStringLiteral("Liberation Sans Narrow"),
                                                          QStringLiteral("Nimbus Sans Narrow")});
}

} // namespace qel
