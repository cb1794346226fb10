// Orvanta: space-time diagrams of special relativity.
#include "app/heapreport.h"
#include "core/version.h"
#include "ui/mainwindow/principale.h"
#include "ui/practice/practicecommandline.h"

#include <QApplication>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// Each time a window gets the focus, Qt (6.4) connects its focusObjectChanged
// to the application, and disconnects it when another window gets the focus;
// but a window whose platform window is destroyed while it has the focus (a
// list's popup closed with Escape or a click elsewhere, the help window
// closed) keeps its connection, and gets one more each time it has the focus
// again: some 100 bytes a time, for as long as the program runs. Only the
// focus window's connection is of use, so every other one is dropped.
void DropStaleFocusConnections(QGuiApplication& app)
{
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, &app, [&app](QWindow* focus) {
        for (QWindow* window : QGuiApplication::allWindows())
            if (window != focus)
                QObject::disconnect(window, &QWindow::focusObjectChanged, &app, nullptr);
    });
}

} // namespace

int main(int argc, char** argv)
{
    // Answered before any window system is touched, so it works anywhere.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("orvanta %s\n", orv::kVersion);
            return 0;
        }
    }

    // A practice set to open at start, read before any window opens: a bad
    // one is refused with a message, as the render tool refuses it.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const PracticeArguments practice = ParsePracticeArguments(args);
    if (!practice.error.isEmpty()) {
        std::fprintf(stderr, "orvanta: %s\n", practice.error.toLocal8Bit().constData());
        std::fputs(kPracticeUsage, stderr);
        return 2;
    }

    // A picture saved where a file-size limit holds must fail with a message,
    // not end the program.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication app(argc, argv);
    DropStaleFocusConnections(app);
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationVersion(QString::fromLatin1(orv::kVersion));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // No pixmap cache. The style caches its bevels under names made of the
    // palette, and every dialog brings new palettes, so the names are never
    // asked for again; Qt 6.4 keeps the name of every pixmap it evicts, so a
    // cache of any size grows by a few kilobytes with every dialog shown (a
    // file dialog about 7 kB). Without it the style draws each bevel afresh,
    // the same pixels, at next to no cost.
    QPixmapCache::setCacheLimit(0);

    // The about box and the file error box are made when they are shown, each
    // time afresh, in the language of that moment; nothing is made in advance.
    Tprincipale window;
    window.ShowAsRemembered();
    if (practice.set)
        window.OpenPractice(*practice.set);
    orv::StartHeapReportIfAsked(&window); // for the soak test only
    return app.exec();
}
