// Orvanta: space-time diagrams of special relativity.
#include "avviso/versione.h"
#include "mainwindow/principale.h"
#include "riguardo/info.h"

#include <QApplication>
#include <QPixmapCache>
#include <QStyleFactory>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The style caches a few pixmaps per palette, and every dialog brings new
    // palettes; a small cache keeps the resident size flat over a long session.
    QPixmapCache::setCacheLimit(1024);

    Tprincipale window;
    // One about box and one file error box made at start-up in the start-up
    // language; they are never shown.
    std::unique_ptr<Tinfo> startupInfo;
    std::unique_ptr<Tversione> startupVersione;
    QObject::connect(&window, &Tprincipale::formCreated, [&] {
        startupInfo = std::make_unique<Tinfo>(nullptr, window.Language());
        startupVersione = std::make_unique<Tversione>(nullptr, window.Language());
    });

    window.showMaximized();
    return app.exec();
}
