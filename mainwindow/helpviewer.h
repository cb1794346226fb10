#pragma once
// HelpViewer: the program's help window, a text browser with back, forward
// and home, reused for every help request.

#include <QStringList>
#include <QWidget>

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    void SetSearchDirs(const QStringList& dirs) { dirs_ = dirs; }
    // Shows a help file (a bare file name) at its start; reports a missing
    // file and returns false.
    bool ShowHelpFile(const QString& fileName);

private:
    QStringList dirs_;
};
