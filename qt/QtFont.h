// The desktop's fonts for the drawing code's font names.
#pragma once

#include <QFont>
#include <QString>

// The window was laid out for "MS Sans Serif" at 11 px: "Xb" and "Xe" 13 px
// wide, "Число звеньев" 77 px, text 13 px high. The code keeps asking for that
// name; this maps it to the installed font closest to those metrics (DejaVu
// Sans Condensed: 13, 12, 76 and 13). Called by the application object.
void InstallFontSubstitutes();

// The Qt font for a font name and size in points at 96 pixels per inch: the
// name's substitute (InstallFontSubstitutes) where it has one, matched by
// Qt's font matching, at FontPixelSize(points, scale) pixels.
QFont MakeQFont(const QString& name, int points, qreal scale = 1);
QFont MakeQFont(const std::string& name, int points, qreal scale = 1);

// The family of the installed font that Qt really draws a font with (for
// "MS Sans Serif", its substitute when that is installed, else Qt's fallback):
// the name a picture that keeps its text as text must give to a viewer.
QString InstalledFamily(const QFont& font);
