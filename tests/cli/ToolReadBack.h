// Pictures of lnchain-cli read back with the tools a user has: poppler's
// pdftoppm and pdftotext for PDF, librsvg's rsvg-convert for SVG, and the
// SVG's own elements.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using Labels = std::vector<std::string>;

// Runs a tool of the system; its standard output, or nothing when it failed.
inline std::optional<QByteArray> RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

inline bool HavePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// At 72 dpi a point is a pixel: the page is the picture's size.
inline QImage RenderPdf(const QString& file)
{
    const QString stem = file + QStringLiteral(".72dpi");
    if (!RunTool(QStringLiteral("pdftoppm"), {"-r", "72", "-png", "-singlefile", file, stem}))
        return {};
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// At its own size in CSS pixels, on white.
inline QImage RenderSvgWithLibrsvg(const QString& file)
{
    const QString png = file + QStringLiteral(".rsvg.png");
    if (!RunTool(QStringLiteral("rsvg-convert"), {"--background-color", "white", "-o", png, file}))
        return {};
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// The PDF's text as pdftotext gives it, white space made single spaces.
inline QString PdfText(const QString& file)
{
    const std::optional<QByteArray> text = RunTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    EXPECT_TRUE(text.has_value()) << file.toStdString();
    return QString::fromUtf8(text.value_or(QByteArray())).simplified();
}

// The words of the PDF's text, sorted.
inline Labels PdfWords(const QString& file)
{
    Labels words;
    for (const QString& word : PdfText(file).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.push_back(word.toStdString());
    std::sort(words.begin(), words.end());
    return words;
}

// The texts of the SVG's <text> elements, sorted.
inline Labels SvgTexts(const QString& file)
{
    QFile svg(file);
    EXPECT_TRUE(svg.open(QIODevice::ReadOnly)) << file.toStdString();
    QXmlStreamReader xml(&svg);
    Labels texts;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts.push_back(xml.readElementText().toStdString());
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Every value of an attribute in the document, in order.
inline std::vector<QString> AttributeValues(const QString& file, const QString& name)
{
    QFile svg(file);
    EXPECT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    std::vector<QString> values;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.attributes().hasAttribute(name))
            values.push_back(xml.attributes().value(name).toString());
    return values;
}
