// The controls as the toolkit-free code sees them: small interfaces that each
// front-end implements with its own controls (Qt widgets on the desktop, HTML
// elements in the page, plain objects where nothing is shown), and the event
// signatures of the image control.
#pragma once

#include "canvas/Color.h"
#include "canvas/Geometry.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

class TCanvas;

// Two components of one owner may not share a name.
class EComponentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IControl {
public:
    virtual ~IControl() = default;
};

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

// Modifier keys and mouse buttons held, and the double-click flag.
enum TShiftFlag : std::uint8_t {
    ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64
};
using TShiftState = std::uint8_t;

// Positions are in the sender's client coordinates and are not limited to it.
using TMouseEvent = std::function<void(IControl* Sender, TMouseButton Button, TShiftState Shift,
                                       std::int32_t X, std::int32_t Y)>;
using TMouseMoveEvent =
    std::function<void(IControl* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y)>;
using TNotifyEvent = std::function<void(IControl* Sender)>;

// The image control: shows its canvas 1:1 and passes the mouse on. Positions
// are in the canvas's device pixels.
class IImage : public IControl {
public:
    // The canvas is made at the control's size in device pixels the first
    // time it is asked for.
    virtual TCanvas& Canvas() = 0;
    // Replaces the canvas with a blank one at the control's present ratio;
    // the pen, the brush, the font and a recording go on in the new one.
    virtual void RemakeCanvas() = 0;

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    // The control's ratio is no longer the canvas's (its screen changed).
    TNotifyEvent OnRatioChange;
};

// A line of text that sizes itself to its caption.
class ILabel : public IControl {
public:
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // A font name and a size in points at 96 pixels per inch.
    virtual void SetFont(const std::string& name, int points) = 0;
};

// A small sunken box filled with one colour.
class ISwatch : public IControl {
public:
    virtual void SetColor(TColor color) = 0;
};

class IEdit : public IControl {
public:
    virtual std::string Text() const = 0;
};

class ICheckBox : public IControl {
public:
    virtual bool Checked() const = 0;
};

// A drop-down list with an editable text field. Its selected index follows
// the list: typing in the text field leaves no item selected (-1), choosing
// an item from the list selects it again.
class IComboBox : public IControl {
public:
    virtual int ItemIndex() const = 0;
};

// A raised panel that hosts other controls. Its children are made through it
// and belong to it; a name is unique among them.
class IPanel : public IControl {
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Each raises EComponentError when a child of that name exists.
    virtual IControl* AddBevel(std::string_view name, const TRect& bounds) = 0;
    virtual IImage* AddImage(std::string_view name, const TRect& bounds) = 0;
    virtual ISwatch* AddSwatch(std::string_view name, const TRect& bounds) = 0;
    virtual ILabel* AddLabel(std::string_view name, TPoint at, const std::string& caption) = 0;
    // Frees a child made by one of the above.
    virtual void RemoveChild(IControl* child) = 0;
};
