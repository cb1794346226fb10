#include "ui/mainwindow/blacklist.h"

#include "ui/common/widgetfonts.h"

#include <QAbstractItemView>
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

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        return {option.fontMetrics.horizontalAdvance(text) + 2 * kTextLeft, kRowHeight};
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
    list->setItemDelegate(new BlackItemDelegate(list));
    QAbstractItemView* view = list->view();
    view->setFont(BoldWindowFont());
    view->setPalette(BlackPalette(view->palette()));
    view->setAutoFillBackground(true);
    // The frame around the open list.
    if (QWidget* popup = view->parentWidget())
        popup->setPalette(BlackPalette(popup->palette()));
}

void FitPopupToItems(QComboBox* list)
{
    const QFontMetrics metrics(BoldWindowFont());
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(list->itemText(i)));
    QAbstractItemView* view = list->view();
    const int frame = 2 * view->frameWidth() + 4;
    view->setMinimumWidth(std::max(list->width(), widest + 2 * kTextLeft + frame));
}

} // namespace orv
