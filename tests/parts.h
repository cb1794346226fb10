/*
 * Stands in for the user in the window tests: it hands out pointers to a window's controls and
 * answers the dialogs the window would open. The parts structs look their widgets up once, while
 * they are constructed, so the widgets must exist by then. Answers puts a TestDialogs into the
 * main window, or finds the one already there, and the test sets its std::function members before
 * it triggers the action that asks. From then on the window owns that object, and the test only
 * holds a reference to it.
 */
#pragma once
// The controls of the program's windows, found by object name as a user finds
// them by sight: the windows keep their widgets private.

#include "ui/mainwindow/principale.h"
#include "ui/mainwindow/updown.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// T must be a QObject class, since both the search and the failure message use its meta-object.
// The search goes through all descendants of parent, not just its direct children.
template <class T>
T* Named(const QObject& parent, const char* name)
{
    // Type and name must both match: a QFrame named "Label1" is not found when a QLabel is asked
    // for.
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (!child)
        ADD_FAILURE() << "no " << T::staticMetaObject.className() << " named " << name;
    // Null after a failed search. ADD_FAILURE marks the test as failed but lets it run on, so a
    // caller that uses the pointer must expect null.
    return child;
}

// The main window's dialogs, answered as a test says, without showing
// anything: an unset answer cancels.
struct TestDialogs : WindowDialogs {
    // Gets the parent and the start directory and returns the chosen path. A test can also cancel
    // explicitly by returning an empty string, which is what the unset case gives.
    std::function<QString(QWidget*, const QString&)> open;
    std::function<bool(QWidget*, orv::SaveChoice&)> save;
    std::function<bool(QWidget*, QPrinter&, orv::FigureOptions&)> print;
    std::function<QString(QWidget*, const QString&)> openExploration;
    std::function<QString(QWidget*, const QString&)> saveExploration;

    QString OpenDialog1(QWidget* parent, const QString& startDir) override
    {
        // The test for a set function comes first because calling an empty std::function throws
        // std::bad_function_call.
        return open ? open(parent, startDir) : QString();
    }
    // With no answer set, && stops before the call: the result is false and choice stays as the
    // window filled it in. The set answer gets choice by reference and can change it before
    // returning true.
    bool AskWhereToSave(QWidget* parent, orv::SaveChoice& choice) override { return save && save(parent, choice); }
    bool AskHowToPrint(QWidget* parent, QPrinter& printer, orv::FigureOptions& options) override
    {
        return print && print(parent, printer, options);
    }
    QString AskExplorationToOpen(QWidget* parent, const QString& dir) override
    {
        return openExploration ? openExploration(parent, dir) : QString();
    }
    QString AskExplorationToSave(QWidget* parent, const QString& suggested) override
    {
        return saveExploration ? saveExploration(parent, suggested) : QString();
    }
    // Gets the number of events at stake, so a test can check the count as well as choose the
    // answer.
    std::function<Unsaved(QWidget*, int)> unsavedExploration;
    std::function<bool(QWidget*, int)> reopenExploration;
    Unsaved AskToSaveExploration(QWidget* parent, int events) override
    {
        // Unset gives Cancel, so a test that forgets to answer sees the window's cancelled path.
        return unsavedExploration ? unsavedExploration(parent, events) : Unsaved::Cancel;
    }
    bool AskToReopenExploration(QWidget* parent, int events) override
    {
        // Unset gives false, the same as a refusal to reopen.
        return reopenExploration && reopenExploration(parent, events);
    }

    // The practice's dialogs; a failure is recorded, not shown.
    std::function<bool(QWidget*, const orv::Texts&, orv::PracticeSet&)> practiceSet;
    std::function<QString(QWidget*, const QString&)> worksheetFile;
    std::function<bool(QWidget*, QPrinter&)> printWorksheet;
    // The texts in the order they were reported. Nothing here empties the list, so it grows over
    // the life of the window's dialogs.
    QStringList failures;

    bool AskPracticeSet(QWidget* parent, const orv::Texts& texts, orv::PracticeSet& set) override
    {
        return practiceSet && practiceSet(parent, texts, set);
    }
    QString AskWorksheetFile(QWidget* parent, const QString& proposed) override
    {
        return worksheetFile ? worksheetFile(parent, proposed) : QString();
    }
    bool AskHowToPrintWorksheet(QWidget* parent, QPrinter& printer) override
    {
        return printWorksheet && printWorksheet(parent, printer);
    }
    void TellFailure(QWidget*, const QString& text) override { failures << text; }
};

// The window's test dialogs, put in place the first time.
inline TestDialogs& Answers(Tprincipale& w)
{
    // A later call finds the object put in place by the first one, so answers and failures set up
    // earlier are kept.
    if (auto* d = dynamic_cast<TestDialogs*>(&w.Dialogs()))
        return *d;
    auto d = std::make_unique<TestDialogs>();
    // The reference is taken before the move, because d gives up the object when it is passed to
    // SetDialogs. It is valid only as long as the window keeps these dialogs.
    TestDialogs& answers = *d;
    w.SetDialogs(std::move(d));
    return answers;
}

// The main window's controls and timers.
struct MainWindowParts {
    // The pointers are borrowed from the window and must not be used after it is gone. One missing
    // control leaves only its own pointer null; the remaining lookups still run and report their
    // own failures.
    explicit MainWindowParts(const QObject& w)
        : pausa(Named<QToolButton>(w, "pausa")), tipo(Named<QComboBox>(w, "tipo")),
          velo(Named<QLineEdit>(w, "velo")), pvelo(Named<UpDown>(w, "pvelo")),
          tipolingua(Named<QComboBox>(w, "tipolingua")), bandera(Named<QToolButton>(w, "bandera")),
          limba(Named<QToolButton>(w, "limba")), aiuto(Named<QToolButton>(w, "aiuto")),
          info(Named<QToolButton>(w, "info")), Panel1(Named<QFrame>(w, "Panel1")),
          Label1(Named<QLabel>(w, "Label1")), Label2(Named<QLabel>(w, "Label2")),
          Label3(Named<QLabel>(w, "Label3")), Label4(Named<QLabel>(w, "Label4")),
          Label5(Named<QLabel>(w, "Label5")), Image1(Named<QLabel>(w, "Image1")),
          Image2(Named<QLabel>(w, "Image2")), sotto(Named<QFrame>(w, "sotto")),
          Timer1(Named<QTimer>(w, "Timer1")), Timer2(Named<QTimer>(w, "Timer2"))
    {
    }
    QToolButton* pausa;
    QComboBox* tipo;
    QLineEdit* velo;
    UpDown* pvelo;
    QComboBox* tipolingua;
    QToolButton* bandera;
    QToolButton* limba;
    QToolButton* aiuto;
    QToolButton* info;
    QFrame* Panel1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Image1;
    QLabel* Image2;
    QFrame* sotto;
    QTimer* Timer1;
    QTimer* Timer2;
};

// The about box's components.
struct AboutParts {
    // Names such as Label1 and Panel1 also occur in the main window, so the object passed in
    // decides which control is found: pass the about box itself.
    explicit AboutParts(const QObject& b)
        : Panel1(Named<QFrame>(b, "Panel1")), Image1(Named<QLabel>(b, "Image1")),
          Version(Named<QLabel>(b, "Version")), SpeedButton1(Named<QToolButton>(b, "SpeedButton1")),
          ProductName(Named<QLabel>(b, "ProductName")), Label4(Named<QLabel>(b, "Label4")),
          Bevel1(Named<QFrame>(b, "Bevel1")), creditLabel(Named<QLabel>(b, "creditLabel")),
          Label3(Named<QLabel>(b, "Label3")), Label2(Named<QLabel>(b, "Label2")),
          Memo1(Named<QPlainTextEdit>(b, "Memo1")), Panel2(Named<QFrame>(b, "Panel2")),
          Label1(Named<QLabel>(b, "Label1")), Label5(Named<QLabel>(b, "Label5")),
          Panel3(Named<QFrame>(b, "Panel3")), Label6(Named<QLabel>(b, "Label6")),
          Label7(Named<QLabel>(b, "Label7")), Label8(Named<QLabel>(b, "Label8")),
          BitBtn1(Named<QPushButton>(b, "BitBtn1"))
    {
    }
    QFrame* Panel1;
    QLabel* Image1;
    QLabel* Version;
    QToolButton* SpeedButton1;
    QLabel* ProductName;
    QLabel* Label4;
    QFrame* Bevel1;
    QLabel* creditLabel;
    QLabel* Label3;
    QLabel* Label2;
    QPlainTextEdit* Memo1;
    QFrame* Panel2;
    QLabel* Label1;
    QLabel* Label5;
    QFrame* Panel3;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QPushButton* BitBtn1;
};

// The file error box's components.
struct FileErrorParts {
    // Takes the box itself for the same reason: Label1, Label2 and Image1 are names of main window
    // controls too.
    explicit FileErrorParts(const QObject& b)
        : Label1(Named<QLabel>(b, "Label1")), Image1(Named<QLabel>(b, "Image1")),
          Label2(Named<QLabel>(b, "Label2")), BitBtn1(Named<QPushButton>(b, "BitBtn1"))
    {
    }
    QLabel* Label1;
    QLabel* Image1;
    QLabel* Label2;
    QPushButton* BitBtn1;
};
