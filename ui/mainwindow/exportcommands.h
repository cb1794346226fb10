#pragma once
// ExportCommands: the diagram leaving the window as a figure: copied to the
// clipboard, saved as PNG, SVG or PDF, printed. It asks through the window's
// dialogs, makes the figure from the controller and tells the user when a
// file cannot be written.

#include <QString>

class DiagramController;
class QWidget;
class WindowDialogs;

class ExportCommands {
public:
    ExportCommands(QWidget* window, const DiagramController& controller) : window_(window), controller_(controller) {}

    void Copy(bool printColours);
    void Save(WindowDialogs& dialogs);
    void Print(WindowDialogs& dialogs);

private:
    QWidget* window_;
    const DiagramController& controller_;
    QString lastSaveDir_;
};
