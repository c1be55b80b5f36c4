// The font of the drawing code, and how its name becomes an installed font.
//
// The program's texts ask for "MS Sans Serif" at 8 pt, the font the window
// was laid out for; no Linux desktop has it. Qt's font substitution maps the
// name to the installed font closest to the designed metrics, and Qt's font
// matching finds what is really drawn.
#pragma once

#include "platform/Color.h"

#include <QFont>
#include <QString>

struct TFont {
    QString Name = QStringLiteral("MS Sans Serif");
    int Size = 8;  // points; drawn at 96 pixels per inch, so 8 pt = 11 px
    TColor Color = clWindowText;
};

// The window was laid out for "MS Sans Serif" at 11 px: "Xb" and "Xe" 13 px
// wide, "Число звеньев" 77 px, text 13 px high. The code keeps asking for that
// name; this maps it to the installed font closest to those metrics (DejaVu
// Sans Condensed: 13, 12, 76 and 13). Called by the application object.
void InstallFontSubstitutes();

// The Qt font for a font name and size in points at 96 pixels per inch: the
// name's substitute (InstallFontSubstitutes) where it has one, matched by
// Qt's font matching.
// On a bitmap of scale device pixels per pixel of 96 dpi the pixel size is
// scaled too: 8 pt is 11 px, and 22 px at scale 2.
QFont MakeQFont(const QString& name, int points, qreal scale = 1);

// The family of the installed font that Qt really draws a font with (for
// "MS Sans Serif", its substitute when that is installed, else Qt's fallback):
// the name a picture that keeps its text as text must give to a viewer.
QString InstalledFamily(const QFont& font);
