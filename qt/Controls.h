// The desktop's controls: Qt widgets behind the core's control interfaces
// (controls/Controls.h), and the few pieces of a component library that the
// windows need on top of Qt Widgets.
#pragma once

#include "controls/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QString>

class QObject;

// A raised panel that hosts other controls and takes no keyboard focus. Its
// children are Qt widgets with the panel as parent and owner.
class TPanel : public QFrame, public IPanel {
public:
    explicit TPanel(QWidget* parent = nullptr);

    int Width() const override { return width(); }
    int Height() const override { return height(); }
    IControl* AddBevel(std::string_view name, const TRect& bounds) override;
    IImage* AddImage(std::string_view name, const TRect& bounds) override;
    ISwatch* AddSwatch(std::string_view name, const TRect& bounds) override;
    ILabel* AddLabel(std::string_view name, TPoint at, const std::string& caption) override;
    // Frees the child and repaints the panel without it.
    void RemoveChild(IControl* child) override;
};

// A lowered box around other controls.
class TBevel : public QFrame, public IControl {
public:
    explicit TBevel(QWidget* parent);
};

// A label that sizes itself to its text (SetLabelCaption).
class TLabel : public QLabel, public ILabel {
public:
    explicit TLabel(QWidget* parent);
    std::string Caption() const override { return text().toStdString(); }
    void SetCaption(const std::string& caption) override;
    void SetFont(const std::string& name, int points) override;
};

class TSwatch : public QLabel, public ISwatch {
public:
    explicit TSwatch(QWidget* parent);
    void SetColor(TColor color) override;
};

class TEdit : public QLineEdit, public IEdit {
public:
    TEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}
    std::string Text() const override { return text().toStdString(); }
};

class TCheckBox : public QCheckBox, public ICheckBox {
public:
    TCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}
    bool Checked() const override { return isChecked(); }
};

// An editable combo box whose selected index follows the list (IComboBox).
class TComboBox : public QComboBox, public IComboBox {
public:
    explicit TComboBox(QWidget* parent = nullptr);

    int ItemIndex() const override { return FTextEdited ? -1 : currentIndex(); }
    // -1 selects nothing and empties the text field.
    void SetItemIndex(int index);

private:
    bool FTextEdited = false;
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
