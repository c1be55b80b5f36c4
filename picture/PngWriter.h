// A bitmap as a PNG file.
#pragma once

class QIODevice;
class QImage;

// Writes the picture to the device as PNG; false when it could not be written.
bool WritePng(const QImage& picture, QIODevice& device);
