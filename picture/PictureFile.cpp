#include "picture/PictureFile.h"

#include "picture/PdfWriter.h"
#include "picture/PngWriter.h"
#include "canvas/Canvas.h"
#include "svg/SvgWriter.h"

#include <cstdio>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <system_error>

namespace {

// A picture's parts where they are, so that a canvas is written without a
// copy of its pixels.
bool WriteParts(const TBitmap& bitmap, const TDrawingRecord* drawing, const std::string& title,
                const std::string& fileName)
{
    const std::optional<TPictureFormat> format = PictureFormatOf(fileName);
    if (!format)
        throw std::logic_error("not the name of a picture file: " + fileName);
    if (IsVectorFormat(*format) && !drawing)
        throw std::logic_error("a vector picture of a drawing that was not recorded");

    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file)
        return false;
    // Half a picture is no picture. Only a plain file is removed: a name that
    // leads elsewhere (a link, a device such as /dev/stdout) is left alone.
    const auto discard = [&] {
        std::error_code error;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(fileName, error)))
            std::filesystem::remove(fileName, error);
    };
    bool written = false;
    try
    {
        switch (*format)
        {
        case TPictureFormat::Png: written = WritePng(bitmap, file); break;
        case TPictureFormat::Svg:
        {
            const std::string svg = SvgOf(*drawing, title);
            written = std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
            break;
        }
        case TPictureFormat::Pdf: written = WritePdf(*drawing, title, file); break;
        }
    }
    catch (...)
    {
        std::fclose(file);
        discard();
        throw;
    }
    // What is still buffered reaches the file here: a full disk may show
    // only now.
    written = std::fclose(file) == 0 && written;
    if (!written)
        discard();
    return written;
}

}  // namespace

bool WritePicture(const TPicture& picture, const std::string& fileName)
{
    return WriteParts(picture.Bitmap, picture.Drawing ? &*picture.Drawing : nullptr, picture.Title, fileName);
}

bool WritePicture(const TCanvas& canvas, const std::string& fileName, const std::string& title)
{
    return WriteParts(canvas.Image(), canvas.Recording(), title, fileName);
}

std::vector<bool> WritePictures(const std::vector<std::pair<TPicture, std::string>>& files)
{
    // Every file but the last on a thread of its own; the last is written
    // here rather than waited for. Each file has writers of its own (a
    // libpng write structure, a cairo surface), and what they share, cairo's
    // font cache, fontconfig and FreeType faces, cairo guards with locks.
    std::vector<std::future<bool>> others;
    for (std::size_t i = 0; i + 1 < files.size(); ++i)
        others.push_back(std::async(std::launch::async, [&file = files[i]] { return WritePicture(file.first, file.second); }));
    std::vector<bool> written(files.size());
    if (!files.empty())
        written.back() = WritePicture(files.back().first, files.back().second);
    for (std::size_t i = 0; i < others.size(); ++i)
        written[i] = others[i].get();
    return written;
}
