#include "platform/Font.h"

#include <QFontInfo>

#include <algorithm>
#include <cmath>

void InstallFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"));
}

QFont MakeQFont(const QString& name, int points, qreal scale)
{
    QFont font(name);
    // 96 pixels per inch and 72 points per inch, rounded to nearest: 8 pt -> 11 px;
    // that height is then scaled as the window's own sizes are (11 px -> 22 px at 2).
    const long pixels = std::lround(points * 96.0 / 72.0);
    font.setPixelSize(std::max(1, int(std::lround(pixels * scale))));
    return font;
}

QString InstalledFamily(const QFont& font) { return QFontInfo(font).family(); }
