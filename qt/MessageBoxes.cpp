/*
 * Turns a message record into a modal box with a single OK button, and returns only once that box
 * is closed.
 */
#include "qt/MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>

void TQtMessageBoxes::Show(const TMessageRecord& message)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (message.Kind)
    {
    case TMessageKind::Plain: icon = QMessageBox::NoIcon; break;
    case TMessageKind::Error:
    case TMessageKind::Stop: icon = QMessageBox::Critical; break;
    case TMessageKind::Information: icon = QMessageBox::Information; break;
    }
    const QString text = QString::fromStdString(WithLineFeeds(message.Text));
    QMessageBox box(icon, QString::fromStdString(message.Caption), text, QMessageBox::NoButton);
    // Qt would otherwise guess the format, and a text that looks like HTML would lose its tags.
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}
