// The glyph bitmaps of the builds without Qt (glyphs/GlyphBitmaps.h) against
// what Qt draws here: the committed data against what the tool makes of the
// installed font now, every set against the run-time glyph cache, and text
// drawn from a set's bitmaps against the canvas's own.
#include "canvas/Canvas.h"
#include "canvas/GlyphCache.h"
#include "glyphs/GlyphBitmaps.h"
#include "qt/GlyphRender.h"

#include "GeneratedData.h"

#include <QGuiApplication>

#include <QByteArray>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the program's labels are made of: printable ASCII, a few signs and
// spaces, the Russian alphabet.
std::vector<char32_t> LabelCodes()
{
    std::vector<char32_t> codes;
    for (char32_t code = 0x20; code <= 0x7E; ++code)
        codes.push_back(code);
    for (char32_t code : {U'\u00A0', U'°', U'±', U'·', U'×', U'Ё'})
        codes.push_back(code);
    for (char32_t code = U'А'; code <= U'я'; ++code)
        codes.push_back(code);
    for (char32_t code : {U'ё', U'\u2009', U'–', U'—', U'…', U'−'})
        codes.push_back(code);
    return codes;
}

// The line (from 1) on which two texts first differ.
int FirstDifferentLine(const QByteArray& a, const QByteArray& b)
{
    const auto [at, _] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return int(std::count(a.begin(), at, '\n')) + 1;
}

const QString kCommittedPath = QStringLiteral(LNCHAIN_SOURCE_DIR "/glyphs/GlyphBitmapsData.cpp");

// Runs make_glyph_bitmaps with the arguments in the environment; its standard
// output, or nothing when it fails.
QByteArray RunTool(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(QStringLiteral(LNCHAIN_GLYPH_TOOL), arguments);
    if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
    {
        ADD_FAILURE() << "make_glyph_bitmaps failed: " << tool.errorString().toStdString() << ", exit code "
                      << tool.exitCode();
        return {};
    }
    return tool.readAllStandardOutput();
}

TEST(GlyphBitmaps, TheCommittedDataIsWhatTheToolMakesOfTheInstalledFont)
{
    const QByteArray committed = ReadFile(kCommittedPath);
    ASSERT_FALSE(committed.isEmpty()) << kCommittedPath.toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString madePath = dir.filePath(QStringLiteral("GlyphBitmapsData.cpp"));
    RunTool({madePath}, QProcessEnvironment::systemEnvironment());
    const QByteArray made = ReadFile(madePath);
    ASSERT_FALSE(made.isEmpty());

    EXPECT_TRUE(made == committed)
        << "glyphs/GlyphBitmapsData.cpp is not what make_glyph_bitmaps makes of this machine's font (the first "
           "difference is on line "
        << FirstDifferentLine(made, committed)
        << "). If the rendering was meant to change, write it anew with: cmake --build <build folder> --target "
           "glyph_bitmaps";
}

// Scaling for a denser screen would make Qt render unhinted glyphs, another
// platform would have other fonts, and a comma locale would write the ratios
// with commas: what the tool makes depends on none of them.
TEST(GlyphBitmaps, TheToolMakesTheSameWhateverTheCallersScalingPlatformAndLocale)
{
    const QByteArray plain = RunTool({}, QProcessEnvironment::systemEnvironment());
    ASSERT_FALSE(plain.isEmpty());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    environment.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("144"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
    const QByteArray scaled = RunTool({}, environment);
    EXPECT_TRUE(scaled == plain) << "first difference on line " << FirstDifferentLine(scaled, plain);
}

TEST(GlyphBitmaps, EverySetHoldsTheLabelsCodesAtItsRatio)
{
    EXPECT_STREQ(kGlyphBitmapFamily, "DejaVu Sans Condensed");
    const std::vector<double> ratios(std::begin(kGlyphBitmapRatios), std::end(kGlyphBitmapRatios));
    EXPECT_EQ(ratios, (std::vector<double>{1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4}));
    const std::vector<char32_t> codes = LabelCodes();
    int lastHeight = 0;
    for (const TGlyphBitmapSet& set : kGlyphBitmapSets)
    {
        SCOPED_TRACE("ratio " + std::to_string(set.Ratio));
        EXPECT_EQ(set.Ratio, ratios[&set - kGlyphBitmapSets]);
        // 8 pt at 96 dpi is 11 px, scaled by the ratio and rounded.
        EXPECT_EQ(set.PixelSize, std::lround(11 * set.Ratio));
        EXPECT_GT(set.Height, lastHeight);
        EXPECT_GT(set.Ascent, set.Height / 2);
        EXPECT_LT(set.Ascent, set.Height);
        lastHeight = set.Height;

        ASSERT_EQ(set.Count, codes.size());
        for (std::size_t i = 0; i < set.Count; ++i)
        {
            EXPECT_EQ(set.Glyphs[i].Code, codes[i]) << i;
            EXPECT_EQ(FindGlyph(set, codes[i]), &set.Glyphs[i]) << Hex(codes[i]);
        }
        for (char32_t missing : {U'\0', U'\x1F', U'\x7F', U'\u00B2', U'\u0400', U'\u0450', U'\u0452', U'\u2015',
                                 U'\u2213', U'\U0010FFFF'})
            EXPECT_EQ(FindGlyph(set, missing), nullptr) << Hex(missing);

        // Spaces have no ink, but an advance all the same.
        for (char32_t space : {U' ', U'\u00A0', U'\u2009'})
        {
            const TGlyphBitmap* glyph = FindGlyph(set, space);
            ASSERT_NE(glyph, nullptr);
            EXPECT_EQ(glyph->Width, 0) << Hex(space);
            EXPECT_GT(glyph->Advance, 0) << Hex(space);
        }
        // Every other glyph is inked, in its first and its last column (the
        // columns are the inked ones), and the coverage of one glyph follows
        // that of the one before.
        std::uint32_t offset = 0;
        for (std::size_t i = 0; i < set.Count; ++i)
        {
            const TGlyphBitmap& glyph = set.Glyphs[i];
            EXPECT_EQ(glyph.Offset, offset) << Hex(glyph.Code);
            offset += std::uint32_t(glyph.Width * set.Height);
            if (glyph.Code == U' ' || glyph.Code == U'\u00A0' || glyph.Code == U'\u2009')
                continue;
            ASSERT_GT(glyph.Width, 0) << Hex(glyph.Code);
            const std::uint8_t* coverage = set.Coverage + glyph.Offset;
            bool firstInked = false;
            bool lastInked = false;
            for (int y = 0; y < set.Height; ++y)
            {
                firstInked |= coverage[y * glyph.Width] != 0;
                lastInked |= coverage[y * glyph.Width + glyph.Width - 1] != 0;
            }
            EXPECT_TRUE(firstInked && lastInked) << Hex(glyph.Code);
        }
    }
}

// The set of the ratio this program runs at (1, and 2 in the test
// glyphs_ratio2) against the glyphs Qt draws here at run time, as
// the desktop drew every label before it had the bitmaps; and the glyph
// cache gives the set's glyphs.
TEST(GlyphBitmaps, TheSetOfTheScreensRatioIsWhatQtDrawsThere)
{
    const double ratio = qApp->devicePixelRatio();
    const auto set = std::find_if(std::begin(kGlyphBitmapSets), std::end(kGlyphBitmapSets),
                                  [&](const TGlyphBitmapSet& s) { return s.Ratio == ratio; });
    ASSERT_NE(set, std::end(kGlyphBitmapSets)) << "no set at ratio " << ratio;
    const std::unique_ptr<TGlyphFont> qt = MakeQtGlyphFont("MS Sans Serif", set->PixelSize);
    TGlyphFont& cached = TGlyphFont::For("MS Sans Serif", 8, ratio);
    EXPECT_EQ(qt->Family(), kGlyphBitmapFamily);
    for (TGlyphFont* font : {qt.get(), &cached})
    {
        EXPECT_EQ(font->PixelSize(), set->PixelSize);
        EXPECT_EQ(font->Height, set->Height);
        EXPECT_EQ(font->Ascent, set->Ascent);
        for (std::size_t i = 0; i < set->Count; ++i)
        {
            const TGlyphBitmap& bitmap = set->Glyphs[i];
            const TGlyphFont::TGlyph& glyph = font->Glyph(bitmap.Code);
            EXPECT_EQ(bitmap.Advance, glyph.Advance) << Hex(bitmap.Code);
            EXPECT_EQ(bitmap.Left, glyph.Left) << Hex(bitmap.Code);
            ASSERT_EQ(bitmap.Width, glyph.Width) << Hex(bitmap.Code);
            const std::vector<std::uint8_t> coverage(set->Coverage + bitmap.Offset,
                                                     set->Coverage + bitmap.Offset + bitmap.Width * set->Height);
            EXPECT_EQ(coverage, glyph.Coverage) << Hex(bitmap.Code);
        }
    }
}

// Coverage a (of 255) of ink over a pixel, each channel rounded to nearest.
QRgb Over(QRgb under, QRgb ink, int a)
{
    const auto channel = [&](int shift) {
        const int u = int(under >> shift) & 0xFF;
        const int i = int(ink >> shift) & 0xFF;
        return QRgb((u * (255 - a) + i * a + 127) / 255) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

TEST(GlyphBitmaps, TextDrawnFromASetIsTheCanvasText)
{
    // Overhanging and overlapping glyphs, signs, spaces and Cyrillic.
    const std::u32string text = U"−12,5° ×Ajy \"Ёлка\" Щ…fj\u2009Vy_W";
    const QString label = QString::fromUcs4(text.data(), text.size());
    constexpr QRgb kGround = 0xFF00FF00;
    constexpr QRgb kBrush = 0xFFFFFFF0;
    constexpr QRgb kInk = 0xFF802040;
    for (const TGlyphBitmapSet& set : kGlyphBitmapSets)
    {
        SCOPED_TRACE("ratio " + std::to_string(set.Ratio));
        int width = 0;
        for (char32_t code : text)
        {
            const TGlyphBitmap* glyph = FindGlyph(set, code);
            ASSERT_NE(glyph, nullptr) << Hex(code);
            width += glyph->Advance;
        }
        const QPoint at(5, 3);
        const int canvasWidth = width + 10;
        const int canvasHeight = set.Height + 6;

        TCanvas canvas(canvasWidth, canvasHeight, set.Ratio);
        canvas.Brush.Color = RGB(0, 255, 0);
        canvas.FillRect(0, 0, canvasWidth, canvasHeight);
        canvas.Brush.Color = RGB(0xFF, 0xFF, 0xF0);
        canvas.Font.Color = RGB(0x80, 0x20, 0x40);
        canvas.TextOut(at.x(), at.y(), label.toStdString());
        ASSERT_EQ(canvas.TextWidth(label.toStdString()), width);
        ASSERT_EQ(canvas.TextHeight(label.toStdString()), set.Height);

        // The box of the text takes the brush, then each glyph's ink inside
        // the box goes over what is there.
        QImage expected(canvasWidth, canvasHeight, QImage::Format_RGB32);
        expected.fill(kGround);
        const QRect box(at, QSize(width, set.Height));
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                expected.setPixel(x, y, kBrush);
        int penX = at.x();
        for (char32_t code : text)
        {
            const TGlyphBitmap& glyph = *FindGlyph(set, code);
            for (int row = 0; row < set.Height; ++row)
                for (int column = 0; column < glyph.Width; ++column)
                {
                    const QPoint pixel(penX + glyph.Left + column, at.y() + row);
                    const int a = set.Coverage[glyph.Offset + row * glyph.Width + column];
                    if (a != 0 && box.contains(pixel))
                        expected.setPixel(pixel, Over(expected.pixel(pixel), kInk, a));
                }
            penX += glyph.Advance;
        }

        int inked = 0;
        for (int y = 0; y < canvasHeight; ++y)
            for (int x = 0; x < canvasWidth; ++x)
            {
                ASSERT_EQ(canvas.Pixel(x, y), expected.pixel(x, y)) << "pixel " << x << "," << y;
                inked += expected.pixel(x, y) != kGround && expected.pixel(x, y) != kBrush;
            }
        EXPECT_GT(inked, width);
    }
}

}  // namespace
