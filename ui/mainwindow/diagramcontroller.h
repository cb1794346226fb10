#pragma once
// DiagramController: what the main window shows and does, without a widget:
// the diagram (topic, speed, tilt) and the language state (the built-in
// languages, a loaded language file and its flag, the help file), with the
// commands that change them and the texts the window puts into its widgets
// (the bottom strip, what a screen reader is told, the topic's title).
//
// The window wires its controls to it: a handler calls a command, then asks
// for a redraw and copies what the controller says into the widgets. Tests
// drive the window as a user does and read the state here.

#include "core/diagram.h"
#include "core/explorer/editor.h"
#include "core/explorer/exploration.h"
#include "core/explorer/explorerfile.h"
#include "core/lang/langfile.h"
#include "output/figure.h"
#include "ui/mainwindow/windowdialogs.h"

#include <QImage>
#include <QString>

class DiagramController {
public:
    explicit DiagramController(WindowEnvironment environment);

    const WindowEnvironment& Environment() const { return environment_; }
    const orv::Diagram& Diagram() const { return diagram_; }
    const orv::SceneState& Scene() const { return diagram_.Scene(); }
    const orv::LanguageState& Language() const { return lang_; }
    // The speed of K' in whole percent of c.
    int Speed() const { return speed_; }
    bool ExactAngle() const { return diagram_.Scene().exactAngle; }

    // The diagram laid out anew for a client size (divided by the
    // presentation scale); the topic, the speed and the tilt stay. With
    // `recording` it keeps the display list for a vector view.
    void LayOut(orv::Size logical, bool recording);
    void SetTopic(orv::Topic topic);
    void SetSpeed(int percent);
    // The tilt rule, remembered between runs.
    void SetExactAngle(bool exact);
    // The current topic drawn anew; true when it starts the animation.
    bool Redraw();
    // One animation step; false at the limit.
    bool Step();

    // The language of the system's locale, or its default language file:
    // the flag of a loaded one (or a null picture).
    QImage StartLanguage();
    // One of the listed languages becomes the current one.
    void ChooseLanguage(int slot);
    // Loads a language file as the load-language button does.
    struct FileLoad {
        enum class Outcome { NotALanguageFile, CannotOpen, Refused, Accepted } outcome;
        bool addedListItem = false; // the loaded language is new in the list
        QImage flag;                // its flag picture, or none
    };
    FileLoad LoadLanguageFile(const QString& path);
    // Where the load-language dialog opens.
    QString LanguageFolder() const;
    // Where the window's image list holds the loaded language's flag (-1: none).
    void SetFlagImageIndex(int index) { lang_.flagImageIndex = index; }

    orv::Texts Texts() const { return orv::Texts{&lang_.tables, lang_.langIndex}; }
    QString Ui(int row) const;
    QString TopicTitle() const;
    QString HelpFile() const { return helpFile_; }
    // The bottom strip: beta and gamma in the language's numbers, and the tilt.
    QString NumbersText() const;
    // What a screen reader is told about the diagram: the same in words,
    // with the relations of the side panel.
    QString Description() const;

    // The explorer, the list's twelfth topic: the student's events and
    // worldlines, changed only through the core's editor (one set of rules
    // for the window and the page), whose undo history it holds.
    bool Exploring() const { return diagram_.Scene().topic == orv::Topic::Explorer; }
    const orv::Exploration& Exploration() const { return editor_.Current(); }
    const orv::ExplorerEditor& Editor() const { return editor_; }
    // The picture the explorer's pixels and keys refer to.
    orv::ExplorerView ExplorerPicture() const;
    // An edit: Edit()->PressAt(...), Edit()->Undo() and the like. When the
    // statement ends, the diagram shows what the editor holds.
    class Editing {
    public:
        explicit Editing(DiagramController& c) : c_(c) {}
        Editing(const Editing&) = delete;
        ~Editing() { c_.ShowEdited(); }
        orv::ExplorerEditor* operator->() { return &c_.editor_; }

    private:
        DiagramController& c_;
    };
    Editing Edit() { return Editing(*this); }
    bool CanUndo() const { return editor_.CanUndo(); }
    bool CanRedo() const { return editor_.CanRedo(); }
    // An exploration from a file replaces the current one (the speed too);
    // a refused file changes nothing. Empty on success, else why, in words.
    QString OpenExploration(const QString& path);
    // Written whole or not at all; empty on success, else why.
    QString SaveExploration(const QString& path);
    // The events and worldlines differ from those last saved to a file or
    // opened from one (none at the start).
    bool Unsaved() const;
    // At closing: the exploration kept in the settings folder for the next
    // start (written whole or not at all), or with `keep` false or no
    // events the one kept there removed. Empty on success, else why.
    QString KeepExploration(bool keep);
    // The number of events of the exploration kept at the last close, 0
    // when none is kept (or it cannot be read).
    int KeptEvents() const;
    // Opens the kept exploration as a file is opened; empty on success.
    QString OpenKeptExploration();
    // The figure of what the diagram shows now.
    orv::Figure CurrentFigure() const;
    // The same topic, speed, tilt and frame laid out for another client size.
    orv::Figure FigureFor(QSize client) const;

private:
    void LanguageChanged();
    void ShowEdited();

    WindowEnvironment environment_;
    orv::ExplorerEditor editor_;
    std::vector<orv::ExplorerEvent> saved_; // the events as last saved or opened
    orv::Diagram diagram_;
    orv::LanguageState lang_;
    int speed_ = 30;
    QString helpFile_ = QStringLiteral("Grafici.hlp");
};
