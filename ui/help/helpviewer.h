#pragma once
// HelpViewer: the program's help window, a text browser with back, forward
// and home, reused for every help request. The help files are HTML pages in
// UTF-8 with the extension ".hlp"; they are looked up by bare file name in
// the search folders and then in the current directory.
//
// It knows nothing about languages: the main window names the file to show,
// and its buttons follow the program's translation. Escape closes it.
// Only regular files of a modest size are read, so a help "file" that is a
// directory, a FIFO or a device never blocks the program. Closed, it keeps no
// page (a help page takes some megabytes laid out); the next ShowHelpFile
// reads its file again.

#include <QStringList>
#include <QWidget>

#include <functional>

class QTextBrowser;
class QToolBar;
class QAction;

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    void SetSearchDirs(const QStringList& dirs) { dirs_ = dirs; }
    // Shows a help file (a bare file name) at its start; reports a missing
    // file and returns false.
    bool ShowHelpFile(const QString& fileName);

    // The path ShowHelpFile would open for a name, or empty when there is no
    // readable help file of that name.
    QString FindHelpFile(const QString& fileName) const;
    QString CurrentFile() const { return currentFile_; }

    QToolBar* ToolBar() const { return toolBar_; }
    QTextBrowser* Browser() const { return browser_; }
    QAction* BackAction() const { return back_; }
    QAction* ForwardAction() const { return forward_; }
    QAction* HomeAction() const { return home_; }
    // The buttons and messages in the program's current language.
    void Retranslate();

    // Tells the user that a help file cannot be shown. Tests replace it so
    // that no message box waits for a click.
    static std::function<void(QWidget* parent, const QString& text)> Warn;

    // Help files above this size are refused like missing ones.
    static constexpr qint64 kMaxHelpFileBytes = 8 << 20;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateTitle();

    QStringList dirs_;
    QString currentFile_;
    QToolBar* toolBar_;
    QTextBrowser* browser_;
    QAction* back_;
    QAction* forward_;
    QAction* home_;
};
