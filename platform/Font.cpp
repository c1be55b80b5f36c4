#include "platform/Font.h"

#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace {

// The fonts the window was laid out for, each with the installed font that
// stands in for it (see InstallFontSubstitutes).
struct TSubstitute {
    QLatin1String Designed;
    QLatin1String Installed;
};
constexpr TSubstitute kSubstitutes[] = {
    {QLatin1String("MS Sans Serif"), QLatin1String("DejaVu Sans Condensed")},
};

}  // namespace

void InstallFontSubstitutes()
{
    for (const TSubstitute& substitute : kSubstitutes)
        QFont::insertSubstitution(substitute.Designed, substitute.Installed);
}

QFont MakeQFont(const QString& name, int points, qreal scale)
{
    // The substitute is asked for by its own name. Asked for a name that it
    // does not have, Qt first works out fontconfig's fallback fonts for that
    // name, for every script a text uses, before it tries the substitutes:
    // a twentieth of the time of a whole render of the plots, for the same
    // font in the end.
    QString family = name;
    for (const TSubstitute& substitute : kSubstitutes)
        if (name.compare(substitute.Designed, Qt::CaseInsensitive) == 0)
            family = substitute.Installed;
    QFont font(family);
    // 96 pixels per inch and 72 points per inch, rounded to nearest: 8 pt -> 11 px;
    // that height is then scaled as the window's own sizes are (11 px -> 22 px at 2).
    const long pixels = std::lround(points * 96.0 / 72.0);
    font.setPixelSize(std::max(1, int(std::lround(pixels * scale))));
    return font;
}

QString InstalledFamily(const QFont& font) { return QFontInfo(font).family(); }
