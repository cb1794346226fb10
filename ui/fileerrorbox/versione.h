#pragma once
// Tversione: the box that says a chosen language file cannot be loaded and
// names the file. Its texts come from the language current when it is made;
// the file name is shown as it is, never as markup. It stays above other
// windows, centred on the screen, and only its OK button (or Enter) closes it.

#include "core/lang/langfile.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

class Tversione : public QDialog {
    Q_OBJECT
public:
    Tversione(QWidget* owner, const orv::LanguageState& lang);

    void FormCreate();
    void BitBtn1Click();

    // The system's default beep. Tests replace it to count the beeps.
    static std::function<void()> Beep;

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
};
