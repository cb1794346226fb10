/*
 * Runs the dialogs that ask how a diagram leaves the window, and sends it to the printer or the
 * clipboard. AskWhereToSave and AskHowToPrint write the figure's options back only after the user
 * accepts. Printing goes in steps: PlaceOnPage finds the orientation and scale for a layout,
 * PrintedLetterPoints turns that scale into a letter size, and a layout for a smaller client is
 * tried while the letters come out too small. The last layout is then painted on one page.
 */
#include "ui/picture/picture.h"
#include "ui/common/translation.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>

namespace orv {

namespace {

// The palette choice of the dialogs: its items in the order of Palette.
QComboBox* PaletteBox(QWidget* parent, Palette initial)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("paletteBox"));
    box->addItem(orv::W(orv::Word::ScreenColours));
    box->addItem(orv::W(orv::Word::PrintColours));
    box->setCurrentIndex(initial == Palette::Print ? 1 : 0);
    return box;
}

QCheckBox* PanelBox(QWidget* parent, bool initial)
{
    auto* box = new QCheckBox(orv::W(orv::Word::WithPanel), parent);
    box->setObjectName(QStringLiteral("panelBox"));
    box->setChecked(initial);
    return box;
}

// Index 1 is the print palette because PaletteBox adds it second; the save dialog sets the box by
// the same numbers.
Palette PaletteOf(const QComboBox* box) { return box->currentIndex() == 1 ? Palette::Print : Palette::Screen; }

} // namespace

bool AskWhereToSave(QWidget* parent, SaveChoice& choice)
{
    QFileDialog dialog(parent, orv::W(orv::Word::SavePictureTitle));
    dialog.setObjectName(QStringLiteral("savePictureDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true); // room for the options below
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = {orv::W(orv::Word::PngFilter),
                                 orv::W(orv::Word::SvgFilter),
                                 orv::W(orv::Word::PdfFilter)};
    dialog.setNameFilters(filters);
    // The format's number picks the filter here, and a filter's index is cast back to a format
    // below, so the filters must stand in the order of FigureFormat's values.
    const int initial = static_cast<int>(choice.format);
    dialog.selectNameFilter(filters[initial]);
    dialog.setDefaultSuffix(ExtensionOf(choice.format));
    dialog.selectFile(choice.path);

    // The figure's options, under the file name and the type.
    auto* scale = new QSpinBox(&dialog);
    scale->setObjectName(QStringLiteral("scaleBox"));
    scale->setRange(1, 8);
    scale->setValue(choice.scale);
    scale->setSuffix(QStringLiteral(" \u00d7"));
    QComboBox* palette = PaletteBox(&dialog, choice.options.palette);
    QCheckBox* panel = PanelBox(&dialog, choice.options.withPanel);
    // The options go below the dialog's own last row; if its layout is not a grid, they are not
    // placed in it.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(orv::W(orv::Word::ScaleLabel), &dialog), row, 0);
        grid->addWidget(scale, row, 1);
        grid->addWidget(new QLabel(orv::W(orv::Word::ColoursLabel), &dialog), row + 1, 0);
        grid->addWidget(palette, row + 1, 1);
        grid->addWidget(panel, row + 2, 1);
    }
    // PDF starts with the print colours; the user may change them.
    bool paletteTouched = false;
    // activated comes from the user's choice and not from setCurrentIndex, so the filter handler
    // below can change the palette without marking it as touched.
    QObject::connect(palette, &QComboBox::activated, &dialog, [&paletteTouched] { paletteTouched = true; });
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        const auto format = static_cast<FigureFormat>(std::max<qsizetype>(0, filters.indexOf(filter)));
        dialog.setDefaultSuffix(ExtensionOf(format));
        scale->setEnabled(format == FigureFormat::Png);
        if (!paletteTouched)
            palette->setCurrentIndex(format == FigureFormat::Pdf ? 1 : 0);
    });
    scale->setEnabled(choice.format == FigureFormat::Png);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    choice.path = dialog.selectedFiles().constFirst();
    // The extension decides; a name without one takes the chosen type's.
    const auto byName = FormatOfPath(choice.path);
    choice.format = byName.value_or(static_cast<FigureFormat>(
        std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()))));
    // The spin box counts for PNG alone: any other format comes back with scale 1, even if 4 was
    // set earlier.
    choice.scale = choice.format == FigureFormat::Png ? scale->value() : 1;
    choice.options.palette = PaletteOf(palette);
    choice.options.withPanel = panel->isChecked();
    return true;
}

bool AskHowToPrint(QWidget* parent, QPrinter& printer, FigureOptions& options)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printDialog"));
    // The tab starts without a parent; setOptionTabs hands it to the dialog, which shows its
    // window title on the tab. Its boxes must be read while the dialog still exists.
    auto* tab = new QWidget;
    tab->setWindowTitle(orv::W(orv::Word::PictureTab));
    auto* form = new QFormLayout(tab);
    QComboBox* palette = PaletteBox(tab, options.palette);
    QCheckBox* panel = PanelBox(tab, options.withPanel);
    form->addRow(orv::W(orv::Word::ColoursLabel), palette);
    form->addRow(panel);
    dialog.setOptionTabs({tab});
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options.palette = PaletteOf(palette);
    options.withPanel = panel->isChecked();
    return true;
}

namespace {

constexpr double kLeastMarginMm = 10;
constexpr double kLetterUnits = 11; // the diagram's letters, in units of the figure
constexpr int kPrintLayoutTries = 4;

// The printer's page in an orientation, with margins of at least 10 mm.
QPageLayout PageIn(const QPrinter& printer, QPageLayout::Orientation orientation)
{
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(orientation);
    // The margins are compared in millimetres, so the units change before they are read: a left
    // margin of 5 becomes 10, one of 20 stays.
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF m = layout.margins();
    layout.setMargins(QMarginsF(std::max(m.left(), kLeastMarginMm), std::max(m.top(), kLeastMarginMm),
                                std::max(m.right(), kLeastMarginMm), std::max(m.bottom(), kLeastMarginMm)));
    return layout;
}

} // namespace

PagePlacement PlaceOnPage(const QPrinter& printer, QSize figure)
{
    PagePlacement best;
    best.scale = -1;
    const QPageLayout::Orientation current = printer.pageLayout().orientation();
    const QPageLayout::Orientation other =
        current == QPageLayout::Portrait ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The printer's own orientation wins a tie.
    for (QPageLayout::Orientation o : {current, other}) {
        const QPageLayout layout = PageIn(printer, o);
        const QRectF page = layout.paintRectPixels(printer.resolution());
        // The tighter side sets the scale. On paper with 2000 x 3000 pixels to paint, a 1000 x 500
        // figure gets min(2, 6) = 2 upright and min(3, 4) = 3 in landscape, which wins; the spare
        // height of 500 is split into 250 above and below. The figure's sides must be above zero.
        const double scale = std::min(page.width() / figure.width(), page.height() / figure.height());
        if (scale <= best.scale)
            continue;
        best.orientation = o;
        best.scale = scale;
        // In the paper's coordinates: the window's printing draws on the
        // whole paper (PrintFigure).
        best.topLeft = page.topLeft() + QPointF((page.width() - figure.width() * scale) / 2,
                                                (page.height() - figure.height() * scale) / 2);
    }
    return best;
}

double PrintedLetterPoints(const QPrinter& printer, double scale)
{
    // Units times scale are pixels, pixels over the resolution are inches, and an inch has 72
    // points: scale 5 at 600 dpi gives 11 * 5 / 600 * 72 = 6.6 points.
    return kLetterUnits * scale / printer.resolution() * 72.0;
}

void PrintFigure(QPrinter& printer, const Figure& figure, const FigureOptions& options)
{
    const QSize size = FigureSize(figure, options);
    // Worked out before setFullPage, because a page layout in full-page mode reports its paint
    // rectangle without the margins.
    const PagePlacement place = PlaceOnPage(printer, size);
    printer.setPageOrientation(place.orientation);
    // The painter draws on the whole paper; the margins are ours.
    printer.setFullPage(true);
    QPainter p(&printer);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.translate(place.topLeft);
    p.scale(place.scale, place.scale);
    PaintFigure(p, figure, options);
}

void PrintFigure(QPrinter& printer, const std::function<Figure(QSize)>& make, QSize client, QSize minimum,
                 const FigureOptions& options)
{
    Figure figure = make(client);
    // Each try measures its new layout afresh. Letters of 6 points ask for 6 / 9 of the client, so
    // 900 x 600 becomes 600 x 400 where the minimum allows. When the tries run out, the last
    // layout is printed even if its letters are still below kReadablePoints.
    for (int i = 0; i < kPrintLayoutTries; ++i) {
        const double points = PrintedLetterPoints(printer, PlaceOnPage(printer, FigureSize(figure, options)).scale);
        if (points >= kReadablePoints)
            break;
        // The figure grows with the client while its letters keep their
        // size: a client smaller in proportion gives letters that large.
        const QSize smaller = (QSizeF(client) * (points / kReadablePoints)).toSize().expandedTo(minimum);
        // A client that can shrink no further would only give the same figure again.
        if (smaller == client)
            break;
        client = smaller;
        figure = make(client);
    }
    PrintFigure(printer, figure, options);
}

void CopyFigure(const Figure& figure, const FigureOptions& options, const QString& title, double scale)
{
    // The clipboard takes ownership of this object in setMimeData, so it is not deleted here.
    auto* mime = new QMimeData;
    const QImage image = FigureImage(figure, options, scale);
    // The picture as a PNG file, for programs that take the bytes, and as an
    // image, which the platform offers in its other formats as well.
    mime->setData(QStringLiteral("image/png"), EncodePng(image));
    mime->setImageData(image);
    mime->setData(QStringLiteral("image/svg+xml"), FigureSvg(figure, options, title));
    QGuiApplication::clipboard()->setMimeData(mime);
}

} // namespace orv
