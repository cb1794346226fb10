#pragma once
// BevelPanel: a panel framed by a raised outer bevel and, optionally, a
// lowered inner one, each one pixel wide, in the colours of its palette.
// The main window's side panel and bottom strip and the panels of the about
// box are such panels.

#include <QFrame>

class BevelPanel : public QFrame {
public:
    BevelPanel(QWidget* parent, bool innerLowered);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool innerLowered_;
};
