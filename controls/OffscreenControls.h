// Controls that show nothing: a panel whose children are plain objects, for
// the drawing code where no toolkit is (the command line's pictures, tests
// of the plot without a window). The image's canvas has the image's size in
// device pixels at a ratio given to the panel, as a window on a screen of
// that density would make it.
#pragma once

#include "controls/Controls.h"
#include "canvas/Canvas.h"

#include <memory>
#include <string>
#include <vector>

class TOffscreenImage : public IImage {
public:
    TOffscreenImage(TSize size, double ratio) : FSize(size), FRatio(ratio) {}

    TCanvas& Canvas() override;
    void RemakeCanvas() override;
    // Another ratio, as a move to a screen of another density: the client
    // hears of it (OnRatioChange) when it has a canvas of the old one.
    void SetRatio(double ratio);
    TSize Size() const { return FSize; }

private:
    TSize FSize;  // in pixels of 96 dpi
    double FRatio;
    std::unique_ptr<TCanvas> FCanvas;
};

class TOffscreenLabel : public ILabel {
public:
    explicit TOffscreenLabel(std::string caption) : FCaption(std::move(caption)) {}
    std::string Caption() const override { return FCaption; }
    void SetCaption(const std::string& caption) override { FCaption = caption; }
    void SetFont(const std::string& name, int points) override
    {
        FontName = name;
        FontSize = points;
    }
    std::string FontName;
    int FontSize = 0;

private:
    std::string FCaption;
};

class TOffscreenSwatch : public ISwatch {
public:
    void SetColor(TColor color) override
    {
        Color = color;
        Colored = true;
    }
    TColor Color = 0;
    bool Colored = false;  // no colour was given yet
};

class TOffscreenPanel : public IPanel {
public:
    TOffscreenPanel(TSize size, double ratio = 1) : FSize(size), FRatio(ratio) {}
    ~TOffscreenPanel() override;

    int Width() const override { return FSize.width(); }
    int Height() const override { return FSize.height(); }
    IControl* AddBevel(std::string_view name, const TRect& bounds) override;
    IImage* AddImage(std::string_view name, const TRect& bounds) override;
    ISwatch* AddSwatch(std::string_view name, const TRect& bounds) override;
    ILabel* AddLabel(std::string_view name, TPoint at, const std::string& caption) override;
    void RemoveChild(IControl* child) override;

    struct TChild {
        std::string Name;
        TRect Bounds;  // a label's: its top-left corner, no size
        std::unique_ptr<IControl> Control;
    };
    // In the order they were made.
    const std::vector<TChild>& Children() const { return FChildren; }

private:
    IControl* Add(std::string_view name, const TRect& bounds, std::unique_ptr<IControl> control);

    TSize FSize;
    double FRatio;
    std::vector<TChild> FChildren;
};
