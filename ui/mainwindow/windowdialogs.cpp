#include "ui/mainwindow/windowdialogs.h"

#include "ui/common/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>

QString WindowDialogs::OpenDialog1(QWidget* parent, const QString& startDir)
{
    QFileDialog dialog(parent);
    dialog.setDirectory(startDir);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile); // the chosen file need not exist
    dialog.setNameFilter(QStringLiteral("Textfile (*.lng)"));
    dialog.setDefaultSuffix(QStringLiteral("lng"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool WindowDialogs::AskWhereToSave(QWidget* parent, orv::SaveChoice& choice)
{
    return orv::AskWhereToSave(parent, choice);
}

bool WindowDialogs::AskHowToPrint(QWidget* parent, QPrinter& printer, orv::FigureOptions& options)
{
    return orv::AskHowToPrint(parent, printer, options);
}

QString WindowDialogs::AskExplorationToOpen(QWidget* parent, const QString& startDir)
{
    QFileDialog dialog(parent, orv::W(orv::Word::OpenExploration));
    dialog.setDirectory(startDir);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(orv::W(orv::Word::ExplorationFilter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString WindowDialogs::AskExplorationToSave(QWidget* parent, const QString& suggested)
{
    QFileDialog dialog(parent, orv::W(orv::Word::SaveExploration));
    dialog.selectFile(suggested);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(orv::W(orv::Word::ExplorationFilter));
    dialog.setDefaultSuffix(QStringLiteral("orvanta"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

WindowEnvironment WindowEnvironment::System()
{
    WindowEnvironment env;
    const QString appDir = QCoreApplication::applicationDirPath();
    env.dataDirs = {appDir, QDir(appDir).filePath(QStringLiteral("../" ORVANTA_DATA_SUBDIR))};
    env.localeId = orv::LocaleIdentifier(QLocale::system());
    return env;
}
