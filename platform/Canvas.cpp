// Placeholder: being written.
#include "platform/Canvas.h"
QRgb ColorToRgb(TColor c) { return 0xFF000000u | qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
TColor RgbToColor(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }
QFont MakeQFont(const QString& name, int points) { QFont f(name); f.setPixelSize((points * 96 + 36) / 72); return f; }
TCanvas::TCanvas(int w, int h) : FImage(w, h, QImage::Format_RGB32) { FImage.fill(Qt::white); }
void TCanvas::MoveTo(std::int32_t x, std::int32_t y) { FPenPos = QPoint(x, y); }
void TCanvas::LineTo(std::int32_t x, std::int32_t y) { FPenPos = QPoint(x, y); }
void TCanvas::FillRect(const QRect& r) { FillRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
void TCanvas::FillRect(int, int, int, int) {}
void TCanvas::TextOut(int, int, const QString&) {}
int TCanvas::TextWidth(const QString&) const { return 0; }
int TCanvas::TextHeight(const QString&) const { return 13; }
