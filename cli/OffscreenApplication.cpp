#include "cli/OffscreenApplication.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdio>

namespace {

// Qt's own chatter (a missing runtime folder, say) is no business of a user
// of the command line; only its critical messages get through.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "lnchain-cli: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

std::unique_ptr<TApplication> StartOffscreenApplication(Extended scale)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(double(scale), 'g', 17));
    qInstallMessageHandler(QuietQtMessages);
    static int argc = 1;
    static char name[] = "lnchain-cli";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<TApplication>(argc, argv);
    // The platform plugin is loaded now; PNG is built into Qt, so no other
    // plugin is needed, and looking for image format plugins would load
    // every one of them.
    QCoreApplication::setLibraryPaths({});
    return app;
}
