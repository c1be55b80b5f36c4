/*
 * Gathers a canvas's image, its recording if any, and a title into one picture.
 */
#include "canvas/Picture.h"

#include "canvas/Canvas.h"

#include <memory>

TPicture TakePictureOf(TCanvas& canvas, const std::string& title)
{
    TPicture picture;
    picture.Bitmap = canvas.TakeImage();
    // A null pointer leaves Drawing without a value.
    if (std::unique_ptr<TDrawingRecord> drawing = canvas.TakeRecording())
        picture.Drawing = std::move(*drawing);
    picture.Title = title;
    return picture;
}
