/*
 * Stands in for a toolkit with plain objects. The panel owns its children and hands out raw
 * pointers, valid until RemoveChild or the end of the panel. An image makes its canvas on first
 * use and keeps it until RemakeCanvas; a new ratio only notifies, so the handler has to ask for
 * the new canvas.
 */
#include "controls/OffscreenControls.h"

#include <algorithm>

TCanvas& TOffscreenImage::Canvas()
{
    if (!FCanvas)
        RemakeCanvas();
    return *FCanvas;
}

void TOffscreenImage::RemakeCanvas()
{
    // The old canvas, null the first time, is still alive during the call: the assignment frees it
    // only once the new one exists.
    FCanvas = MakeControlCanvas(FSize, FRatio, FCanvas.get());
}

void TOffscreenImage::SetRatio(double ratio)
{
    FRatio = ratio;
    if (FCanvas && FCanvas->Scale() != ratio && OnRatioChange)
        OnRatioChange(this);
}

TOffscreenPanel::~TOffscreenPanel() = default;

IControl* TOffscreenPanel::Add(std::string_view name, const TRect& bounds, std::unique_ptr<IControl> control)
{
    if (std::any_of(FChildren.begin(), FChildren.end(), [&](const TChild& child) { return child.Name == name; }))
        throw EComponentError("A component named " + std::string(name) + " already exists");
    // Growing the vector moves the unique pointers, not the controls, so pointers given out
    // earlier stay valid.
    FChildren.push_back(TChild{std::string(name), bounds, std::move(control)});
    return FChildren.back().Control.get();
}

IControl* TOffscreenPanel::AddBevel(std::string_view name, const TRect& bounds)
{
    return Add(name, bounds, std::make_unique<IControl>());
}

IImage* TOffscreenPanel::AddImage(std::string_view name, const TRect& bounds)
{
    return static_cast<IImage*>(Add(name, bounds, std::make_unique<TOffscreenImage>(bounds.size(), FRatio)));
}

ISwatch* TOffscreenPanel::AddSwatch(std::string_view name, const TRect& bounds)
{
    return static_cast<ISwatch*>(Add(name, bounds, std::make_unique<TOffscreenSwatch>()));
}

ILabel* TOffscreenPanel::AddLabel(std::string_view name, TPoint at, const std::string& caption)
{
    return static_cast<ILabel*>(Add(name, TRect(at, TSize()), std::make_unique<TOffscreenLabel>(caption)));
}

void TOffscreenPanel::RemoveChild(IControl* child)
{
    // A pointer that is not a child removes nothing.
    std::erase_if(FChildren, [&](const TChild& c) { return c.Control.get() == child; });
}
