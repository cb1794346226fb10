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

// The list's letters and rows at a scale of the tool bar (1: as designed).
void ScaleBlackList(QComboBox* list, double scale);

// Has a screen reader name the list by its accessible name and read its
// current item as its value (on Linux Qt names a list by its current item).
void NameForScreenReaders(QComboBox* list);

// Widens the open list to its widest item; call after the items change.
void FitPopupToItems(QComboBox* list);

} // namespace orv
