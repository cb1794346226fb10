#pragma once
// The look of the tool bar's two drop-down lists, closed and open: a black
// background, white bold text, rows one text cell (13 pixels) high, each item
// written 2 pixels from its left edge, the selected one in the highlight
// colours. The open list is at least as wide as its widest item.

#include <QComboBox>

class QWidget;

namespace orv {

// Colours and font of a black control (the lists and the speed box).
void MakeBlack(QWidget* w);

// Gives a list its black look, open and closed.
void MakeBlackList(QComboBox* list);

// The list's letters and rows at a scale of the tool bar (1: as designed).
void ScaleBlackList(QComboBox* list, double scale);

// A drop-down list that a screen reader names by its accessible name, and
// whose current item it reads as the value (Qt's own list is named by its
// current item on Linux, its label left to a relation).
class NamedList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

// Widens the open list to its widest item; call after the items change.
void FitPopupToItems(QComboBox* list);

} // namespace orv
