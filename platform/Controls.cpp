/*
 * The label and font setters return early when nothing changes, so repeated calls cost no new
 * layout. The combo box keeps one flag that makes ItemIndex report -1: typing raises it, a choice
 * or SetItemIndex clears it.
 */
#include "platform/Controls.h"

#include "platform/Canvas.h"

#include <QLabel>

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
}

void SetComponentName(QObject* component, const QString& name)
{
    // Without a parent the name is set unchecked. A clash throws before setObjectName, so the
    // component keeps its old name.
    if (QObject* owner = component->parent())
    {
        for (QObject* sibling : owner->children())
            if (sibling != component && sibling->objectName() == name)
                throw EComponentError(
                    QStringLiteral("A component named %1 already exists").arg(name).toStdString());
    }
    component->setObjectName(name);
}

void SetLabelCaption(QLabel* label, const QString& caption)
{
    if (label->text() == caption)
        return;
    label->setText(caption);
    label->adjustSize();
}

void SetControlFont(QWidget* control, const QString& name, int points)
{
    const QFont font = MakeQFont(name, points);
    if (control->font() == font)
        return;
    control->setFont(font);
    if (auto* label = qobject_cast<QLabel*>(control))
        label->adjustSize();
}

#include <QLineEdit>

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Typed text never becomes a new item.
    setInsertPolicy(QComboBox::NoInsert);
    // textEdited reports typing only, not text set by the program, so setCurrentIndex cannot raise
    // the flag.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { FTextEdited = true; });
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { FTextEdited = false; });
}

void TComboBox::SetItemIndex(int index)
{
    // activated comes from user choices only, so a change made in code must clear the flag itself.
    FTextEdited = false;
    setCurrentIndex(index);
}
