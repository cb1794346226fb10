#pragma once
// Tversione: the box that says a chosen language file cannot be loaded and
// names the file. Its texts come from the language current when it is made.

#include "core/lang/langfile.h"

#include <QDialog>

class QLabel;
class QPushButton;

class Tversione : public QDialog {
    Q_OBJECT
public:
    Tversione(QWidget* owner, const orv::LanguageState& lang);

    void FormCreate();
    void BitBtn1Click();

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
