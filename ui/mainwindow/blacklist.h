#pragma once
// The look of the tool bar's two drop-down lists, closed and open: a black
// background, white bold text, rows one text cell (13 pixels) high, each item
// written 2 pixels from its left edge, the selected one in the highlight
// colours. The open list is at least as wide as its widest item.

class QComboBox;
class QWidget;

namespace orv {

// Colours and font of a black control (the lists and the speed box).
void MakeBlack(QWidget* w);

// Gives a list its black look, open and closed.
void MakeBlackList(QComboBox* list);

// Widens the open list to its widest item; call after the items change.
void FitPopupToItems(QComboBox* list);

} // namespace orv
