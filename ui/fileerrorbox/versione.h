#pragma once
// Tversione: the box that says a chosen language file cannot be loaded and
// names the file. Its texts come from the language current when it is made;
// the file name is shown as it is, never as markup. It stays above other
// windows, centred on the screen, and only its OK button (or Enter) closes it.

#include "core/lang/langfile.h"

#include <QDialog>

#include <functional>
#include <utility>

class QLabel;
class QPushButton;

class Tversione : public QDialog {
    Q_OBJECT
public:
    Tversione(QWidget* owner, const orv::LanguageState& lang);

    void FormCreate();
    void BitBtn1Click();

    // What a beep is: the system's default beep unless told otherwise (tests
    // count the beeps).
    void SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }

public slots:
    // Escape and the window manager's close ask for this; the box has no
    // cancel, so it stays.
    void reject() override {}

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CentreLabels();

    QLabel* Label1;
    QLabel* Image1;
    QLabel* Label2;
    QPushButton* BitBtn1;
    const orv::LanguageState& lang_;
    std::function<void()> beep_;
};
