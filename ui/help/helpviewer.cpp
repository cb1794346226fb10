/*
 * Shows a help file as HTML in a window with back, forward and home. ShowHelpFile() is the way in:
 * it looks the name up with FindHelpFile(), loads the page, starts a fresh history and brings the
 * window to the front; when nothing is found it warns, returns false and leaves the current page
 * alone. The browser reads local pages and their images through a reader with a size limit. The
 * title follows the page as links are taken, and closing the window empties the browser.
 */
#include "ui/help/helpviewer.h"

#include "core/lang/langfile.h"
#include "qtseam/strings.h"
#include "ui/common/translation.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

// Can be replaced, or left empty for no warning at all. The text may hold a file name, so it is
// shown as plain text; exec() returns once the box is closed.
std::function<void(QWidget*, const QString&)> HelpViewer::Warn = [](QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvanta"), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
};

namespace {

bool IsHelpPage(const QUrl& url)
{
    // The last suffix counts, in upper or lower case: "GUIDE.HLP" is a help page, "guide.hlp.txt"
    // is not.
    const QString suffix = QFileInfo(url.path()).suffix().toLower();
    return suffix == u"hlp" || suffix == u"htm" || suffix == u"html";
}

// A text browser that reads local files only when they are regular and not
// too large, and that takes ".hlp" pages, also those reached by a link or by
// Home, as HTML.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override
    {
        // A relative name, such as an image's, is taken from the folder of the page now shown.
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        if (!url.isLocalFile())
            return QTextBrowser::loadResource(type, name);
        const orv::FileBytes file =
            orv::ReadRegularFile(orv::qt::NativePath(url.toLocalFile()), HelpViewer::kMaxHelpFileBytes);
        // An empty value tells the browser that there is no such resource.
        if (file.status != orv::ReadStatus::Ok)
            return {};
        return QByteArray::fromStdString(file.bytes);
    }

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override
    {
        if (type == QTextDocument::UnknownResource && IsHelpPage(url))
            type = QTextDocument::HtmlResource;
        QTextBrowser::doSetSource(url, type);
    }
};

} // namespace

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Orvanta"));
    resize(720, 600);

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("helpToolBar"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    browser_ = new HelpBrowser(this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setOpenLinks(true);
    // Links to schemes such as http go to the desktop's own program instead of being loaded here.
    browser_->setOpenExternalLinks(true);

    back_ = toolBar_->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QString());
    back_->setShortcut(QKeySequence::Back);
    back_->setEnabled(false);
    forward_ = toolBar_->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QString());
    forward_->setShortcut(QKeySequence::Forward);
    forward_->setEnabled(false);
    home_ = toolBar_->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QString());
    home_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    auto* close = new QAction(this);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, &QWidget::close);
    // Added to the window and not to the tool bar, so Escape works without showing a button.
    addAction(close);
    Retranslate();

    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(home_, &QAction::triggered, browser_, &QTextBrowser::home);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpViewer::UpdateTitle);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(browser_);
}

QString HelpViewer::FindHelpFile(const QString& fileName) const
{
    // Only the bare name counts: a folder part never leads elsewhere.
    const QString bare = QFileInfo(fileName).fileName();
    // "docs/guide.hlp" is cut to "guide.hlp", but "docs/" leaves nothing and "docs/.." leaves
    // "..", neither of which names a file.
    if (bare.isEmpty() || bare == u"." || bare == u"..")
        return {};
    QStringList dirs = dirs_;
    // The current folder comes last, so a file of the same name in one of dirs_ wins.
    dirs.append(QDir::currentPath());
    for (const QString& dir : std::as_const(dirs)) {
        // QDir takes an empty path as the current folder, which would then be searched ahead of
        // its turn.
        if (dir.isEmpty())
            continue;
        const QFileInfo info(QDir(dir).absoluteFilePath(bare));
        // isFile() is false for a directory, a FIFO or a device.
        if (info.isFile() && info.size() <= kMaxHelpFileBytes)
            return info.absoluteFilePath();
    }
    return {};
}

bool HelpViewer::ShowHelpFile(const QString& fileName)
{
    const QString path = FindHelpFile(fileName);
    if (path.isEmpty()) {
        if (Warn) {
            // A hidden window makes a poor owner for a message box, so the parent takes its place.
            QWidget* owner = isVisible() ? this : parentWidget();
            Warn(owner, fileName.isEmpty() ? orv::W(orv::Word::NoHelpFile)
                                           : orv::W(orv::Word::HelpFileMissing).arg(fileName));
        }
        return false;
    }

    const QUrl url = QUrl::fromLocalFile(path);
    // setSource() does not load again a URL that is already set, and closeEvent() empties the page
    // without resetting the source. Showing the same file after a close would leave the window
    // blank without reload().
    if (browser_->source() == url)
        browser_->reload();
    else
        browser_->setSource(url, QTextDocument::HtmlResource);
    // Each file shown starts a history of its own: Home leads to its start.
    browser_->clearHistory();
    browser_->verticalScrollBar()->setValue(0);
    browser_->horizontalScrollBar()->setValue(0);
    currentFile_ = path;
    UpdateTitle();

    // show() alone would leave a minimized window minimized.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    return true;
}

// The buttons follow the program's language, which is the help's.
void HelpViewer::Retranslate()
{
    back_->setText(orv::W(orv::Word::Back));
    forward_->setText(orv::W(orv::Word::Forward));
    home_->setText(orv::W(orv::Word::Home));
    back_->setToolTip(orv::W(orv::Word::Back));
    forward_->setToolTip(orv::W(orv::Word::Forward));
    home_->setToolTip(orv::W(orv::Word::Home));
}

void HelpViewer::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}

void HelpViewer::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The base class decides first; if the close was refused, the window stays open and must keep
    // its page.
    if (event->isAccepted())
        browser_->clear();
}

// Takes the page's own title, else its file name, else the program's name. Runs at each change of
// source and once more at the end of a load by ShowHelpFile().
void HelpViewer::UpdateTitle()
{
    const QString title = browser_->documentTitle().trimmed();
    const QString file = QFileInfo(browser_->source().path()).fileName();
    if (!title.isEmpty())
        setWindowTitle(title);
    else if (!file.isEmpty())
        setWindowTitle(file);
    else
        setWindowTitle(QStringLiteral("Orvanta"));
}
