// Creation, child controls, reset, title and release of a plot panel.
#include "plot/Kurvex.h"

#include "canvas/Canvas.h"

namespace {
const char* const kDefaultCaption = "Панель Roduvav1 для отображения табличных функций";
}

TKurvex* TKurvex::Create(IPanel* panel)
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
    self->FFormatX = "%-0.2f";
    self->FFormatY = "%-0.2f";
    self->FDivX = 10;
    self->FDivY = 10;
    self->FGridColor = RGB(128, 128, 128);
    self->FFontName = "MS Sans Serif";
    self->FFontSize = 8;
    self->ClearImage();  // first use of the canvas: makes the bitmap
    self->FActive = true;
    return self;
}

void TKurvex::CreateControls(IPanel* panel)
{
    const int pw = panel->Width();
    const int ph = panel->Height();
    if (pw < kMinPanelWidth || ph < kMinPanelHeight)
        return;

    // Each control is made on the panel and named there; a second plot on
    // the same panel fails on the first name. Whatever was made before a
    // failure goes again.
    std::vector<IControl*> made;
    try
    {
        made.push_back(FBevel = panel->AddBevel("BevelWImgXY", TRect(6, 30, pw - 12, ph - 36)));
        made.push_back(FImage = panel->AddImage("WImgXY", TRect(10, 34, pw - 20, ph - 44)));
        made.push_back(FSwatch = panel->AddSwatch("StTxtWImgXY", TRect(6, 7, 12, 12)));
        made.push_back(FTitleLabel = panel->AddLabel("LabelWImgXY", TPoint(22, 6), kDefaultCaption));
    }
    catch (...)
    {
        for (IControl* control : made)
            panel->RemoveChild(control);
        FBevel = nullptr;
        FImage = nullptr;
        FSwatch = nullptr;
        FTitleLabel = nullptr;
        throw;
    }
    FImage->OnMouseMove = [this](IControl* s, TShiftState sh, std::int32_t x, std::int32_t y) {
        ImageMouseMove(s, sh, x, y);
    };
    FImage->OnMouseDown = [this](IControl* s, TMouseButton b, TShiftState sh, std::int32_t x,
                                 std::int32_t y) { ImageMouseDown(s, b, sh, x, y); };
    FImage->OnMouseUp = [this](IControl* s, TMouseButton b, TShiftState sh, std::int32_t x,
                               std::int32_t y) { ImageMouseUp(s, b, sh, x, y); };
    FImage->OnRatioChange = [this](IControl* s) { ImageRatioChange(s); };
}

void TKurvex::DestroyControls()
{
    for (IControl* control : {static_cast<IControl*>(FSwatch), static_cast<IControl*>(FTitleLabel), FBevel,
                              static_cast<IControl*>(FImage)})
        if (control)
            FPanel->RemoveChild(control);
    FSwatch = nullptr;
    FTitleLabel = nullptr;
    FBevel = nullptr;
    FImage = nullptr;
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

void TKurvex::SetTitle(const std::string& title)
{
    FTitle = title;
    if (!FTitleLabel)
        return;
    FTitleLabel->SetFont(FFontName, FFontSize);
    FTitleLabel->SetCaption(FTitle);
}

TCanvas& TKurvex::Canvas() const { return FImage->Canvas(); }
// Sizes in the bitmap's pixels: on a high-resolution screen the bitmap has
// more pixels than the control, and every computation in pixels (scales, grid,
// labels, the cursor line) is made in the bitmap's.
int TKurvex::ImageWidth() const { return Canvas().Width(); }
int TKurvex::ImageHeight() const { return Canvas().Height(); }
