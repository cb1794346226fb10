#pragma once
// The questions the main window asks in dialogs, and what it is told about
// the system it runs on. The window uses the real dialogs and the system's
// locale; tests give their own answers, so that nothing modal opens and the
// start-up language is theirs.

#include "ui/picture/picture.h"
#include "ui/practice/practicedialogs.h"

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// The practice's questions (the set, the worksheet) are asked the same way.
class WindowDialogs : public PracticeDialogs {
public:
    // The open dialog of the load-language button: a language file, starting
    // in the given folder; an empty path when the user cancels.
    virtual QString OpenDialog1(QWidget* parent, const QString& startDir);
    // Where and how to save a picture, and how to print it; false when the
    // user cancels.
    virtual bool AskWhereToSave(QWidget* parent, orv::SaveChoice& choice);
    virtual bool AskHowToPrint(QWidget* parent, QPrinter& printer, orv::FigureOptions& options);
    // An exploration file to open, or where to save one; an empty path when
    // the user cancels.
    virtual QString AskExplorationToOpen(QWidget* parent, const QString& startDir);
    virtual QString AskExplorationToSave(QWidget* parent, const QString& suggested);
    // The window closes with explorer events not saved in a file: save them,
    // let them go, or stay open.
    enum class Unsaved { Save, Discard, Cancel };
    virtual Unsaved AskToSaveExploration(QWidget* parent, int events);
    // The exploration kept when the program was last closed: open it again?
    virtual bool AskToReopenExploration(QWidget* parent, int events);
};

// Where the program finds its language and help files (besides the current
// folder), and the system's locale number that chooses the start-up language.
struct WindowEnvironment {
    QStringList dataDirs;
    int localeId = 0;
    // Where the exploration of the explorer is kept between runs (in the
    // settings folder); none: it is not kept.
    QString keptExploration = {};
    // Beside the program and in its installed data folder; the system's
    // locale; the user's settings folder.
    static WindowEnvironment System();
};
