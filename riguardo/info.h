#pragma once
// Tinfo: the about box. Borderless, olive, centred on the screen; shows the
// title, the credits, the memo in the current language and three links.

#include "lang/langfile.h"

#include <QDialog>

class Tinfo : public QDialog {
    Q_OBJECT
public:
    Tinfo(QWidget* owner, const orv::LanguageState& lang);

private:
    const orv::LanguageState& lang_;
};
