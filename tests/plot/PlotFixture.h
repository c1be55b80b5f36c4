// A plot panel on a host panel of a chosen size, with message boxes recorded.
#pragma once

#include "TestSupport.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "plot/ImageControl.h"
#include "plot/Kurvex.h"

#include <QGuiApplication>
#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

class PlotFixture : public ::testing::Test {
protected:
    void SetUp() override { SetMessageSink(&Boxes); }
    void TearDown() override
    {
        if (Panel)
            Panel->Release();
        SetMessageSink(nullptr);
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
