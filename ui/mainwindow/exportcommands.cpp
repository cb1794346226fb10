#include "ui/mainwindow/exportcommands.h"

#include "ui/common/translation.h"
#include "ui/mainwindow/diagramcontroller.h"
#include "ui/mainwindow/windowdialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinter>

void ExportCommands::Copy(bool printColours)
{
    if (!controller_.Diagram().Started())
        return;
    orv::FigureOptions options;
    options.palette = printColours ? orv::Palette::Print : orv::Palette::Screen;
    orv::CopyFigure(controller_.CurrentFigure(), options, controller_.TopicTitle());
}

void ExportCommands::Save(WindowDialogs& dialogs)
{
    if (!controller_.Diagram().Started())
        return;
    orv::SaveChoice choice;
    choice.path = QDir(lastSaveDir_.isEmpty() ? QDir::homePath() : lastSaveDir_)
                      .filePath(QStringLiteral("orvanta-%1-%2.png")
                                    .arg(orv::IndexOf(controller_.Scene().topic))
                                    .arg(controller_.Speed()));
    if (!dialogs.AskWhereToSave(window_, choice))
        return;
    lastSaveDir_ = QFileInfo(choice.path).absolutePath();
    // A picture too large or that cannot be made is a failure like any
    // other; the file that may be there stays as it is.
    QString failure;
    const QByteArray bytes = orv::FigureFile(controller_.CurrentFigure(), choice.options, choice.format, choice.scale,
                                             controller_.TopicTitle(), &failure);
    if (failure.isEmpty())
        failure = orv::WriteFileWhole(choice.path, bytes);
    if (failure.isEmpty())
        return;
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                    orv::W(orv::Word::SaveFailed).arg(choice.path, failure), QMessageBox::Ok, window_);
    box.setObjectName(QStringLiteral("saveFailedBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ExportCommands::Print(WindowDialogs& dialogs)
{
    if (!controller_.Diagram().Started())
        return;
    QPrinter printer(QPrinter::HighResolution);
    orv::FigureOptions options;
    options.palette = orv::Palette::Print;
    if (!dialogs.AskHowToPrint(window_, printer, options))
        return;
    orv::PrintFigure(printer, controller_.CurrentFigure(), options);
}
