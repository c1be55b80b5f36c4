#include "qt/ImageControl.h"

#include "qt/Application.h"
#include "qt/QtConvert.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

TMouseButton ButtonOf(const QMouseEvent* event)
{
    switch (event->button())
    {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

TShiftState ShiftOf(const QMouseEvent* event)
{
    TShiftState shift = 0;
    const Qt::KeyboardModifiers keys = event->modifiers();
    const Qt::MouseButtons buttons = event->buttons();
    if (keys & Qt::ShiftModifier) shift |= ssShift;
    if (keys & Qt::AltModifier) shift |= ssAlt;
    if (keys & Qt::ControlModifier) shift |= ssCtrl;
    if (buttons & Qt::LeftButton) shift |= ssLeft;
    if (buttons & Qt::RightButton) shift |= ssRight;
    if (buttons & Qt::MiddleButton) shift |= ssMiddle;
    if (event->type() == QEvent::MouseButtonDblClick) shift |= ssDouble;
    return shift;
}

}  // namespace

// Positions stay in the control's coordinates even when the pointer has left
// it (the control keeps the mouse while a button is held); they are passed on
// in the bitmap's pixels: the device pixel under the pointer.
QPoint TImage::BitmapPosition(const QMouseEvent* event) const
{
    const auto pixel = [ratio = Ratio()](qreal position) {
        return std::int32_t(std::clamp<qreal>(std::floor(position * ratio), INT32_MIN, INT32_MAX));
    };
    return QPoint(pixel(event->position().x()), pixel(event->position().y()));
}

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button are passed on too, as clients may want them.
    setMouseTracking(true);
}

TImage::~TImage() = default;

TCanvas& TImage::Canvas()
{
    if (!FCanvas)
        RemakeCanvas();
    return *FCanvas;
}

void TImage::RemakeCanvas()
{
    auto canvas = MakeControlCanvas(TSize(width(), height()), devicePixelRatioF(), FCanvas.get());
    canvas->OnChange = [this](const TRect& changed) { ScheduleRepaint(changed); };
    if (FCanvas)
    {
        // The changes gathered so far are in the old bitmap's pixels; the
        // whole control is repainted instead.
        FDirty = QRect();
        update();
    }
    FCanvas = std::move(canvas);
}

// A bitmap made before the window was first shown has the ratio of the
// screen that the window's position gave then, and the window may be shown
// on another one. From the show on, the window's screen is followed.
void TImage::showEvent(QShowEvent*)
{
    WatchScreen();
    CheckRatio();
}

void TImage::WatchScreen()
{
    for (const QMetaObject::Connection& connection : FScreenWatch)
        disconnect(connection);
    FScreenWatch.clear();
    QWindow* shownIn = window()->windowHandle();
    if (!shownIn)
        return;
    FScreenWatch.push_back(connect(shownIn, &QWindow::screenChanged, this, [this] {
        WatchScreen();
        CheckRatio();
    }));
    if (QScreen* screen = shownIn->screen())
    {
        const auto check = [this] { CheckRatio(); };
        FScreenWatch.push_back(connect(screen, &QScreen::logicalDotsPerInchChanged, this, check));
        FScreenWatch.push_back(connect(screen, &QScreen::physicalDotsPerInchChanged, this, check));
    }
}

void TImage::CheckRatio()
{
    if (FCanvas && OnRatioChange && devicePixelRatioF() != FCanvas->Scale())
        RunHandler([this] { OnRatioChange(this); });
}

// A plot is drawn in hundreds of small operations; they are gathered into
// one rectangle and shown with one repaint once the handler has returned
// (or a message box runs the event loop), instead of one repaint request
// per line segment.
void TImage::ScheduleRepaint(const TRect& changedRect)
{
    const QRect changed = ToQRect(changedRect);
    if (!FDirty.isEmpty())
    {
        // Grow the rectangle by hand: this runs for every line segment.
        FDirty.setCoords(std::min(FDirty.left(), changed.left()), std::min(FDirty.top(), changed.top()),
                         std::max(FDirty.right(), changed.right()),
                         std::max(FDirty.bottom(), changed.bottom()));
        return;
    }
    FDirty = changed;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The bitmap's pixels as the control's, grown to whole ones.
            const qreal ratio = Ratio();
            update(ratio == 1 ? FDirty
                              : QRectF(FDirty.x() / ratio, FDirty.y() / ratio, FDirty.width() / ratio,
                                       FDirty.height() / ratio)
                                    .toAlignedRect());
            FDirty = QRect();
        },
        Qt::QueuedConnection);
}

void TImage::paintEvent(QPaintEvent* event)
{
    // A change of ratio that came without a signal is at the latest seen here.
    CheckRatio();
    QPainter painter(this);
    TRgb blank = 0;
    if (!FCanvas)
        painter.fillRect(event->rect(), palette().window());
    else if (FCanvas->IsBlank(blank))
        painter.fillRect(event->rect(), QColor::fromRgb(blank));
    else
    {
        // Bitmap pixels onto device pixels: at a whole ratio one to one.
        const QRect r = event->rect();
        const qreal ratio = FCanvas->Scale();
        painter.drawImage(QRectF(r), ImageView(FCanvas->Image()),
                          QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    }
}

// A double-click's second press arrives through mouseDoubleClickEvent, whose
// default passes it here: it is a press like any other.
void TImage::mousePressEvent(QMouseEvent* event)
{
    if (!OnMouseDown)
        return;
    const QPoint at = BitmapPosition(event);
    RunHandler([&] { OnMouseDown(this, ButtonOf(event), ShiftOf(event), at.x(), at.y()); });
}

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    if (!OnMouseMove)
        return;
    const QPoint at = BitmapPosition(event);
    RunHandler([&] { OnMouseMove(this, ShiftOf(event), at.x(), at.y()); });
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (!OnMouseUp)
        return;
    const QPoint at = BitmapPosition(event);
    RunHandler([&] { OnMouseUp(this, ButtonOf(event), ShiftOf(event), at.x(), at.y()); });
}
