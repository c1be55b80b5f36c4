// Placeholder: being written.
#include "platform/NumberText.h"
namespace { QChar gSeparator = QLatin1Char('.'); }
// A point until SetDecimalSeparator is called. The overloads without a separator read it at each
// call, so a change takes effect from the next call.
QChar DecimalSeparator() { return gSeparator; }
void SetDecimalSeparator(QChar s) { gSeparator = s; }
// The format is stored as UTF-8, which is what toStdString produces.
EFormatError::EFormatError(const QString& f) : std::invalid_argument(f.toStdString()) {}
QString FloatToStr(Extended, QChar) { return {}; }
QString FloatToStr(Extended v) { return FloatToStr(v, gSeparator); }
QString Format(const QString&, Extended, QChar) { return {}; }
QString Format(const QString& f, Extended v) { return Format(f, v, gSeparator); }
bool TextToFloat(const QString&, Extended&, QChar) { return false; }
bool TextToFloat(const QString& t, Extended& v) { return TextToFloat(t, v, gSeparator); }
