/*
 * Gives combo boxes a black look, open and closed, and describes NamedList to screen readers.
 * MakeBlackList installs a delegate that paints and measures the rows; ScaleBlackList later finds
 * that delegate through the list and changes its row height, so the rows scale only after
 * MakeBlackList has run. The open list's width is measured with its view's font, so items and font
 * must be in place before FitPopupToItems. The screen reader side works apart from this, through a
 * factory registered during static initialization.
 */
#include "ui/mainwindow/blacklist.h"

#include "ui/common/widgetfonts.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QPainter>
#include <QStyledItemDelegate>

namespace orv {

namespace {

constexpr int kRowHeight = 13; // one text cell of the window font
constexpr int kTextLeft = 2;

// The default drawing of an owner-drawn list item: the row filled with the
// list's background (the highlight when selected), the text 2 pixels in.
class BlackItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Held per delegate, so each list scales alone; sizeHint reads it whenever the view measures
    // its rows.
    int rowHeight = kRowHeight;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        // The margin counts on both sides, though paint insets only the left: a text 40 pixels
        // wide asks for 44.
        return {option.fontMetrics.horizontalAdvance(text) + 2 * kTextLeft, rowHeight};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        p->fillRect(option.rect, pal.color(selected ? QPalette::Highlight : QPalette::Base));
        p->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
        p->setFont(option.font);
        p->drawText(option.rect.adjusted(kTextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
    }
};

// Works on a copy and leaves the highlight roles alone, so paint still finds the selection colours
// of the palette passed in.
QPalette BlackPalette(QPalette p)
{
    for (auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
        p.setColor(role, Qt::black);
    for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        p.setColor(role, Qt::white);
    return p;
}

} // namespace

void MakeBlack(QWidget* w)
{
    w->setPalette(BlackPalette(w->palette()));
    w->setAutoFillBackground(true);
    w->setFont(BoldWindowFont());
}

void MakeBlackList(QComboBox* list)
{
    MakeBlack(list);
    // The view does not own its delegate; the list, as parent, deletes it.
    list->setItemDelegate(new BlackItemDelegate(list));
    QAbstractItemView* view = list->view();
    view->setFont(BoldWindowFont());
    view->setPalette(BlackPalette(view->palette()));
    view->setAutoFillBackground(true);
    // The frame around the open list.
    if (QWidget* popup = view->parentWidget())
        popup->setPalette(BlackPalette(popup->palette()));
}

// Sizes are computed from the unscaled row height and font on each call, so repeated calls do not
// compound. At 1.5 a row is 13 * 1.5 = 19.5, rounded to 20.
void ScaleBlackList(QComboBox* list, double scale)
{
    if (auto* delegate = dynamic_cast<BlackItemDelegate*>(list->itemDelegate()))
        delegate->rowHeight = qRound(kRowHeight * scale);
    QFont font = BoldWindowFont();
    if (scale != 1.0) {
        // Relies on a font sized in pixels, since pixelSize() is -1 for one set in points.
        font.setPixelSize(qRound(font.pixelSize() * scale));
        font.setStyleStrategy(QFont::PreferAntialias);
    }
    // Must precede the fitting, which measures the texts with this font.
    list->view()->setFont(font);
    FitPopupToItems(list);
}

namespace {

// A list as a screen reader sees it: its name is the accessible name, its
// value the current item, and its one child the open list.
class NamedListAccessible : public QAccessibleWidget {
public:
    explicit NamedListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return List()->accessibleName();
        case QAccessible::Value:
            return List()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == List()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == showMenuAction() || name == pressAction())
            List()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Asked first for the most derived class, before Qt's own factory is asked
// for a QComboBox.
QAccessibleInterface* NamedListFactory(const QString& className, QObject* object)
{
    // A plain QComboBox does not match and gets null, which leaves it to the other factories. The
    // widget check comes before the unchecked cast.
    if (className == QLatin1String(NamedList::staticMetaObject.className()) && object && object->isWidgetType())
        return new NamedListAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

// The variable exists only so that its initializer registers the factory once, before any list is
// queried.
[[maybe_unused]] const bool kNamedListFactory = [] {
    QAccessible::installFactory(NamedListFactory);
    return true;
}();

} // namespace

void FitPopupToItems(QComboBox* list)
{
    const QFontMetrics metrics(list->view()->font());
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(list->itemText(i)));
    QAbstractItemView* view = list->view();
    const int frame = 2 * view->frameWidth() + 4;
    // With a frame width of 1 and a widest text of 100, the need is 100 + 4 + 6 = 110; a list 120
    // wide keeps 120. An empty list gives the larger of its own width and the margins. Being
    // recomputed from zero, the minimum also shrinks when long items go.
    view->setMinimumWidth(std::max(list->width(), widest + 2 * kTextLeft + frame));
}

} // namespace orv
