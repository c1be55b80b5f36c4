// Writing a picture drawn on a canvas to a file, in the format its name asks
// for: the bitmap as PNG, the recorded drawing as SVG or PDF.
#pragma once

#include "picture/PictureFormat.h"
#include "canvas/Picture.h"

#include <string>
#include <utility>
#include <vector>

class TCanvas;

// Writes the picture in the format of the file name's extension (.png, .svg,
// .pdf, in any letter case). The name is the file system's, as the command
// line gave it. False when the file cannot be written; a file that was begun
// is then removed. A name of another extension, or SVG or PDF of a picture
// without a drawing, is the caller's fault: std::logic_error.
bool WritePicture(const TPicture& picture, const std::string& fileName);
bool WritePicture(const TCanvas& canvas, const std::string& fileName, const std::string& title = {});

// Several pictures, as WritePicture writes each, all at the same time on
// threads of their own. Whether each file was written, in the order given.
std::vector<bool> WritePictures(const std::vector<std::pair<TPicture, std::string>>& files);
