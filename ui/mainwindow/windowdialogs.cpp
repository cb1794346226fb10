/*
 * Puts the main window's questions to the user in modal dialogs and gathers the folders and locale
 * it starts with. The file questions each run a QFileDialog and turn a cancel into an empty path,
 * the one value a caller has to test. The picture and print questions are handed on to functions
 * in orv. The message boxes turn the button pressed into an enum or a bool, and leave the acting
 * on it to the caller.
 */
#include "ui/mainwindow/windowdialogs.h"

#include "ui/common/translation.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

QString WindowDialogs::OpenDialog1(QWidget* parent, const QString& startDir)
{
    QFileDialog dialog(parent);
    dialog.setDirectory(startDir);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile); // the chosen file need not exist
    dialog.setNameFilter(QStringLiteral("Textfile (*.lng)"));
    dialog.setDefaultSuffix(QStringLiteral("lng"));
    // constFirst needs a list that is not empty, so an accepted dialog without a file counts as
    // cancelled.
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
    // An absolute path also sets the folder shown, as no setDirectory is called here.
    dialog.selectFile(suggested);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(orv::W(orv::Word::ExplorationFilter));
    // Completes a name typed without an extension: lesson becomes lesson.orvanta.
    dialog.setDefaultSuffix(QStringLiteral("orvanta"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

WindowDialogs::Unsaved WindowDialogs::AskToSaveExploration(QWidget* parent, int events)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                    orv::W(orv::Word::UnsavedExploration).arg(events), QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("unsavedExplorationBox"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* save = box.addButton(QMessageBox::Save);
    QPushButton* discard = box.addButton(QMessageBox::Discard);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == save)
        return Unsaved::Save;
    // Escape or closing the box counts as its Cancel button, so anything but a clear Save or
    // Discard gives Cancel.
    return box.clickedButton() == discard ? Unsaved::Discard : Unsaved::Cancel;
}

bool WindowDialogs::AskToReopenExploration(QWidget* parent, int events)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(),
                    orv::W(orv::Word::ReopenExploration).arg(events), QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("reopenExplorationBox"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    // No is the box's escape button, so closing it unanswered returns false.
    return box.exec() == QMessageBox::Yes;
}

WindowEnvironment WindowEnvironment::System()
{
    WindowEnvironment env;
    const QString appDir = QCoreApplication::applicationDirPath();
    // The macro must be a string literal, as it is joined to "../" at compile time; from /opt/bin,
    // a value of share would give /opt/bin/../share.
    env.dataDirs = {appDir, QDir(appDir).filePath(QStringLiteral("../" ORVANTA_DATA_SUBDIR))};
    env.localeId = orv::LocaleIdentifier(QLocale::system());
    // This path is built from the application's names, so they must be set before the call.
    const QString settings = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // QDir takes an empty path as the current folder, so without this test the file would end up
    // there.
    if (!settings.isEmpty())
        env.keptExploration = QDir(settings).filePath(QStringLiteral("last.orvanta"));
    return env;
}
