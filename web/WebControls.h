// The controls of the page: the core's control interfaces on HTML elements
// that the page's script makes and shows (PageBridge.h). An image draws on a
// canvas of the core at its panel's ratio (the device pixel ratio times the
// scale the page's layout gives the panel); what it drew reaches its
// <canvas> element when the page presents (PresentImages), once per event
// the page hands to the program.
#pragma once

#include "canvas/Canvas.h"
#include "controls/Controls.h"
#include "controls/OffscreenControls.h"

#include <memory>
#include <string>
#include <vector>

// An offscreen image (its canvas and ratio kept by the base) whose pixels
// are shown in a <canvas> element of the page.
class TWebImage : public TOffscreenImage {
public:
    TWebImage(int handle, TSize size, double ratio);  // size in CSS pixels
    ~TWebImage() override;

    void RemakeCanvas() override;
    // Shows the canvas on the page when it changed since it was last shown.
    void Present();
    int Handle() const { return FHandle; }

private:
    int FHandle;
    bool FChanged = false;
    std::vector<std::uint32_t> FRgba;  // what the page is shown: RGBA bytes
};

// Every image on the page, presented together.
void PresentImages();
// The image whose <canvas> has this handle, or none.
TWebImage* ImageOfHandle(int handle);

class TWebLabel : public ILabel {
public:
    TWebLabel(int handle, std::string caption) : FHandle(handle), FCaption(std::move(caption)) {}
    std::string Caption() const override { return FCaption; }
    void SetCaption(const std::string& caption) override;
    void SetFont(const std::string& name, int points) override;

private:
    int FHandle;
    std::string FCaption;
};

class TWebSwatch : public ISwatch {
public:
    explicit TWebSwatch(int handle) : FHandle(handle) {}
    void SetColor(TColor color) override;

private:
    int FHandle;
};

// A host panel already on the page (the element of `handle`); its children
// are made as elements inside it, its images at the panel's ratio.
class TWebPanel : public IPanel {
public:
    TWebPanel(int handle, TSize size, double ratio) : FHandle(handle), FSize(size), FRatio(ratio) {}
    ~TWebPanel() override;

    // The panel is shown at another ratio: its images are told, as a window
    // moved to a screen of another density tells them.
    void SetRatio(double ratio);
    double Ratio() const { return FRatio; }

    int Width() const override { return FSize.width(); }
    int Height() const override { return FSize.height(); }
    IControl* AddBevel(std::string_view name, const TRect& bounds) override;
    IImage* AddImage(std::string_view name, const TRect& bounds) override;
    ISwatch* AddSwatch(std::string_view name, const TRect& bounds) override;
    ILabel* AddLabel(std::string_view name, TPoint at, const std::string& caption) override;
    void RemoveChild(IControl* child) override;

private:
    struct TChild {
        std::string Name;
        int Handle;
        std::unique_ptr<IControl> Control;
    };
    int Add(std::string_view name, int kind, const TRect& bounds, const std::string& caption);

    int FHandle;
    TSize FSize;
    double FRatio;
    std::vector<TChild> FChildren;
};

// The form's inputs, read from their elements when the form asks.
class TWebEdit : public IEdit {
public:
    explicit TWebEdit(const char* id) : FId(id) {}
    std::string Text() const override;

private:
    const char* FId;
};

class TWebCheckBox : public ICheckBox {
public:
    explicit TWebCheckBox(const char* id) : FId(id) {}
    bool Checked() const override;

private:
    const char* FId;
};

// The page's combo box keeps the window's rule for its index: typing leaves
// no item selected, choosing one from the list selects it.
class TWebComboBox : public IComboBox {
public:
    explicit TWebComboBox(const char* id) : FId(id) {}
    int ItemIndex() const override;

private:
    const char* FId;
};
