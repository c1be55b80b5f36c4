/*
 * Passes on the first code point of the system's decimal point, or '.' when empty.
 */
#include "qt/RegionalSettings.h"

#include "numbertext/NumberText.h"

#include <QList>
#include <QLocale>
#include <QString>

void ReadRegionalSettings()
{
    const QList<uint> codes = QLocale::system().decimalPoint().toUcs4();
    SetDecimalSeparator(codes.isEmpty() ? U'.' : char32_t(codes.front()));
}
