// The image control of a plot: shows its bitmap 1:1 and passes the mouse on.
//
// It draws nothing itself: every drawing goes to the bitmap (TCanvas), and
// paintEvent only copies the changed part of the bitmap to the screen.
//
// On a screen of several device pixels per pixel (a high-resolution screen,
// or QT_SCALE_FACTOR) the bitmap has the control's size in device pixels, so
// a plot is drawn sharp, with lines one device pixel wide, rather than drawn
// small and blown up. Everything a plot computes in pixels, mouse positions
// included, is then in the bitmap's device pixels.
//
// The ratio is the window's screen's: moved to a screen of another density
// (or its screen's density changed), the control tells its client, which
// makes the bitmap anew at the new ratio and draws it again.
#pragma once

#include "canvas/Canvas.h"
#include "controls/Controls.h"

#include <QWidget>

#include <memory>
#include <vector>

class TImage : public QWidget, public IImage {
public:
    explicit TImage(QWidget* parent);
    ~TImage() override;

    // The bitmap is made at the control's size in device pixels (rounded to
    // whole pixels). When the control's ratio is no longer the bitmap's,
    // OnRatioChange tells the client; until it remakes the bitmap, the old
    // one is shown scaled and mouse positions stay in its pixels.
    TCanvas& Canvas() override;
    void RemakeCanvas() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ScheduleRepaint(const TRect& changed);
    // Device pixels of the bitmap per pixel of the control.
    qreal Ratio() const { return FCanvas ? FCanvas->Scale() : devicePixelRatioF(); }
    QPoint BitmapPosition(const QMouseEvent* event) const;
    void WatchScreen();
    void CheckRatio();

    std::unique_ptr<TCanvas> FCanvas;
    QRect FDirty;  // in the bitmap's pixels, changed since the last repaint request
    // To the window's screenChanged and its screen's density signals.
    std::vector<QMetaObject::Connection> FScreenWatch;
};
