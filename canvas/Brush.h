// The brush that rectangles and the background of text are filled with.
#pragma once

#include "canvas/Color.h"

struct TBrush {
    TColor Color = clWhite;
};
