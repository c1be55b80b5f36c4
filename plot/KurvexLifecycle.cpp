// Creation, child controls, reset, title and release of a plot panel.
#include "plot/Kurvex.h"

#include "plot/ImageControl.h"

#include <QLabel>

namespace {
const QString kDefaultCaption = QStringLiteral("Панель Roduvav1 для отображения табличных функций");
}

TKurvex* TKurvex::Create(TPanel* panel)
{
    auto* self = new TKurvex;
    self->FPanel = panel;
    self->FImage = nullptr;
    try
    {
        self->CreateControls(panel);
    }
    catch (...)
    {
        delete self;
        throw;
    }
    self->FCursorEnabled = true;
    self->FCursorShown = false;
    self->FButtonDown = false;
    self->FCursorColor = RGB(255, 127, 0);
    self->FXorPen = false;
    self->FScaleX = 0;
    self->FScaleY = 0;
    self->FBackColor = clWindow;
    self->FAxisColor = clBlack;
    self->FFormatX = QStringLiteral("%-0.2f");
    self->FFormatY = QStringLiteral("%-0.2f");
    self->FDivX = 10;
    self->FDivY = 10;
    self->FGridColor = RGB(128, 128, 128);
    self->FFontName = QStringLiteral("MS Sans Serif");
    self->FFontSize = 8;
    self->ClearImage();  // first use of the canvas: makes the bitmap
    self->FActive = true;
    return self;
}

void TKurvex::CreateControls(TPanel* panel)
{
    const int pw = panel->width();
    const int ph = panel->height();
    if (pw < kMinPanelWidth || ph < kMinPanelHeight)
        return;

    // Each control is made with the panel as owner and parent, then named;
    // a second plot on the same panel fails on the first name.
    auto bevel = std::make_unique<QFrame>(panel);
    SetComponentName(bevel.get(), QStringLiteral("BevelWImgXY"));
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);  // a lowered box
    bevel->setLineWidth(1);
    bevel->setMidLineWidth(0);
    bevel->setGeometry(6, 30, pw - 12, ph - 36);
    bevel->show();

    auto image = std::make_unique<TImage>(panel);
    SetComponentName(image.get(), QStringLiteral("WImgXY"));
    image->setGeometry(10, 34, pw - 20, ph - 44);
    image->show();
    image->OnMouseMove = [this](QObject* s, TShiftState sh, std::int32_t x, std::int32_t y) {
        ImageMouseMove(s, sh, x, y);
    };
    image->OnMouseDown = [this](QObject* s, TMouseButton b, TShiftState sh, std::int32_t x,
                                std::int32_t y) { ImageMouseDown(s, b, sh, x, y); };
    image->OnMouseUp = [this](QObject* s, TMouseButton b, TShiftState sh, std::int32_t x,
                              std::int32_t y) { ImageMouseUp(s, b, sh, x, y); };
    image->OnRatioChange = [this](QObject* s) { ImageRatioChange(s); };
    image->setEnabled(true);

    auto swatch = std::make_unique<QLabel>(panel);
    SetComponentName(swatch.get(), QStringLiteral("StTxtWImgXY"));
    swatch->setGeometry(6, 7, 12, 12);
    swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    swatch->setText(QString());
    swatch->show();

    auto label = std::make_unique<QLabel>(panel);
    SetComponentName(label.get(), QStringLiteral("LabelWImgXY"));
    label->move(22, 6);
    SetLabelCaption(label.get(), kDefaultCaption);
    label->show();

    FBevel = bevel.release();
    FImage = image.release();
    FSwatch = swatch.release();
    FTitleLabel = label.release();
}

void TKurvex::DestroyControls()
{
    QWidget* host = FImage ? FImage->parentWidget() : FPanel;
    delete FSwatch;
    delete FTitleLabel;
    delete FBevel;
    delete FImage;
    FSwatch = nullptr;
    FTitleLabel = nullptr;
    FBevel = nullptr;
    FImage = nullptr;
    if (host)
        host->repaint();
}

void TKurvex::Release()
{
    DestroyControls();
    delete this;
}

void TKurvex::Reset()
{
    if (!FImage)
        return;
    FXMin = FXMax = FYMin = FYMax = 0;
    FViewXMin = FViewXMax = FViewYMin = FViewYMax = 0;
    FRangeX = FRangeY = 0;
    FScaleX = FScaleY = 0;
    ClearImage();
}

void TKurvex::ClearImage()
{
    HideCursor();
    FCurves.clear();
    // A panel too small for child controls has nothing to clear.
    if (!FImage)
        return;
    TCanvas& canvas = Canvas();
    canvas.Brush.Color = FBackColor;
    canvas.FillRect(0, 0, ImageWidth(), ImageHeight());
}

void TKurvex::SetTitle(const QString& title)
{
    FTitle = title;
    if (!FTitleLabel)
        return;
    SetControlFont(FTitleLabel, FFontName, FFontSize);
    SetLabelCaption(FTitleLabel, FTitle);
}

TCanvas& TKurvex::Canvas() const { return FImage->Canvas(); }
// Sizes in the bitmap's pixels: on a high-resolution screen the bitmap has
// more pixels than the control, and every computation in pixels (scales, grid,
// labels, the cursor line) is made in the bitmap's.
int TKurvex::ImageWidth() const { return Canvas().Width(); }
int TKurvex::ImageHeight() const { return Canvas().Height(); }
