// make_glyph_bitmaps [file]: writes GlyphBitmapsData.cpp, the glyph bitmaps of
// the window's font at each device pixel ratio of GlyphBitmaps.h, to the file
// (replaced only once the whole text is made) or to standard output.
//
// Each glyph is rendered by RenderGlyph, as the desktop's glyph cache renders
// it, in the font MakeQFont gives the window's "MS Sans Serif" 8 pt at the
// ratio, on Qt's offscreen platform. Each ratio's set is made by a process of
// its own (this program with --set) that Qt scales by that ratio, as it
// scales a window on a screen of that density: Qt renders glyphs unhinted
// once it scales, hinted at 1. The build target glyph_bitmaps runs it on the
// file in the source tree.
#include "tools/SourceOutput.h"
#include "glyphs/GlyphBitmaps.h"
#include "qt/GlyphRender.h"
#include "qt/QtFont.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

// The code points of every set, in increasing order: what the program's
// labels are made of (digits, signs, Latin and Cyrillic letters, punctuation).
struct TCodeRange {
    char32_t First;
    char32_t Last;
};
constexpr TCodeRange kCodeRanges[] = {
    {0x0020, 0x007E},  // printable ASCII
    {0x00A0, 0x00A0},  // no-break space
    {0x00B0, 0x00B1},  // degree sign, plus-minus sign
    {0x00B7, 0x00B7},  // middle dot
    {0x00D7, 0x00D7},  // multiplication sign
    {0x0401, 0x0401},  // Ё
    {0x0410, 0x044F},  // А to я
    {0x0451, 0x0451},  // ё
    {0x2009, 0x2009},  // thin space
    {0x2013, 0x2014},  // en dash, em dash
    {0x2026, 0x2026},  // horizontal ellipsis
    {0x2212, 0x2212},  // minus sign
};

constexpr char kRegenerate[] = "cmake --build <build folder> --target glyph_bitmaps";

std::string Format(const char* format, auto... values)
{
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The code point in UTF-8 for a comment; nothing for a space or a backslash
// (which would carry the comment on to the next line).
std::string CommentText(char32_t code)
{
    if (code == U' ' || code == U'\\' || code == 0x00A0 || code == 0x2009)
        return {};
    std::string text(1, ' ');
    text += QString::fromUcs4(&code, 1).toUtf8().toStdString();
    return text;
}

// Bytes as the text of string literals, a line each and not indented (the
// coverage is most of the file): printable characters as they are, the rest
// as octal escapes of as few digits as they need. A digit after an escape
// would lengthen it, so that one is escaped too; '?' is escaped so that no
// compiler sees a trigraph.
class TLiteralWriter {
public:
    explicit TLiteralWriter(std::string& out) : FOut(out) {}

    void Open()
    {
        FOut += '"';
        FAfterEscape = false;
    }
    void Close() { FOut += "\"\n"; }

    void Byte(std::uint8_t byte)
    {
        const bool plain = byte >= 0x20 && byte <= 0x7E && byte != '"' && byte != '\\' && byte != '?' &&
                           !(FAfterEscape && byte >= '0' && byte <= '7');
        if (plain)
            FOut += char(byte);
        else
            FOut += Format("\\%o", unsigned(byte));
        FAfterEscape = !plain;
    }

private:
    std::string& FOut;
    bool FAfterEscape = false;
};

// The shortest text that reads back as the ratio, with a full stop whatever
// the locale (the application object sets the user's).
std::string RatioText(double ratio)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, ratio).ptr);
}

// The definitions of the set of one ratio, its glyph table and coverage named
// by the set's index, and its entry in kGlyphBitmapSets.
struct TSetText {
    std::string Definitions;
    std::string Entry;
};

TSetText MakeSet(std::size_t index, const QFont& font)
{
    const QFontMetrics metrics(font);
    const int height = metrics.height();
    const int ascent = metrics.ascent();
    const double ratio = kGlyphBitmapRatios[index];
    const std::string n = std::to_string(index);

    std::string glyphs;
    std::string coverage;
    TLiteralWriter literal(coverage);
    std::uint32_t offset = 0;
    for (const TCodeRange& range : kCodeRanges)
        for (char32_t code = range.First; code <= range.Last; ++code)
        {
            const TGlyphFont::TGlyph glyph = RenderGlyph(font, code);
            const std::string comment = CommentText(code);
            glyphs += Format("    {0x%04X, %d, %d, %d, %u},", unsigned(code), glyph.Advance, glyph.Left, glyph.Width,
                             unsigned(offset));
            glyphs += comment.empty() ? "\n" : "  //" + comment + "\n";
            if (glyph.Width == 0)
                continue;
            coverage += Format("// U+%04X%s\n", unsigned(code), comment.c_str());
            for (int y = 0; y < height; ++y)  // a row a line
            {
                literal.Open();
                for (int x = 0; x < glyph.Width; ++x)
                    literal.Byte(glyph.Coverage[std::size_t(y) * glyph.Width + x]);
                literal.Close();
            }
            offset += std::uint32_t(glyph.Width) * std::uint32_t(height);
        }

    TSetText set;
    set.Definitions = Format("// Ratio %s: %d px, a line of %d rows, the baseline %d rows down.\n",
                             RatioText(ratio).c_str(), font.pixelSize(), height, ascent);
    set.Definitions += "constexpr TGlyphBitmap kGlyphs" + n + "[] = {\n" + glyphs + "};\n";
    set.Definitions += "constexpr std::uint8_t kCoverage" + n + "[] =\n" + coverage + ";\n";
    set.Entry = Format("    {%s, %d, %d, %d, kGlyphs%s, std::size(kGlyphs%s), kCoverage%s},\n", RatioText(ratio).c_str(),
                       font.pixelSize(), height, ascent, n.c_str(), n.c_str(), n.c_str());
    return set;
}

// The scaling variables of Qt: none of the caller's may reach a set's process.
constexpr const char* kScalingVariables[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                                              "QT_USE_PHYSICAL_DPI", "QT_ENABLE_HIGHDPI_SCALING",
                                              "QT_SCALE_FACTOR_ROUNDING_POLICY"};

// Between a set's definitions and its entry in the output of --set.
constexpr char kEntryMark[] = "\n//--entry--\n";

// What a set's process writes: the family drawn, the definitions, the entry.
std::string SetOutput(std::size_t index)
{
    if (index >= std::size(kGlyphBitmapRatios))
        throw std::runtime_error("there is no set " + std::to_string(index));
    const QFont font = MakeQFont(QStringLiteral("MS Sans Serif"), 8, kGlyphBitmapRatios[index]);
    // Made from whatever Qt falls back to, the sets would silently be
    // another font's.
    const QString drawn = InstalledFamily(font);
    if (drawn != font.family())
        throw std::runtime_error("Qt draws \"" + font.family().toStdString() + "\" with \"" + drawn.toStdString() +
                                 "\" in its place: the font is not installed");
    const TSetText set = MakeSet(index, font);
    return drawn.toStdString() + "\n" + set.Definitions + kEntryMark + set.Entry;
}

// Runs this program for one set, scaled by the set's ratio.
std::string RunSet(std::size_t index)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : kScalingVariables)
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (kGlyphBitmapRatios[index] != 1)
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromStdString(RatioText(kGlyphBitmapRatios[index])));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--set"), QString::number(index)});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("the set of ratio " + RatioText(kGlyphBitmapRatios[index]) + " could not be made");
    return process.readAllStandardOutput().toStdString();
}

std::string MakeSource()
{
    std::string family;
    std::string definitions;
    std::string entries;
    for (std::size_t i = 0; i < std::size(kGlyphBitmapRatios); ++i)
    {
        const std::string output = RunSet(i);
        const std::size_t line = output.find('\n');
        const std::size_t mark = output.find(kEntryMark);
        if (line == std::string::npos || mark == std::string::npos)
            throw std::runtime_error("the set of ratio " + RatioText(kGlyphBitmapRatios[i]) + " came back malformed");
        family = output.substr(0, line);
        // Appended in two steps: GCC 12 warns falsely (-Wrestrict) of
        // "\n" + a temporary string.
        definitions += '\n';
        definitions.append(output, line + 1, mark - line - 1);
        entries += output.substr(mark + std::strlen(kEntryMark));
    }
    return std::string("// Generated by make_glyph_bitmaps (tools/MakeGlyphBitmaps.cpp); do not edit. Regenerate: ") +
           kRegenerate + "\n"
           "//\n"
           "// The glyphs of the window's font at each ratio of kGlyphBitmapRatios, as the desktop draws them there.\n"
           "#include \"glyphs/GlyphBitmaps.h\"\n"
           "\n"
           "const char* const kGlyphBitmapFamily = \"" + family + "\";\n"
           "\n"
           "namespace {\n" +
           definitions +
           "\n"
           "}  // namespace\n"
           "\n"
           "const TGlyphBitmapSet kGlyphBitmapSets[std::size(kGlyphBitmapRatios)] = {\n" +
           entries +
           "};\n";
}

// Qt's chatter (a missing runtime folder, say) is not the tool's output;
// only its critical messages get through.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "make_glyph_bitmaps: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietQtMessages);
    // make_glyph_bitmaps --set I: the set of ratio I alone, for the program
    // that runs it scaled (the scaling is its environment's).
    const bool oneSet = argc == 3 && std::strcmp(argv[1], "--set") == 0;
    if (argc > 2 && !oneSet)
    {
        std::fprintf(stderr, "usage: %s [file]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!oneSet)
        for (const char* name : kScalingVariables)
            qunsetenv(name);
    QGuiApplication app(argc, argv);
    InstallFontSubstitutes();
    try
    {
        const std::string source = oneSet ? SetOutput(std::stoul(argv[2])) : MakeSource();
        return WriteSource(source, argc == 2 ? argv[1] : nullptr) ? 0 : 1;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "make_glyph_bitmaps: %s\n", error.what());
        return 1;
    }
}
