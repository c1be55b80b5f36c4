/*
 * Registers three compiled-in pictures, from which Qt chooses by size.
 */
#include "mainwindow/AppIcon.h"

#include <QString>

QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/icon/%1.png").arg(size), QSize(size, size));
    return icon;
}
