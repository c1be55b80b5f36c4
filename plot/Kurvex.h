// TKurvex turns a host panel into a plot of a tabulated function: a framed
// image with automatic scales, a labelled grid, axes, coloured polylines and
// a mouse-driven cursor line whose read-out goes into the title line.
//
// It draws on the core's canvas and knows its controls only by the core's
// interfaces (controls/Controls.h), so every front-end shows the same plot:
// the desktop's Qt widgets, the page's canvas elements, or nothing at all
// where only the pictures are wanted.
//
// The class is split over several files by concern:
//   KurvexLifecycle.cpp  creation, child controls, reset, title, release
//   KurvexCursor.cpp     cursor line, pen juggling, read-out, mouse handlers,
//                        drawing again at another pixel ratio
//   KurvexScales.cpp     axis ranges, origins, scales, value -> pixel mapping
//   KurvexGrid.cpp       frame: background, grid lines, ticks, labels, axes
//   KurvexPlotting.cpp   scanning a series, Plot and DrawCurve
#pragma once

#include "canvas/Canvas.h"
#include "computation/GraphArr.h"
#include "controls/Controls.h"
#include "extended/Extended.h"

#include <cstdint>
#include <string>
#include <vector>

class TKurvex {
public:
    // Places the frame, image, colour swatch and title label on the host
    // panel (none of them when it is below 63 x 67 pixels). Raises
    // EComponentError when the panel already carries a plot.
    static TKurvex* Create(IPanel* panel);
    // Frees the child controls, then the object; must run while the host
    // panel still exists.
    void Release();

    void Reset();
    void ClearImage();
    void SetTitle(const std::string& title);
    void SetFormatY(const std::string& format);

    void Plot(const TGraphArr& Data, TColor Color);
    void DrawCurve(const TGraphArr& Data, TColor Color);
    void SetRange(const TGraphArr& Data);

    void ComputeScales();
    void ComputeScaleX();
    void ComputeScaleY();
    std::int32_t XToPixel(Extended x) const;
    std::int32_t YToPixel(Extended y) const;
    // Where a point lies before XToPixel and YToPixel round it.
    TPointF PixelPosition(const TGraphPoint& point) const;

    void RedrawFrame();
    void DrawGrid();
    void DrawGridX();
    void DrawGridY();
    void DrawVLine(TColor Color, const std::string& Text, Extended X);
    void DrawHLine(TColor Color, const std::string& Text, Extended Y);
    void DrawLabel(std::int32_t X, std::int32_t Y, TColor Color, const std::string& Text);

    void ImageMouseDown(IControl* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                        std::int32_t Y);
    void ImageMouseMove(IControl* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y);
    void ImageMouseUp(IControl* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                      std::int32_t Y);
    // The window is on a screen of another density: the plot is drawn again
    // on a new bitmap as it would have been drawn at that ratio from the
    // start, a cursor that is shown at the same sample. No series is read
    // anew and no message is shown.
    void ImageRatioChange(IControl* Sender);
    void ShowCursor(std::int32_t X);
    void MoveCursor(std::int32_t X);
    void HideCursor();
    // The cursor by keys rather than by the mouse: the sample it reads, -1
    // when none is shown; and the cursor put at a sample (clamped to the
    // series), at the column nearest to where it stands that reads it out.
    std::int32_t CursorSample() const;
    void ShowCursorAtSample(std::int32_t sample);
    void SavePen();
    void SetXorPen();
    void RestorePen();
    std::int32_t PointIndexAt(std::int32_t X, const TGraphArr& Series) const;
    void ShowReadout(std::int32_t X);

    // The state is open to the program's tests and benchmarks, as plain
    // fields are; nothing else writes it from outside.
    IPanel* FPanel = nullptr;
    IImage* FImage = nullptr;
    IControl* FBevel = nullptr;
    ISwatch* FSwatch = nullptr;
    ILabel* FTitleLabel = nullptr;
    TMouseMoveEvent FOnMouseMove;
    TMouseEvent FOnMouseDown;
    TMouseEvent FOnMouseUp;
    bool FActive = false;
    bool FCursorEnabled = false;
    bool FXorPen = false;
    bool FButtonDown = false;
    TColor FCursorColor = 0;
    // Until the first SavePen these hold the ordinary pen (copy mode, solid),
    // so a release that follows no press cannot put a pen into the canvas
    // that paints every later grid line and curve black.
    TPenMode FSavedPenMode = pmCopy;
    TPenStyle FSavedPenStyle = psSolid;
    TColor FSavedPenColor = clBlack;
    bool FCursorShown = false;
    std::int32_t FCursorX = 0;
    std::string FTitle;
    TColor FBackColor = 0;
    std::uint16_t FDivX = 0;
    std::uint16_t FDivY = 0;
    TColor FGridColor = 0;
    TGraphArr FData;
    // The curves drawn since the bitmap was last cleared, in order, each a
    // copy of its points as they were drawn; what the bitmap needs to be
    // drawn again at another pixel ratio, with the frame.
    struct TCurve {
        TGraphArr Data;
        TColor Color = 0;
    };
    std::vector<TCurve> FCurves;
    Extended FXMin = 0, FXMax = 0;
    Extended FYMin = 0, FYMax = 0;
    Extended FViewXMin = 0, FViewXMax = 0;
    Extended FViewYMin = 0, FViewYMax = 0;
    Extended FRangeX = 0, FRangeY = 0;
    Extended FOriginX = 0;
    Extended FOriginY = 0;
    Extended FScaleX = 0, FScaleY = 0;
    TColor FAxisColor = 0;
    std::string FFormatX;
    std::string FFormatY;
    std::string FFontName;
    std::int32_t FFontSize = 0;

    // Smallest host panel that gets child controls.
    static constexpr int kMinPanelWidth = 63;
    static constexpr int kMinPanelHeight = 67;

private:
    TKurvex() = default;
    ~TKurvex() = default;
    TKurvex(const TKurvex&) = delete;
    TKurvex& operator=(const TKurvex&) = delete;

    void CreateControls(IPanel* panel);
    void DestroyControls();

    TCanvas& Canvas() const;
    int ImageWidth() const;
    int ImageHeight() const;
    void DrawCursorLine(std::int32_t column);
    void DrawPolyline(const TGraphArr& Data, TColor Color);
    std::int32_t ColumnOfSample(std::int32_t sample, std::int32_t near) const;
};
