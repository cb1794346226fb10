// Orvanta: space-time diagrams of special relativity.
#include "core/version.h"
#include "qtseam/strings.h"
#include "ui/mainwindow/principale.h"
#include "ui/practice/practicecommandline.h"

#include <QApplication>
#include <QPixmapCache>
#include <QStyleFactory>

#include <csignal>
#include <cstdio>
#include <cstring>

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
    orv::qt::InstallCp1252Converter();
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationVersion(QString::fromLatin1(orv::kVersion));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The style caches a few pixmaps per palette, and every dialog brings new
    // palettes, so the cache fills with pixmaps never used again up to its
    // limit: a small one (256 kB) keeps the resident size flat over a long
    // session, and redrawing a bevel costs next to nothing.
    QPixmapCache::setCacheLimit(256);

    // The about box and the file error box are made when they are shown, each
    // time afresh, in the language of that moment; nothing is made in advance.
    Tprincipale window;
    window.ShowAsRemembered();
    if (practice.set)
        window.OpenPractice(*practice.set);
    return app.exec();
}
