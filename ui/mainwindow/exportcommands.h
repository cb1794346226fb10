#pragma once
// ExportCommands: the diagram leaving the window as a figure: copied to the
// clipboard, saved as PNG, SVG or PDF, printed. It asks through the window's
// dialogs, makes the figure from the controller and tells the user when a
// file cannot be written. A file is drawn and written on a worker thread,
// one at a time, while the window goes on; the save dialog's choices are
// remembered between runs.

#include <QPointer>
#include <QSize>
#include <QString>

class DiagramController;
class QProgressDialog;
class QWidget;
class WindowDialogs;

class ExportCommands {
public:
    ExportCommands(QWidget* window, const DiagramController& controller) : window_(window), controller_(controller) {}

    // The figure as shown at a presentation scale, at least as many pixels
    // as the figure at 100 % for the client size times the scale.
    void Copy(bool printColours, double scale, QSize client);
    void Save(WindowDialogs& dialogs);
    // A save is being drawn and written.
    bool Saving() const { return !saving_.isNull(); }
    // The layout of the window's client (before the presentation scale) is
    // printed, or a smaller one where its letters would be too small on
    // paper, but never one below `minimum`.
    void Print(WindowDialogs& dialogs, QSize minimum);

private:
    QWidget* window_;
    const DiagramController& controller_;
    QString lastSaveDir_;
    QPointer<QObject> saving_; // the watcher of the save that runs
    QPointer<QProgressDialog> progress_;
};
