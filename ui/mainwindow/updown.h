#pragma once
// UpDown: the pair of speed arrows beside an edit box. It keeps a 16-bit
// position within [min, max] without wrapping, shows it in its associated
// edit, and reports every arrow click (also at a limit, where the position
// stays as it is).

#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    void SetAssociate(QLineEdit* edit);
    void SetRange(int min, int max);
    int Position() const { return position_; }
    int Minimum() const { return min_; }
    // Sets the position (clamped) and shows it in the associated edit; no signal.
    void SetPosition(int position);
    // One arrow step up (+1) or down (-1), as a click on that arrow.
    void Step(int direction);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    QLineEdit* associate_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};
