// The application object that the plot code needs, on the offscreen platform
// (no display), for the commands that draw pictures.
#pragma once

#include "platform/qt/Application.h"
#include "platform/Extended.h"

#include <memory>

// Starts the application offscreen at the device pixel ratio asked for, with
// only Qt's critical messages let through to stderr. The caller keeps it as
// long as it draws.
std::unique_ptr<TApplication> StartOffscreenApplication(Extended scale = 1);
