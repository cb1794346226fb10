/*
 * Fills a set of widgets from an exploration and turns the user's changes into signals. Show()
 * keeps a copy of what it displays, with its motion and language; the slots read that copy to know
 * the selected event and the coordinates that were not typed. The panel does not alter the copy
 * itself: a change goes out as a signal and is settled here when Show() is called again. As
 * filling the widgets sets off the same Qt signals as the user does, filling_ marks the time when
 * they must be ignored.
 */
#include "ui/explorer/explorerpanel.h"

#include "core/explorer/explorerview.h"
#include "qtseam/strings.h"
#include "ui/common/translation.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order matters: Show() writes the four coordinates at kX + 0 to 3, and CellTyped() takes
// columns from kXPrime on as K'.
enum Column { kName, kX, kCt, kXPrime, kCtPrime, kColumns };

// A number typed with a point or the language's comma. Whether the event
// it moves stays within the explorer's limit is the window's to check: a
// value in K' counts by where the event lies in K.
bool TypedNumber(QString text, double& value)
{
    text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).replace(QChar(0x2212), QLatin1Char('-'));
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value) && std::fabs(value) <= 1e9;
}

} // namespace

// Builds the widgets without words and connects them; Retranslate() at the end gives them their
// texts, so it needs all the labels and buttons to exist. The event data comes later, through
// Show().
ExplorerPanel::ExplorerPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("explorerPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* typeRow = new QHBoxLayout;
    typeLabel_ = new QLabel(this);
    brehme_ = new QRadioButton(this);
    brehme_->setObjectName(QStringLiteral("explorerBrehme"));
    minkowski_ = new QRadioButton(this);
    minkowski_->setObjectName(QStringLiteral("explorerMinkowski"));
    typeRow->addWidget(typeLabel_);
    typeRow->addWidget(brehme_);
    typeRow->addWidget(minkowski_);
    typeRow->addStretch();
    layout->addLayout(typeRow);

    cone_ = new QCheckBox(this);
    cone_->setObjectName(QStringLiteral("explorerLightCone"));
    layout->addWidget(cone_);

    tableLabel_ = new QLabel(this);
    layout->addWidget(tableLabel_);
    table_ = new QTableWidget(0, kColumns, this);
    table_->setObjectName(QStringLiteral("explorerEvents"));
    // The coordinate symbols are the same in each language, so Retranslate() leaves the header
    // alone.
    table_->setHorizontalHeaderLabels({QString(), QStringLiteral("x"), QStringLiteral("ct"), QStringLiteral("x'"),
                                       QStringLiteral("ct'")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::ResizeToContents);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    layout->addWidget(table_, 1);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("explorerNote"));
    note_->setWordWrap(true);
    // Plain text, so that characters such as < in a note are shown and not read as markup.
    note_->setTextFormat(Qt::PlainText);
    note_->setForegroundRole(QPalette::Link);
    note_->hide();
    layout->addWidget(note_);

    worldlineLabel_ = new QLabel(this);
    worldlineLabel_->setWordWrap(true);
    layout->addWidget(worldlineLabel_);
    auto* worldRow = new QHBoxLayout;
    worldline_ = new QCheckBox(this);
    worldline_->setObjectName(QStringLiteral("explorerWorldline"));
    worldlineSpeed_ = new QSpinBox(this);
    worldlineSpeed_->setObjectName(QStringLiteral("explorerWorldlineSpeed"));
    worldlineSpeed_->setRange(-orv::kMaxWorldlinePercent, orv::kMaxWorldlinePercent);
    ride_ = new QPushButton(this);
    ride_->setObjectName(QStringLiteral("explorerRide"));
    worldRow->addWidget(worldline_);
    worldRow->addWidget(worldlineSpeed_);
    worldRow->addWidget(ride_);
    worldRow->addStretch();
    layout->addLayout(worldRow);

    auto* buttons = new QHBoxLayout;
    delete_ = new QPushButton(this);
    delete_->setObjectName(QStringLiteral("explorerDelete"));
    undo_ = new QPushButton(this);
    undo_->setObjectName(QStringLiteral("explorerUndo"));
    redo_ = new QPushButton(this);
    redo_->setObjectName(QStringLiteral("explorerRedo"));
    buttons->addWidget(delete_);
    buttons->addWidget(undo_);
    buttons->addWidget(redo_);
    buttons->addStretch();
    layout->addLayout(buttons);

    relations_ = new QLabel(this);
    relations_->setObjectName(QStringLiteral("explorerRelations"));
    relations_->setWordWrap(true);
    relations_->setTextFormat(Qt::PlainText);
    relations_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(relations_);
    hint_ = new QLabel(this);
    hint_->setWordWrap(true);
    layout->addWidget(hint_);

    // When the choice moves, both radio buttons emit toggled, one with false and one with true;
    // taking only the true one sends a single typeChosen.
    connect(brehme_, &QRadioButton::toggled, this, [this](bool on) {
        if (!filling_ && on)
            emit typeChosen(orv::DiagramType::Brehme);
    });
    connect(minkowski_, &QRadioButton::toggled, this, [this](bool on) {
        if (!filling_ && on)
            emit typeChosen(orv::DiagramType::Minkowski);
    });
    connect(cone_, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_)
            emit lightConeToggled(on);
    });
    connect(table_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!filling_)
            CellTyped(row, column);
    });
    // Also emitted when the current cell moves within a row, or to none (row -1) when the table is
    // emptied; neither is a new choice of event.
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (!filling_ && row >= 0 && row != previous)
            emit eventChosen(row);
    });
    // These two connect directly because WorldlineTouched() checks filling_ itself.
    connect(worldline_, &QCheckBox::toggled, this, &ExplorerPanel::WorldlineTouched);
    connect(worldlineSpeed_, &QSpinBox::valueChanged, this, &ExplorerPanel::WorldlineTouched);
    // The index is read at the click, from the exploration last shown and not from the table's
    // current row.
    connect(ride_, &QPushButton::clicked, this, [this] {
        if (shown_.selected >= 0)
            emit rideRequested(shown_.selected);
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        if (shown_.selected >= 0)
            emit deleteRequested(shown_.selected);
    });
    connect(undo_, &QPushButton::clicked, this, &ExplorerPanel::undoRequested);
    connect(redo_, &QPushButton::clicked, this, &ExplorerPanel::redoRequested);
    Retranslate();
}

void ExplorerPanel::Retranslate()
{
    typeLabel_->setText(orv::W(orv::Word::DiagramTypeLabel));
    brehme_->setText(orv::W(orv::Word::Brehme));
    minkowski_->setText(orv::W(orv::Word::Minkowski));
    cone_->setText(orv::W(orv::Word::LightCone));
    tableLabel_->setText(orv::W(orv::Word::EventsTable));
    table_->setAccessibleName(orv::W(orv::Word::ExplorerEventsName));
    worldlineLabel_->setText(orv::W(orv::Word::WorldlineOf));
    worldline_->setAccessibleName(orv::W(orv::Word::WorldlineOf));
    worldlineSpeed_->setAccessibleName(orv::W(orv::Word::WorldlineOf));
    ride_->setText(orv::W(orv::Word::RideWorldline));
    delete_->setText(orv::W(orv::Word::DeleteEvent));
    undo_->setText(orv::W(orv::Word::Undo));
    redo_->setText(orv::W(orv::Word::Redo));
    hint_->setText(orv::W(orv::Word::ExplorerHint));
}

// An empty note hides the label, so the layout gives its space back to the table.
void ExplorerPanel::Tell(const QString& note)
{
    note_->setText(note);
    note_->setAccessibleName(note);
    note_->setVisible(!note.isEmpty());
}

// Rewrites the whole panel from the exploration. It has to run to its end: leaving early would
// keep filling_ set, and the panel would then ignore what the user changes in the table and the
// boxes.
void ExplorerPanel::Show(const orv::Exploration& e, const orv::Motion& motion, orv::WordLanguage language, bool canUndo,
                         bool canRedo)
{
    filling_ = true;
    // CellTyped() passes shown_ itself to restore a cell, so e may be this very object: shown_
    // must not be emptied or changed before e has been read.
    shown_ = e;
    motion_ = motion;
    language_ = language;
    brehme_->setChecked(e.type == orv::DiagramType::Brehme);
    minkowski_->setChecked(e.type == orv::DiagramType::Minkowski);
    cone_->setChecked(e.lightCone);

    table_->setRowCount(static_cast<int>(e.events.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const orv::ExplorerEvent& ev = e.events[static_cast<std::size_t>(row)];
        // The exploration stores K coordinates; those in K' are worked out anew from the motion at
        // each fill.
        const orv::Event p = motion.ToPrimed(ev.k);
        const orv::Real values[] = {ev.k.x, ev.k.ct, p.x, p.ct};
        auto* name = new QTableWidgetItem(QString(QChar::fromLatin1(ev.name)));
        // Without the editable flag the name cannot be typed over, though its row can still be
        // selected.
        name->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        name->setForeground(QColor::fromRgb(orv::ExplorerEventColour(row)).darker(120));
        table_->setItem(row, kName, name);
        // The table owns the item and deletes the one it replaces, so refilling does not pile up
        // items.
        for (int c = 0; c < 4; ++c)
            table_->setItem(row, kX + c, new QTableWidgetItem(orv::qt::ToQString(orv::ExplorerNumber(values[c], language))));
    }
    // The current column is kept, so that someone moving through the table by keyboard stays in it
    // after a refill; with no current cell yet the column is -1 and the name column is used.
    if (e.selected >= 0 && e.selected < table_->rowCount())
        table_->setCurrentCell(e.selected, table_->currentColumn() < 0 ? kName : table_->currentColumn());
    else
        table_->clearSelection();

    const bool selected = e.selected >= 0 && e.selected < static_cast<int>(e.events.size());
    const orv::ExplorerEvent* ev = selected ? &e.events[static_cast<std::size_t>(e.selected)] : nullptr;
    worldline_->setEnabled(selected);
    worldline_->setChecked(ev && ev->worldline);
    worldlineSpeed_->setEnabled(ev && ev->worldline);
    // The speed is rounded to a whole percent: 59.9999 shows as 60, where a cast alone would give
    // 59. Without a worldline the box keeps its last value, which is then the speed sent when the
    // worldline is switched on.
    worldlineSpeed_->setValue(ev && ev->worldline ? static_cast<int>(std::lround(static_cast<double>(orv::Raw(*ev->worldline))))
                                                  : worldlineSpeed_->value());
    ride_->setEnabled(ev && ev->worldline);
    delete_->setEnabled(selected);
    undo_->setEnabled(canUndo);
    redo_->setEnabled(canRedo);

    // The pair's relations: the panel's lines after the events' own.
    QStringList lines;
    const std::vector<std::u16string> all = orv::ExplorerPanelLines(e, motion, language);
    for (const std::u16string& line : all) {
        // An event's own line has a capital letter and then a colon, as in "A: ..."; a line
        // starting "AB: ..." has a B in second place and stays.
        const bool eventLine = line.size() > 2 && line[1] == u':' && line[0] >= u'A' && line[0] <= u'Z';
        // The first line is left out by comparing addresses, which works only because the loop
        // takes the lines by reference.
        if (&line != &all.front() && !eventLine)
            lines << orv::qt::ToQString(line);
    }
    relations_->setText(lines.join(QLatin1Char('\n')));
    filling_ = false;
}

// Handles a cell edited by the user and sends both coordinates of the event in the frame of that
// column.
void ExplorerPanel::CellTyped(int row, int column)
{
    if (row < 0 || row >= static_cast<int>(shown_.events.size()) || column < kX)
        return;
    double typed = 0;
    if (!TypedNumber(table_->item(row, column)->text(), typed)) {
        // The panel keeps no undo state of its own, so the buttons' present state is passed back
        // in.
        Show(shown_, motion_, language_, undo_->isEnabled(), redo_->isEnabled()); // what it was
        return;
    }
    const orv::ExplorerEvent& ev = shown_.events[static_cast<std::size_t>(row)];
    const bool primed = column >= kXPrime;
    // The other coordinate comes from the stored event and not from its cell's text, so rounding
    // in the display does not shift it. With x = 1 and ct = 2, typing 4 under x sends (4, 2) in K.
    const orv::Event now = primed ? motion_.ToPrimed(ev.k) : ev.k;
    double x = static_cast<double>(orv::Raw(now.x)), ct = static_cast<double>(orv::Raw(now.ct));
    if (column == kX || column == kXPrime)
        x = typed;
    else
        ct = typed;
    emit coordinatesTyped(row, primed, x, ct);
}

void ExplorerPanel::WorldlineTouched()
{
    // The boxes change during Show() too, and without a selected event there is nothing a
    // worldline could belong to.
    if (filling_ || shown_.selected < 0)
        return;
    // Follows the check box at once, without waiting for the next Show(). The speed is sent even
    // when the worldline is switched off.
    worldlineSpeed_->setEnabled(worldline_->isChecked());
    emit worldlineChanged(shown_.selected, worldline_->isChecked(), worldlineSpeed_->value());
}
