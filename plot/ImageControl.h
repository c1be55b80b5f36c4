// The image control of a plot: shows its bitmap 1:1 and passes the mouse on.
//
// It draws nothing itself: every drawing goes to the bitmap (TCanvas), and
// paintEvent only copies the changed part of the bitmap to the screen.
#pragma once

#include "platform/Canvas.h"
#include "platform/Controls.h"

#include <QWidget>

#include <memory>

class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent);
    ~TImage() override;

    // The bitmap is made at the control's size the first time it is asked for.
    TCanvas& Canvas();

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ScheduleRepaint(const QRect& changed);

    std::unique_ptr<TCanvas> FCanvas;
    QRect FDirty;  // changed since the last repaint request
};
