// The Qt widgets behind a plot's control interfaces, for the tests of the
// desktop's side.
#pragma once

#include "plot/Kurvex.h"
#include "qt/ImageControl.h"

#include <QLabel>

inline TImage* ImageOf(const TKurvex* plot) { return dynamic_cast<TImage*>(plot->FImage); }
inline QLabel* TitleOf(const TKurvex* plot) { return dynamic_cast<QLabel*>(plot->FTitleLabel); }
