#pragma once
// Getting a diagram out of the window: copying it, saving it as PNG, SVG or
// PDF, and printing it. The window makes the figure; these dialogs ask how it
// should go out, and the output library draws and writes it.
//
// The dialogs are Qt's own (a non-native file dialog with the figure's
// options added to it, the print dialog with a tab of them); the window holds
// them behind seams so that tests answer them without showing anything.

#include "output/files.h"
#include "output/figure.h"

#include <QString>

class QPrinter;
class QWidget;

namespace orv {

// What the user chose in the save dialog.
struct SaveChoice {
    QString path;
    FigureFormat format = FigureFormat::Png;
    int scale = 1;
    FigureOptions options;
};

// Asks where and how to save; `choice` holds the proposed file name and
// comes back filled. False when the user cancels.
bool AskWhereToSave(QWidget* parent, SaveChoice& choice);

// Asks for the printer and the figure's options; false when cancelled.
bool AskHowToPrint(QWidget* parent, QPrinter& printer, FigureOptions& options);

// Prints the figure on one page, fitted to the page and centred.
void PrintFigure(QPrinter& printer, const Figure& figure, const FigureOptions& options);

// Puts the figure on the clipboard as a PNG picture and an SVG drawing.
void CopyFigure(const Figure& figure, const FigureOptions& options, const QString& title);

} // namespace orv
