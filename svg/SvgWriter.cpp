/*
 * Turns a drawing record into one SVG string, appended from front to back. SvgOf writes the header
 * and the optional title, fills the background, then takes the operations in record order, since
 * SVG paints later elements over earlier ones. Paths first go through VectorPathOf, which decides
 * between a square and a stroke. Lengths stay in device pixels until TSvgText::Length divides them
 * by the drawing's scale, so the writers below must not scale anything themselves.
 */
#include "svg/SvgWriter.h"

#include "svg/VectorDrawing.h"
#include "canvas/DrawingRecord.h"

#include <cmath>
#include <string_view>
#include <utility>

std::string SvgNumber(double value)
{
    const long long units = std::llround(value * 1e4);  // ten thousandths, halves away from zero
    // Negated in unsigned arithmetic, which is defined even for the lowest long long. The sign
    // comes from the rounded units, so -0.00003 rounds to 0 and gets no minus.
    const unsigned long long magnitude = units < 0 ? 0ULL - static_cast<unsigned long long>(units) : units;
    std::string text = units < 0 ? "-" : "";
    text += std::to_string(magnitude / 10000);
    if (unsigned fraction = static_cast<unsigned>(magnitude % 10000))
    {
        // Each trailing zero dropped takes one place with it, and the zeros lost in front are
        // padded back: 2.05 gives fraction 500, then 5 with places 2, so one zero goes before the
        // 5.
        int places = 4;
        while (fraction % 10 == 0)
            fraction /= 10, --places;
        const std::string digits = std::to_string(fraction);
        text += '.' + std::string(places - digits.size(), '0') + digits;
    }
    return text;
}

namespace {

// The document is written element by element into one string, the numbers
// in CSS pixels.
class TSvgText {
public:
    explicit TSvgText(double scale) : FScale(scale) {}

    std::string Text;

    TSvgText& operator<<(std::string_view text)
    {
        Text += text;
        return *this;
    }

    // A length of the drawing (device pixels) in CSS pixels.
    TSvgText& Length(double devicePixels)
    {
        // Divided before rounding, so 1 device pixel at scale 1.25 is written as 0.8. The scale
        // must not be zero.
        Text += SvgNumber(devicePixels / FScale);
        return *this;
    }

    TSvgText& Colour(TRgb rgb)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        Text += '#';
        for (const int channel : {RgbRed(rgb), RgbGreen(rgb), RgbBlue(rgb)})
        {
            // High half first: 10 becomes "0a". A channel must lie in 0 to 255 to stay within the
            // table.
            Text += kHex[channel >> 4];
            Text += kHex[channel & 15];
        }
        return *this;
    }

    // Text as XML character data or an attribute's value between double
    // quotes. The control characters that XML 1.0 does not allow are left
    // out; a text of the program has none.
    TSvgText& Escaped(std::string_view text)
    {
        for (const char c : text)
            switch (c)
            {
            case '&':
                Text += "&amp;";
                break;
            case '<':
                Text += "&lt;";
                break;
            case '>':
                Text += "&gt;";
                break;
            case '"':
                Text += "&quot;";
                break;
            default:
                // Without the cast, the bytes of multi-byte UTF-8 characters would be negative
                // where char is signed, and would be dropped.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                    Text += c;
            }
        return *this;
    }

private:
    double FScale;
};

void WriteRect(TSvgText& svg, const TVectorRect& rect, TRgb colour)
{
    svg << "<rect x=\"";
    svg.Length(rect.X) << "\" y=\"";
    svg.Length(rect.Y) << "\" width=\"";
    svg.Length(rect.Width) << "\" height=\"";
    svg.Length(rect.Height) << "\" fill=\"";
    svg.Colour(colour) << "\"/>\n";
}

void WriteFill(TSvgText& svg, const TRect& rect, TRgb colour)
{
    WriteRect(svg,
              TVectorRect{double(rect.x()), double(rect.y()), double(rect.width()), double(rect.height())},
              colour);
}

void WriteStroke(TSvgText& svg, const TVectorStroke& stroke, TRgb colour)
{
    svg << "<path d=\"M";
    for (std::size_t i = 0; i < stroke.Points.size(); ++i)
    {
        // An "L" holds for all the points after it, so later ones need just a space: (0,0), (3,0),
        // (3,3) at scale 1 give "M0 0L3 0 3 3".
        svg << (i == 0 ? "" : i == 1 ? "L" : " ");
        svg.Length(stroke.Points[i].X) << " ";
        svg.Length(stroke.Points[i].Y);
    }
    // SVG fills a path with black unless told otherwise, hence the explicit "none".
    svg << "\" fill=\"none\" stroke=\"";
    svg.Colour(colour) << "\" stroke-width=\"";
    svg.Length(stroke.Width) << "\"";
    // Flat caps are SVG's default and need no attribute.
    if (stroke.SquareCaps)
        svg << " stroke-linecap=\"square\"";
    svg << " stroke-linejoin=\"round\"";
    if (!stroke.Dashes.empty())
    {
        svg << " stroke-dasharray=\"";
        for (std::size_t i = 0; i < stroke.Dashes.size(); ++i)
            svg.Length(stroke.Dashes[i]) << (i + 1 < stroke.Dashes.size() ? " " : "");
        svg << "\"";
        if (stroke.DashOffset != 0)
        {
            svg << " stroke-dashoffset=\"";
            svg.Length(stroke.DashOffset) << "\"";
        }
    }
    svg << "/>\n";
}

// A family name as CSS writes it in a list of families: as it is when it is
// words that CSS reads as a name (letters, digits, '-', '_', not a digit
// first), else quoted, and quoted too when it is a generic family's keyword.
std::string CssFamily(const std::string& family)
{
    bool plain = !family.empty();
    // True at the start and after a space, so a leading, doubled or trailing space makes the name
    // quoted, as does a word such as "3" that begins with a digit. An empty name comes out as ''.
    bool wordStart = true;
    for (const char c : family)
    {
        const auto u = static_cast<unsigned char>(c);
        if (c == ' ')
        {
            plain = plain && !wordStart;
            wordStart = true;
            continue;
        }
        const bool letter =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-' || u >= 0x80;
        const bool digit = c >= '0' && c <= '9';
        plain = plain && (letter || (digit && !wordStart));
        wordStart = false;
    }
    plain = plain && !wordStart;
    for (const char* generic : {"serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui",
                                "inherit", "initial", "default"})
        plain = plain && family != generic;
    if (plain)
        return family;
    // Single quotes, because the name ends up in an attribute delimited by double quotes.
    std::string quoted = "'";
    for (const char c : family)
    {
        if (c == '\'' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

void WriteText(TSvgText& svg, const TRecordedText& text)
{
    // The box goes first so that the glyphs lie on top of it.
    WriteFill(svg, text.Box, text.Background);
    const TVectorPoint baseline = BaselineOf(text);
    svg << "<text x=\"";
    svg.Length(baseline.X) << "\" y=\"";
    svg.Length(baseline.Y) << "\" font-family=\"";
    // Quoting for CSS comes before escaping for XML: the viewer undoes them in the reverse order.
    svg.Escaped(CssFamily(text.Family) + ", sans-serif") << "\" font-size=\"";
    svg.Length(text.PixelSize) << "\" fill=\"";
    // A label's spaces are its layout: kept as they are, not collapsed.
    svg.Colour(text.Ink) << "\" xml:space=\"preserve\">";
    svg.Escaped(text.Text) << "</text>\n";
}

}  // namespace

std::string SvgOf(const TDrawingRecord& drawing, const std::string& title)
{
    TSvgText svg(drawing.Scale);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    svg.Length(drawing.Size.width()) << "\" height=\"";
    // The viewBox repeats the width and height, which makes one user unit one CSS pixel.
    svg.Length(drawing.Size.height()) << "\" viewBox=\"0 0 ";
    svg.Length(drawing.Size.width()) << " ";
    svg.Length(drawing.Size.height()) << "\">\n";
    if (!title.empty())
    {
        svg << "<title>";
        svg.Escaped(title) << "</title>\n";
    }
    WriteFill(svg, TRect(TPoint(0, 0), drawing.Size), drawing.Background);
    for (const TDrawingOperation& operation : drawing.Operations)
    {
        if (const auto* path = std::get_if<TRecordedPath>(&operation))
        {
            const TVectorPath vector = VectorPathOf(*path);
            if (const auto* square = std::get_if<TVectorRect>(&vector))
                WriteRect(svg, *square, path->Color);
            else
                WriteStroke(svg, std::get<TVectorStroke>(vector), path->Color);
        }
        else if (const auto* fill = std::get_if<TRecordedFill>(&operation))
            WriteFill(svg, fill->Rect, fill->Color);
        else if (const auto* text = std::get_if<TRecordedText>(&operation))
            WriteText(svg, *text);
    }
    svg << "</svg>\n";
    // Text is a member, not a local variable, so without std::move the whole document would be
    // copied.
    return std::move(svg.Text);
}
