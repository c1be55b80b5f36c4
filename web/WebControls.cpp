/*
 * Backs the core's control interfaces with page elements addressed by integer handles. A panel has
 * the page make the element first, then stores name, handle and control together in its child
 * list, which owns the control. Drawing only marks an image as changed; PresentImages later
 * converts and hands over the pixels of marked images, found through a shared list that an image
 * joins when constructed and leaves when destroyed.
 */
#include "web/WebControls.h"

#include "web/PageBridge.h"
#include "web/Rgba.h"
#include "canvas/Color.h"

#include <algorithm>

namespace {

std::vector<TWebImage*>& Images()
{
    // Non-owning pointers; the list is built at first use, so it exists before the first image
    // joins.
    static std::vector<TWebImage*> images;
    return images;
}

}  // namespace

TWebImage::TWebImage(int handle, TSize size, double ratio) : TOffscreenImage(size, ratio), FHandle(handle)
{
    Images().push_back(this);
}

TWebImage::~TWebImage()
{
    // Otherwise PresentImages and ImageOfHandle would follow a dangling pointer.
    std::erase(Images(), this);
}

void TWebImage::RemakeCanvas()
{
    TOffscreenImage::RemakeCanvas();
    // Set after the base has run, so the hook lands on the canvas it leaves in place.
    Canvas().OnChange = [this](const TRect&) { FChanged = true; };
    // Marked even if nothing is drawn yet, so the element takes the new size at the next Present.
    FChanged = true;
}

void TWebImage::Present()
{
    if (!FChanged)  // nothing drawn since it was shown, or no canvas yet
        return;
    FChanged = false;
    const TBitmap& image = Canvas().Image();
    RgbaOf(image, FRgba);
    page::ShowPixels(FHandle, reinterpret_cast<const std::uint8_t*>(FRgba.data()), image.width(), image.height());
}

void PresentImages()
{
    for (TWebImage* image : Images())
        image->Present();
}

TWebImage* ImageOfHandle(int handle)
{
    for (TWebImage* image : Images())
        if (image->Handle() == handle)
            return image;
    return nullptr;
}

void TWebLabel::SetCaption(const std::string& caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    page::SetCaption(FHandle, caption);
}

void TWebLabel::SetFont(const std::string& name, int points)
{
    page::SetFont(FHandle, name, points);
}

void TWebSwatch::SetColor(TColor color)
{
    // Keeps the low 24 bits: 0xFF102030 goes to the page as 0x102030.
    page::SetColor(FHandle, ColorToRgb(color) & 0xFFFFFF);
}

TWebPanel::~TWebPanel()
{
    for (const TChild& child : FChildren)
        page::RemoveChild(child.Handle);
}

void TWebPanel::SetRatio(double ratio)
{
    // Stored first, so an image a client adds during the loop below already starts at the new
    // ratio.
    FRatio = ratio;
    // A client may remake its children on the way: the images are found
    // again by their handles, one at a time.
    std::vector<int> handles;
    for (const TChild& child : FChildren)
        if (dynamic_cast<TWebImage*>(child.Control.get()))
            handles.push_back(child.Handle);
    for (int handle : handles)
        if (TWebImage* image = ImageOfHandle(handle))
            image->SetRatio(ratio);
}

int TWebPanel::Add(std::string_view name, int kind, const TRect& bounds, const std::string& caption)
{
    // Checked before the page is called, so a duplicate name leaves neither an element nor a list
    // entry.
    if (std::any_of(FChildren.begin(), FChildren.end(), [&](const TChild& child) { return child.Name == name; }))
        throw EComponentError("A component named " + std::string(name) + " already exists");
    return page::AddChild(FHandle, page::TElementKind(kind), std::string(name), bounds.left(), bounds.top(),
                          bounds.width(), bounds.height(), caption);
}

IControl* TWebPanel::AddBevel(std::string_view name, const TRect& bounds)
{
    const int handle = Add(name, page::ekBevel, bounds, {});
    FChildren.push_back({std::string(name), handle, std::make_unique<IControl>()});
    // The pointer survives growth of the vector, since the control itself lives on the heap; it
    // ends with RemoveChild or the panel.
    return FChildren.back().Control.get();
}

IImage* TWebPanel::AddImage(std::string_view name, const TRect& bounds)
{
    const int handle = Add(name, page::ekImage, bounds, {});
    FChildren.push_back({std::string(name), handle, std::make_unique<TWebImage>(handle, bounds.size(), FRatio)});
    return static_cast<IImage*>(FChildren.back().Control.get());
}

ISwatch* TWebPanel::AddSwatch(std::string_view name, const TRect& bounds)
{
    const int handle = Add(name, page::ekSwatch, bounds, {});
    FChildren.push_back({std::string(name), handle, std::make_unique<TWebSwatch>(handle)});
    return static_cast<ISwatch*>(FChildren.back().Control.get());
}

ILabel* TWebPanel::AddLabel(std::string_view name, TPoint at, const std::string& caption)
{
    const int handle = Add(name, page::ekLabel, TRect(at, TSize()), caption);
    FChildren.push_back({std::string(name), handle, std::make_unique<TWebLabel>(handle, caption)});
    return static_cast<ILabel*>(FChildren.back().Control.get());
}

void TWebPanel::RemoveChild(IControl* child)
{
    const auto found =
        std::find_if(FChildren.begin(), FChildren.end(), [&](const TChild& c) { return c.Control.get() == child; });
    if (found == FChildren.end())
        return;
    page::RemoveChild(found->Handle);
    // Destroys the control too, so the caller's pointer is dead from here.
    FChildren.erase(found);
}

// Nothing is cached: each call reads the element's present value.
std::string TWebEdit::Text() const { return page::InputText(FId); }
bool TWebCheckBox::Checked() const { return page::InputChecked(FId); }
int TWebComboBox::ItemIndex() const { return page::ComboItemIndex(FId); }
