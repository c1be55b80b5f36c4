// A plot panel on a host panel of a chosen size, with message boxes recorded.
//
// The host is an offscreen panel (controls/OffscreenControls.h): the plot
// sees the same control interfaces as on the desktop, and the tests read its
// children as plain objects. Mouse input goes to the image's handlers as the
// image control passes it on, in the bitmap's pixels.
#pragma once

#include "TestSupport.h"
#include "canvas/Bitmap.h"
#include "canvas/Canvas.h"
#include "canvas/Color.h"
#include "canvas/Geometry.h"
#include "controls/Dialogs.h"
#include "controls/OffscreenControls.h"
#include "plot/Kurvex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Readable failure messages (found by argument-dependent lookup).
inline void PrintTo(const TSize& size, std::ostream* out)
{
    *out << "TSize(" << size.width() << ", " << size.height() << ")";
}
inline void PrintTo(const TRect& rect, std::ostream* out)
{
    *out << "TRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ")";
}
inline void PrintTo(const TBitmap& bitmap, std::ostream* out)
{
    *out << "TBitmap " << bitmap.width() << " x " << bitmap.height();
}

class PlotFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (Panel)
            Panel->Release();
    }

    // Host panel of pw x ph pixels: the image is (pw - 20) x (ph - 44), its
    // bitmap that times ratio device pixels.
    TKurvex* MakePanel(int pw, int ph, double ratio = 1)
    {
        Host = std::make_unique<TOffscreenPanel>(TSize(pw, ph), ratio);
        Panel = TKurvex::Create(Host.get());
        return Panel;
    }

    TCanvas& Canvas() { return Panel->FImage->Canvas(); }
    TRgb Pixel(int x, int y) { return Canvas().Pixel(x, y); }
    TBitmap Snapshot() { return Canvas().Image(); }

    // The plot's children as the host panel made them.
    TOffscreenImage* Image() { return dynamic_cast<TOffscreenImage*>(Panel->FImage); }
    TOffscreenSwatch* Swatch() { return dynamic_cast<TOffscreenSwatch*>(Panel->FSwatch); }
    TOffscreenLabel* TitleLabel() { return dynamic_cast<TOffscreenLabel*>(Panel->FTitleLabel); }

    // The left button at column x of the bitmap, row 5, as the image control
    // reports a press, a drag and a release.
    void Press(int x) { Panel->FImage->OnMouseDown(Panel->FImage, mbLeft, ssLeft, x, 5); }
    void Move(int x) { Panel->FImage->OnMouseMove(Panel->FImage, ssLeft, x, 5); }
    void Release(int x) { Panel->FImage->OnMouseUp(Panel->FImage, mbLeft, 0, x, 5); }

    // Message boxes as (kind, text) in the order they were shown.
    std::vector<std::pair<TMessageKind, std::string>> Shown() const
    {
        std::vector<std::pair<TMessageKind, std::string>> shown;
        for (const TMessageRecord& r : Boxes.Records)
            shown.emplace_back(r.Kind, r.Text);
        return shown;
    }

    ScopedDecimalSeparator Comma{U','};
    TMessageRecorder Boxes;
    TScopedMessageSink RecordedBoxes{&Boxes};
    std::unique_ptr<TOffscreenPanel> Host;
    TKurvex* Panel = nullptr;
};

// The background every plot is cleared to: the palette's window colour.
inline TRgb WindowRgb() { return ColorToRgb(clWindow); }

inline TGraphArr MakeSeries(std::initializer_list<std::pair<Extended, Extended>> points)
{
    TGraphArr s;
    s.SetLength(points.size());
    std::size_t i = 0;
    for (const auto& [x, y] : points)
        s[i++] = TGraphPoint{x, y};
    return s;
}

// True when every row of column x has the colour rgb.
inline bool ColumnIs(const TCanvas& c, int x, TRgb rgb)
{
    for (int y = 0; y < c.Height(); ++y)
        if (c.Pixel(x, y) != rgb)
            return false;
    return true;
}

// True when every column of row y has the colour rgb.
inline bool RowIs(const TCanvas& c, int y, TRgb rgb)
{
    for (int x = 0; x < c.Width(); ++x)
        if (c.Pixel(x, y) != rgb)
            return false;
    return true;
}

// Whether the image shows text as a grid label is written (black on the
// window colour) with the text's top-left corner at (x, y): the rectangle is
// compared pixel by pixel with the same text written on a canvas of its own.
// A text that takes no room (a font without glyphs) shows nothing.
inline ::testing::AssertionResult ShowsText(const TCanvas& image, std::string_view text, int x, int y)
{
    const int w = image.TextWidth(text);
    const int h = image.TextHeight(text);
    if (w <= 0 || h <= 0)
        return ::testing::AssertionFailure()
               << '"' << text << "\" takes " << w << " x " << h << " pixels: the font has no glyphs";
    if (x < 0 || y < 0 || x + w > image.Width() || y + h > image.Height())
        return ::testing::AssertionFailure()
               << '"' << text << "\" at (" << x << ", " << y << ") leaves the image";
    TCanvas sample(w, h, image.Scale());
    sample.Brush.Color = clWindow;
    sample.Font.Color = clBlack;
    sample.TextOut(0, 0, text);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (image.Pixel(x + i, y + j) != sample.Pixel(i, j))
                return ::testing::AssertionFailure()
                       << '"' << text << "\" at (" << x << ", " << y << ") differs first at ("
                       << x + i << ", " << y + j << ")";
    return ::testing::AssertionSuccess();
}

// Whether every pixel of rect (cut to the image) has one of the colours.
inline ::testing::AssertionResult OnlyColours(const TCanvas& c, const TRect& rect,
                                              std::initializer_list<TRgb> colours)
{
    const TRect r = rect.intersected(TRect(0, 0, c.Width(), c.Height()));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (std::find(colours.begin(), colours.end(), c.Pixel(x, y)) == colours.end())
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << c.Pixel(x, y);
    return ::testing::AssertionSuccess();
}
