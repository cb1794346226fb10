#pragma once
// Tinfo: the about box. A borderless olive box, centred on the screen, with
// the program's title, the credits, the about memo in the current language
// and three links (mail to the author, the maker's home page, a second site).
//
// It reads the language state it is given and keeps nothing once closed. A
// link click closes the box with OK, hands the address to the desktop and
// minimises the window that owns the box (the main window); the box knows
// nothing else of it.

#include "core/lang/langfile.h"

#include <QDialog>

#include <functional>
#include <utility>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class Tinfo : public QDialog {
    Q_OBJECT
public:
    Tinfo(QWidget* owner, const orv::LanguageState& lang);

    // Handlers.
    void FormCreate();
    void FormMouseDown();
    void FormMouseMove();
    void BitBtn1Click();
    void Label1Click();
    void Label5Click();
    void Label7Click();
    void Label1MouseMove();
    void Label5MouseMove();
    void Label7MouseMove();

    // What a beep is: the system's default beep unless told otherwise (tests
    // count the beeps).
    void SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildComponents();
    void OpenLink(const char* link);
    void SetLinkStyle(QLabel* label, bool underline);

    // Components, in their nesting.
    QFrame* Panel1;
    QLabel* Image1;
    QLabel* Version;
    QToolButton* SpeedButton1;
    QLabel* ProductName;
    QLabel* Label4;
    QFrame* Bevel1;
    QLabel* creditLabel;
    QLabel* Label3;
    QLabel* Label2;
    QPlainTextEdit* Memo1;
    QFrame* Panel2;
    QLabel* Label1;
    QLabel* Label5;
    QFrame* Panel3;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QPushButton* BitBtn1;

    const orv::LanguageState& lang_;
    std::function<void()> beep_;
};
