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

#include <QPageLayout>
#include <QPointF>
#include <QSize>
#include <QString>

#include <functional>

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

// Where a figure of a size goes on the printer's page: the orientation in
// which it is largest, the printer's pixels per unit, and its top-left
// corner in the painter's coordinates (centred within the margins).
struct PagePlacement {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double scale = 1;
    QPointF topLeft;
};
PagePlacement PlaceOnPage(const QPrinter& printer, QSize figure);
// The height in points that the diagram's letters (11 units) take on paper.
double PrintedLetterPoints(const QPrinter& printer, double scale);
// The smallest size of the diagram's letters on paper that a class reads.
inline constexpr double kReadablePoints = 9.0;

// Prints the figure on one page, in the orientation that shows it largest,
// filling the page within margins of at least 10 mm, centred.
void PrintFigure(QPrinter& printer, const Figure& figure, const FigureOptions& options);
// Prints the figure that `make` draws for a client size: the window's own
// layout for `client`, or, where that would put its letters on paper smaller
// than kReadablePoints, the layout of a smaller client (the minimum at
// least), whose letters come out larger on the page.
void PrintFigure(QPrinter& printer, const std::function<Figure(QSize)>& make, QSize client, QSize minimum,
                 const FigureOptions& options);

// Puts the figure on the clipboard as a PNG picture, `scale` pixels a unit,
// and an SVG drawing.
void CopyFigure(const Figure& figure, const FigureOptions& options, const QString& title, double scale = 1);

} // namespace orv
