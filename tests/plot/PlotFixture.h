// A plot panel on a host panel of a chosen size, with message boxes recorded.
#pragma once

#include "TestSupport.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/qt/ImageControl.h"
#include "plot/Kurvex.h"

#include <QGuiApplication>
#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class PlotFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (Panel)
            Panel->Release();
    }

    // Host panel of pw x ph pixels: the image is (pw - 20) x (ph - 44).
    TKurvex* MakePanel(int pw, int ph)
    {
        Host = std::make_unique<TPanel>();
        Host->resize(pw, ph);
        Host->show();  // mouse events go to visible widgets only
        Panel = TKurvex::Create(Host.get());
        return Panel;
    }

    TCanvas& Canvas() { return Panel->FImage->Canvas(); }
    QRgb Pixel(int x, int y) { return Canvas().Pixel(x, y); }
    QImage Snapshot() { return Canvas().Image().copy(); }

    // Message boxes as (kind, text) in the order they were shown.
    std::vector<std::pair<TMessageKind, QString>> Shown() const
    {
        std::vector<std::pair<TMessageKind, QString>> shown;
        for (const TMessageRecord& r : Boxes.Records)
            shown.emplace_back(r.Kind, r.Text);
        return shown;
    }

    ScopedDecimalSeparator Comma{QLatin1Char(',')};
    TMessageRecorder Boxes;
    TScopedMessageSink RecordedBoxes{&Boxes};
    std::unique_ptr<TPanel> Host;
    TKurvex* Panel = nullptr;
};

// The background every plot is cleared to: the palette's window colour.
inline QRgb WindowRgb() { return QGuiApplication::palette().color(QPalette::Base).rgb(); }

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
inline bool ColumnIs(const TCanvas& c, int x, QRgb rgb)
{
    for (int y = 0; y < c.Height(); ++y)
        if (c.Pixel(x, y) != rgb)
            return false;
    return true;
}

// True when every column of row y has the colour rgb.
inline bool RowIs(const TCanvas& c, int y, QRgb rgb)
{
    for (int x = 0; x < c.Width(); ++x)
        if (c.Pixel(x, y) != rgb)
            return false;
    return true;
}

// Whether the image shows text as a grid label is written (black on the
// window colour) with the text's top-left corner at (x, y): the rectangle is
// compared pixel by pixel with the same text written on a canvas of its own.
inline ::testing::AssertionResult ShowsText(const TCanvas& image, const QString& text, int x, int y)
{
    const int w = image.TextWidth(text);
    const int h = image.TextHeight(text);
    const std::string name = text.toStdString();
    if (x < 0 || y < 0 || x + w > image.Width() || y + h > image.Height())
        return ::testing::AssertionFailure()
               << '"' << name << "\" at (" << x << ", " << y << ") leaves the image";
    TCanvas sample(w, h, image.Scale());
    sample.Brush.Color = clWindow;
    sample.Font.Color = clBlack;
    sample.TextOut(0, 0, text);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (image.Pixel(x + i, y + j) != sample.Pixel(i, j))
                return ::testing::AssertionFailure()
                       << '"' << name << "\" at (" << x << ", " << y << ") differs first at ("
                       << x + i << ", " << y + j << ")";
    return ::testing::AssertionSuccess();
}

// Whether every pixel of rect (cut to the image) has one of the colours.
inline ::testing::AssertionResult OnlyColours(const TCanvas& c, const QRect& rect,
                                              std::initializer_list<QRgb> colours)
{
    const QRect r = rect.intersected(QRect(0, 0, c.Width(), c.Height()));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (std::find(colours.begin(), colours.end(), c.Pixel(x, y)) == colours.end())
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << c.Pixel(x, y);
    return ::testing::AssertionSuccess();
}
