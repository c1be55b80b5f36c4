#include "qt/Controls.h"

#include "qt/ImageControl.h"
#include "qt/QtFont.h"
#include "canvas/Canvas.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QtMath>
#include <QLabel>
#include <QLineEdit>

#include <climits>
#include <memory>
#include <unordered_map>
#include <vector>

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
}

namespace {

// A child made with the panel as owner and parent, then named: a second
// child of the same name fails before it is shown.
template <class Control, class... Args>
Control* AddChild(TPanel* panel, std::string_view name, Args&&... args)
{
    auto control = std::make_unique<Control>(std::forward<Args>(args)..., panel);
    SetComponentName(control.get(), QString::fromUtf8(name.data(), qsizetype(name.size())));
    return control.release();
}

}  // namespace

IControl* TPanel::AddBevel(std::string_view name, const TRect& bounds)
{
    auto* bevel = AddChild<TBevel>(this, name);
    bevel->setGeometry(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    bevel->show();
    return bevel;
}

IImage* TPanel::AddImage(std::string_view name, const TRect& bounds)
{
    auto* image = AddChild<TImage>(this, name);
    image->setGeometry(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    image->show();
    return image;
}

ISwatch* TPanel::AddSwatch(std::string_view name, const TRect& bounds)
{
    auto* swatch = AddChild<TSwatch>(this, name);
    swatch->setGeometry(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    swatch->show();
    return swatch;
}

ILabel* TPanel::AddLabel(std::string_view name, TPoint at, const std::string& caption)
{
    auto* label = AddChild<TLabel>(this, name);
    label->move(at.x(), at.y());
    label->SetCaption(caption);
    label->show();
    return label;
}

void TPanel::RemoveChild(IControl* child)
{
    delete child;
    repaint();
}

TBevel::TBevel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);  // a lowered box
    setLineWidth(1);
    setMidLineWidth(0);
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

void TLabel::SetCaption(const std::string& caption) { SetLabelCaption(this, QString::fromStdString(caption)); }

void TLabel::SetFont(const std::string& name, int points) { SetControlFont(this, QString::fromStdString(name), points); }

TSwatch::TSwatch(QWidget* parent) : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void TSwatch::SetColor(TColor color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgb(ColorToRgb(color)));
    setPalette(colours);
    setAutoFillBackground(true);
}

void SetComponentName(QObject* component, const QString& name)
{
    if (QObject* owner = component->parent())
    {
        for (QObject* sibling : owner->children())
            if (sibling != component && sibling->objectName() == name)
                throw EComponentError(
                    QStringLiteral("A component named %1 already exists").arg(name).toStdString());
    }
    component->setObjectName(name);
}

namespace {

// The advances of the characters of one font, each measured once. A label
// that sizes itself is measured from them: the read-out changes the caption
// on every cursor move, and a full text layout per move would cost far more
// than the move itself. The advances are kept fractional, as the text layout
// places glyphs: summing whole-pixel advances loses up to half a pixel per
// character, about 10 px over a read-out, and the label would cut its end.
class TAdvanceTable {
public:
    explicit TAdvanceTable(const QFont& font)
        : FFont(font), FMetrics(font), FHeight(QFontMetrics(font).height())
    {
    }

    const QFont& Font() const { return FFont; }
    int Height() const { return FHeight; }
    // The width the text layout gives the text, rounded up to whole pixels.
    int Width(const QString& text)
    {
        qreal width = 0;
        for (const QChar c : text)
        {
            auto it = FAdvances.find(c.unicode());
            if (it == FAdvances.end())
                it = FAdvances.emplace(c.unicode(), FMetrics.horizontalAdvance(c)).first;
            width += it->second;
        }
        return qCeil(width);
    }

private:
    QFont FFont;
    QFontMetricsF FMetrics;
    int FHeight;
    std::unordered_map<char16_t, qreal> FAdvances;
};

TAdvanceTable& AdvancesOf(const QFont& font)
{
    static std::vector<std::unique_ptr<TAdvanceTable>> tables;  // a handful of fonts at most
    for (const auto& table : tables)
        if (table->Font() == font)
            return *table;
    tables.push_back(std::make_unique<TAdvanceTable>(font));
    return *tables.back();
}

// A label is as wide as its text, on one line. Only a text somewhat wider
// than the room left in its parent (the longest read-outs, with numbers such
// as -3,64519953188247E-4951) is wrapped at blanks onto a second line, so that
// it is shown whole rather than cut at the parent's edge; a plot's title line
// has room for two lines above the plot's frame. A text that would need more
// lines stays on one, as wide as it is.
void FitLabelToText(QLabel* label)
{
    TAdvanceTable& advances = AdvancesOf(label->font());
    const int width = advances.Width(label->text());
    const QWidget* parent = label->parentWidget();
    const int room = parent ? parent->contentsRect().right() + 1 - label->x() : INT_MAX;
    if (width > room && room > 0)
    {
        label->setWordWrap(true);
        const int wrappedHeight = label->heightForWidth(room);
        if (wrappedHeight <= 2 * advances.Height())
        {
            label->resize(room, wrappedHeight);
            return;
        }
    }
    if (label->wordWrap())
        label->setWordWrap(false);
    label->resize(width, advances.Height());
}

}  // namespace

void SetLabelCaption(QLabel* label, const QString& caption)
{
    if (label->text() == caption)
        return;
    label->setText(caption);
    FitLabelToText(label);
}

void SetControlFont(QWidget* control, const QString& name, int points)
{
    // The same font is asked for again and again (every read-out sets it).
    static QString lastName;
    static int lastPoints = -1;
    static QFont lastFont;
    if (name != lastName || points != lastPoints)
    {
        lastFont = MakeQFont(name, points);
        lastName = name;
        lastPoints = points;
    }
    if (control->font() == lastFont)
        return;
    control->setFont(lastFont);
    if (auto* label = qobject_cast<QLabel*>(control))
        FitLabelToText(label);
}

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Typed text never becomes a new item.
    setInsertPolicy(QComboBox::NoInsert);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { FTextEdited = true; });
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { FTextEdited = false; });
}

void TComboBox::SetItemIndex(int index)
{
    FTextEdited = false;
    setCurrentIndex(index);
}
