// The window's icon: the program's SVG icon drawn as PNG pictures when the
// program was built and compiled in, so nothing is read from disk at start.
#pragma once

#include <QIcon>

QIcon AppIcon();
