#include "ui/mainwindow/exportcommands.h"

#include "qtseam/images.h"
#include "ui/common/translation.h"
#include "ui/mainwindow/diagramcontroller.h"
#include "ui/mainwindow/windowdialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QPrinter>
#include <QProgressDialog>
#include <QSettings>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// The save dialog's choices, remembered between runs.
const QString kSaveFormat = QStringLiteral("save/format");
const QString kSaveScale = QStringLiteral("save/scale");
const QString kSavePalette = QStringLiteral("save/printColours");
const QString kSavePanel = QStringLiteral("save/withPanel");

constexpr int kProgressDelayMs = 300; // a quick save shows no progress box

orv::SaveChoice RememberedChoice()
{
    const QSettings settings;
    orv::SaveChoice choice;
    const int format = settings.value(kSaveFormat, 0).toInt();
    if (format >= 0 && format <= static_cast<int>(orv::FigureFormat::Pdf))
        choice.format = static_cast<orv::FigureFormat>(format);
    choice.scale = std::clamp(settings.value(kSaveScale, 1).toInt(), 1, 8);
    choice.options.palette = settings.value(kSavePalette, false).toBool() ? orv::Palette::Print : orv::Palette::Screen;
    choice.options.withPanel = settings.value(kSavePanel, true).toBool();
    return choice;
}

void Remember(const orv::SaveChoice& choice)
{
    QSettings settings;
    settings.setValue(kSaveFormat, static_cast<int>(choice.format));
    if (choice.format == orv::FigureFormat::Png)
        settings.setValue(kSaveScale, choice.scale);
    settings.setValue(kSavePalette, choice.options.palette == orv::Palette::Print);
    settings.setValue(kSavePanel, choice.options.withPanel);
}

// Draws the figure's file and writes it whole: an empty text, or why it
// failed. It runs on a worker thread and reads only its own copies.
// A picture too large or that cannot be made is a failure like any other;
// the file that may be there stays as it is. Too little memory anywhere
// here is such a failure too, never an exception out of the worker.
QString WriteFigureFile(const orv::Figure& figure, const orv::SaveChoice& choice, const QString& title)
{
    try {
        QString failure;
        const QByteArray bytes = orv::FigureFile(figure, choice.options, choice.format, choice.scale, title, &failure);
        return failure.isEmpty() ? orv::WriteFileWhole(choice.path, bytes) : failure;
    } catch (const std::bad_alloc&) {
        return orv::NotEnoughMemoryFor(QFileInfo(choice.path).fileName());
    }
}

} // namespace

void ExportCommands::Copy(bool printColours, double scale, QSize client)
{
    if (!controller_.Diagram().Started())
        return;
    orv::FigureOptions options;
    options.palette = printColours ? orv::Palette::Print : orv::Palette::Screen;
    const orv::Figure shown = controller_.CurrentFigure();
    // At a scale the diagram is laid out for a smaller client: the figure as
    // shown, drawn large enough to give the figure at 100 % times the scale.
    double pixels = 1;
    if (scale != 1.0) {
        const int shownWidth = orv::FigureSize(shown, options).width();
        const int fullWidth = orv::FigureSize(controller_.FigureFor(client), options).width();
        pixels = std::max(scale, scale * fullWidth / std::max(1, shownWidth));
    }
    orv::CopyFigure(shown, options, controller_.TopicTitle(), pixels);
}

void ExportCommands::Save(WindowDialogs& dialogs)
{
    if (!controller_.Diagram().Started() || Saving())
        return;
    orv::SaveChoice choice = RememberedChoice();
    choice.path = QDir(lastSaveDir_.isEmpty() ? QDir::homePath() : lastSaveDir_)
                      .filePath(QStringLiteral("orvanta-%1-%2.%3")
                                    .arg(orv::IndexOf(controller_.Scene().topic))
                                    .arg(controller_.Speed())
                                    .arg(orv::ExtensionOf(choice.format)));
    if (!dialogs.AskWhereToSave(window_, choice))
        return;
    lastSaveDir_ = QFileInfo(choice.path).absolutePath();
    Remember(choice);

    const QString path = choice.path;
    const auto tell = [this, path](const QString& failure) {
        QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                        orv::W(orv::Word::SaveFailed).arg(path, failure), QMessageBox::Ok, window_);
        box.setObjectName(QStringLiteral("saveFailedBox"));
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    // The figure and its texts are values that the worker takes with it.
    // Too little memory to make them or to start the worker is a failure
    // told like any other; the window goes on.
    orv::Figure figure;
    QString title;
    try {
        figure = controller_.CurrentFigure();
        title = controller_.TopicTitle();
    } catch (const std::bad_alloc&) {
        figure = {};
        return tell(orv::NotEnoughMemoryFor(QFileInfo(path).fileName()));
    }
    auto* watcher = new QFutureWatcher<QString>(window_);
    watcher->setObjectName(QStringLiteral("saveWatcher"));
    saving_ = watcher;
    auto* progress = new QProgressDialog(orv::W(orv::Word::SavingPicture).arg(choice.path), QString(), 0, 0, window_);
    progress->setObjectName(QStringLiteral("saveProgress"));
    progress->setWindowModality(Qt::NonModal);
    progress->setMinimumDuration(kProgressDelayMs);
    progress->setValue(0);
    progress_ = progress;
    QObject::connect(watcher, &QFutureWatcher<QString>::finished, window_, [watcher, progress, tell] {
        const QString failure = watcher->result();
        watcher->deleteLater();
        progress->deleteLater();
        if (!failure.isEmpty())
            tell(failure);
    });
    try {
        watcher->setFuture(QtConcurrent::run([figure = std::move(figure), choice, title] {
            return WriteFigureFile(figure, choice, title);
        }));
    } catch (const std::bad_alloc&) {
        delete watcher;
        delete progress;
        tell(orv::NotEnoughMemoryFor(QFileInfo(path).fileName()));
    }
}

void ExportCommands::Print(WindowDialogs& dialogs, QSize minimum)
{
    if (!controller_.Diagram().Started())
        return;
    QPrinter printer(QPrinter::HighResolution);
    orv::FigureOptions options;
    options.palette = orv::Palette::Print;
    if (!dialogs.AskHowToPrint(window_, printer, options))
        return;
    orv::PrintFigure(
        printer, [this](QSize client) { return controller_.FigureFor(client); },
        orv::ToQSize(controller_.Diagram().Client()), minimum, options);
}
