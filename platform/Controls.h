// The few pieces of a component library that the windows need on top of Qt
// Widgets: the host panel, component names that are unique per owner, and
// the event signatures of the image control.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>

class QLabel;
class QObject;

// A raised panel that hosts other controls and takes no keyboard focus.
class TPanel : public QFrame {
public:
    explicit TPanel(QWidget* parent = nullptr);
};

// Two components of one owner may not share a name.
class EComponentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Gives component its name among the components of owner (its parent);
// raises EComponentError when another one already carries that name.
void SetComponentName(QObject* component, const QString& name);

// Sets a label's caption; a label that sizes itself follows its text.
void SetLabelCaption(QLabel* label, const QString& caption);

// Sets the font of a control from a font name and a size in points (at 96
// pixels per inch); nothing happens when it already has that font. A label
// that sizes itself follows its new font.
void SetControlFont(QWidget* control, const QString& name, int points);

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

// Modifier keys and mouse buttons held, and the double-click flag.
enum TShiftFlag : std::uint8_t {
    ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64
};
using TShiftState = std::uint8_t;

// Positions are in the sender's client coordinates and are not limited to it.
using TMouseEvent = std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift,
                                       std::int32_t X, std::int32_t Y)>;
using TMouseMoveEvent =
    std::function<void(QObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y)>;
using TNotifyEvent = std::function<void(QObject* Sender)>;

// A drop-down list with an editable text field. Its selected index follows
// the list: typing in the text field leaves no item selected (-1), choosing
// an item from the list selects it again.
class TComboBox : public QComboBox {
public:
    explicit TComboBox(QWidget* parent = nullptr);

    int ItemIndex() const { return FTextEdited ? -1 : currentIndex(); }
    // -1 selects nothing and empties the text field.
    void SetItemIndex(int index);

private:
    bool FTextEdited = false;
};
