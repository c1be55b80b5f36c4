#include "qt/QtFont.h"

#include "canvas/Font.h"

#include <QFontInfo>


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
    font.setPixelSize(FontPixelSize(points, scale));
    return font;
}

QFont MakeQFont(const std::string& name, int points, qreal scale)
{
    return MakeQFont(QString::fromStdString(name), points, scale);
}

QString InstalledFamily(const QFont& font) { return QFontInfo(font).family(); }
