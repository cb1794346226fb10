// The help window: finding a help file in the search folders and the current
// directory, showing it as HTML, moving between pages, refusing what is not
// a readable help file, and the main window's help button in two languages.
#include "ui/help/helpviewer.h"
#include "ui/mainwindow/principale.h"
#include "parts.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// ASSERT_* may only stand in a function returning void, which is why this returns nothing. A
// failure leaves only this helper: it marks the test as failed, but the caller goes on. The QFile
// closes as it goes out of scope, so the whole content is on disk before a viewer reads it.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Works in bytes, so the caller chooses the encoding, and no charset is declared in the page.
// Title and body go in unescaped, so a body can carry its own tags and links.
QByteArray Page(const QByteArray& title, const QByteArray& body)
{
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>\n";
}

// The working directory belongs to the whole process, so it has to be put back for later tests.
// The old path is taken by the member initializer, which runs before the constructor body changes
// directory.
struct CurrentDir {
    QString saved = QDir::currentPath();
    explicit CurrentDir(const QString& dir) { QDir::setCurrent(dir); }
    ~CurrentDir() { QDir::setCurrent(saved); }
};

// Collects the warnings instead of showing message boxes.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        saved = HelpViewer::Warn;
        // Warn is shared by all viewers, and this lambda captures the fixture, so it must not
        // outlive the test; TearDown puts the earlier function back.
        HelpViewer::Warn = [this](QWidget*, const QString& text) { warnings.append(text); };
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("a")));
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("b")));
        // Kept apart from the search folders, so that a file placed here can be found only through
        // the current directory.
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("cwd")));
    }
    void TearDown() override { HelpViewer::Warn = saved; }

    QString Dir(const char* name) const { return QDir(tmp.path()).filePath(QLatin1String(name)); }
    QString File(const char* dir, const char* name) const { return QDir(Dir(dir)).filePath(QLatin1String(name)); }

    // The folder is deleted with the fixture, and googletest builds a new fixture for each test,
    // so no help file or warning carries over.
    QTemporaryDir tmp;
    QStringList warnings;
    std::function<void(QWidget*, const QString&)> saved;
};

} // namespace

TEST_F(HelpTest, FindsTheFileInTheSearchFoldersAndShowsItsTitleAndText)
{
    // The two escapes are the UTF-8 bytes of "à". The space after them also ends the second
    // escape: a hex digit there would be read as part of it.
    WriteFile(File("b", "Sample.hlp"), Page("Sample help", "<h1>Start</h1><p>Relativit\xC3\xA0 ristretta</p>"));
    // The current directory is left empty and folder "a" has no such file, so a hit can only come
    // from the second search folder.
    CurrentDir cwd(Dir("cwd"));
    HelpViewer viewer;
    viewer.SetSearchDirs({Dir("a"), Dir("b")});

    EXPECT_TRUE(viewer.ShowHelpFile(QStringLiteral("Sample.hlp")));
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_TRUE(viewer.isWindow());
    EXPECT_EQ(viewer.windowTitle(), u"Sample help");
    // Compared as QFileInfo, so that two spellings of the same path count as equal.
    EXPECT_EQ(QFileInfo(viewer.CurrentFile()), QFileInfo(File("b", "Sample.hlp")));
    // Read as HTML in UTF-8: no markup in the text, the accent intact.
    const QString text = viewer.Browser()->toPlainText();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Relatività ristretta"))) << text.toStdString();
    EXPECT_FALSE(text.contains(u"<h1>"));
    // A separator would count here too, since QToolBar keeps it as an action.
    EXPECT_EQ(viewer.ToolBar()->actions().size(), 3);
}

TEST_F(HelpTest, SearchOrderIsTheFoldersThenTheCurrentDirectory)
{
    // One name in three places, each with its own title, so the window title tells which copy was
    // taken. Here.hlp lies only in the current directory and is reached after both folders fail.
    WriteFile(File("a", "Both.hlp"), Page("From a", "a"));
    WriteFile(File("b", "Both.hlp"), Page("From b", "b"));
    WriteFile(File("cwd", "Both.hlp"), Page("From cwd", "cwd"));
    WriteFile(File("cwd", "Here.hlp"), Page("Only here", "cwd"));
    CurrentDir cwd(Dir("cwd"));
    HelpViewer viewer;
    viewer.SetSearchDirs({Dir("a"), Dir("b")});

    EXPECT_TRUE(viewer.ShowHelpFile(QStringLiteral("Both.hlp")));
    EXPECT_EQ(viewer.windowTitle(), u"From a");
    EXPECT_TRUE(viewer.ShowHelpFile(QStringLiteral("Here.hlp")));
    EXPECT_EQ(viewer.windowTitle(), u"Only here");
    // Only the bare name counts.
    EXPECT_EQ(QFileInfo(viewer.FindHelpFile(QStringLiteral("../b/Both.hlp"))), QFileInfo(File("a", "Both.hlp")));
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(HelpTest, AMissingFileIsReportedAndTheShownPageStays)
{
    WriteFile(File("a", "Sample.hlp"), Page("Sample help", "<p>kept</p>"));
    CurrentDir cwd(Dir("cwd"));
    HelpViewer viewer;
    viewer.SetSearchDirs({Dir("a")});

    // Nothing shown yet: the window does not open.
    EXPECT_FALSE(viewer.ShowHelpFile(QStringLiteral("Diagrams.hlp")));
    // Fatal on purpose: the next line indexes the list.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(u"Diagrams.hlp")) << warnings[0].toStdString();
    EXPECT_FALSE(viewer.isVisible());

    ASSERT_TRUE(viewer.ShowHelpFile(QStringLiteral("Sample.hlp")));
    EXPECT_FALSE(viewer.ShowHelpFile(QStringLiteral("Missing.hlp")));
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[1].contains(u"Missing.hlp"));
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), u"Sample help");
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains(u"kept"));

    // A language without a help file name.
    EXPECT_FALSE(viewer.ShowHelpFile(QString()));
    // An empty name also counts as a failed request and gives one warning, the third.
    EXPECT_EQ(warnings.size(), 3);
}

TEST_F(HelpTest, ClosedItKeepsNoPageAndShowsItAgainWhenAsked)
{
    WriteFile(File("a", "Sample.hlp"), Page("Sample help", "<p>first page</p><a href=\"Other.hlp\">other</a>"));
    WriteFile(File("a", "Other.hlp"), Page("Other help", "<p>second page</p>"));
    CurrentDir cwd(Dir("cwd"));
    HelpViewer viewer;
    viewer.SetSearchDirs({Dir("a")});
    QTextBrowser* browser = viewer.Browser();
    // Closed on the page it opened with, and on a page a link led to.
    for (const char* page : {"Sample.hlp", "Other.hlp"}) {
        ASSERT_TRUE(viewer.ShowHelpFile(QStringLiteral("Sample.hlp")));
        // In the first round this resolves to the page already shown; in the second it moves on to
        // Other.hlp, as a link would.
        browser->setSource(browser->source().resolved(QUrl(QLatin1String(page))));
        ASSERT_TRUE(viewer.close());
        EXPECT_TRUE(browser->document()->isEmpty()) << page;

        ASSERT_TRUE(viewer.ShowHelpFile(QStringLiteral("Sample.hlp")));
        EXPECT_TRUE(viewer.isVisible());
        EXPECT_TRUE(browser->toPlainText().contains(u"first page")) << page;
        EXPECT_EQ(viewer.windowTitle(), u"Sample help");
        // Reopening starts a new history, even in the round that had followed a link before
        // closing.
        EXPECT_FALSE(viewer.BackAction()->isEnabled());
    }
}

TEST_F(HelpTest, WhatIsNotAReadableHelpFileIsRefusedWithoutWaiting)
{
    ASSERT_TRUE(QDir(Dir("a")).mkdir(QStringLiteral("Folder.hlp")));
    // Opening a pipe for reading normally blocks until a writer appears, and there is none here: a
    // viewer that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(File("a", "Pipe.hlp")).constData(), 0600), 0);
    {
        QFile big(File("a", "Big.hlp"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // One byte over the limit, made by setting the length instead of writing the data.
        ASSERT_TRUE(big.resize(HelpViewer::kMaxHelpFileBytes + 1)); // sparse
    }
    CurrentDir cwd(Dir("cwd"));
    HelpViewer viewer;
    viewer.SetSearchDirs({Dir("a")});
    // "." and ".." exist in every folder, so a check for existence alone would accept them.
    for (const char* name : {"Folder.hlp", "Pipe.hlp", "Big.hlp", ".", ".."}) {
        warnings.clear();
        EXPECT_FALSE(viewer.ShowHelpFile(QLatin1String(name))) << name;
        EXPECT_EQ(warnings.size(), 1) << name;
    }
    EXPECT_FALSE(viewer.isVisible());

    // A file just at the limit is still taken.
    {
        QFile big(File("a", "Big.hlp"));
        // Cuts off the one extra byte, which makes the limit itself an accepted size. Only the
        // search is tried below, so no page of that size is laid out.
        ASSERT_TRUE(big.resize(HelpViewer::kMaxHelpFileBytes));
    }
    EXPECT_FALSE(viewer.FindHelpFile(QStringLiteral("Big.hlp")).isEmpty());
}

TEST_F(HelpTest, LinksBetweenPagesAndTheToolBar)
{
    WriteFile(File("a", "Sample.hlp"),
              Page("Sample help", "<p>first page</p><a href=\"Other.hlp\">other</a>"
                                  "<p><a name=\"end\">the end</a></p>"));
    WriteFile(File("a", "Other.hlp"), Page("Other help", "<p>second <b>page</b></p>"));
    CurrentDir cwd(Dir("cwd"));
    HelpViewer viewer;
    viewer.SetSearchDirs({Dir("a")});
    ASSERT_TRUE(viewer.ShowHelpFile(QStringLiteral("Sample.hlp")));
    EXPECT_FALSE(viewer.BackAction()->isEnabled());
    EXPECT_FALSE(viewer.ForwardAction()->isEnabled());

    // Following a link as a click does: the target is resolved against the
    // page and, although it ends in .hlp, read as HTML.
    QTextBrowser* browser = viewer.Browser();
    browser->setSource(browser->source().resolved(QUrl(QStringLiteral("Other.hlp"))));
    EXPECT_EQ(viewer.windowTitle(), u"Other help");
    // The bold tags are gone from the text, which shows that the page was parsed as HTML.
    EXPECT_EQ(browser->toPlainText().trimmed(), u"second page");
    EXPECT_TRUE(viewer.BackAction()->isEnabled());

    viewer.BackAction()->trigger();
    EXPECT_EQ(viewer.windowTitle(), u"Sample help");
    EXPECT_TRUE(viewer.ForwardAction()->isEnabled());
    viewer.ForwardAction()->trigger();
    EXPECT_EQ(viewer.windowTitle(), u"Other help");
    viewer.HomeAction()->trigger();
    EXPECT_EQ(viewer.windowTitle(), u"Sample help");
    EXPECT_TRUE(browser->toPlainText().contains(u"first page"));

    // Showing another file starts afresh: Home leads to its start.
    ASSERT_TRUE(viewer.ShowHelpFile(QStringLiteral("Other.hlp")));
    // Sample.hlp was visited before, yet Back is off: ShowHelpFile drops the old history, and Home
    // now means Other.hlp.
    EXPECT_FALSE(viewer.BackAction()->isEnabled());
    viewer.HomeAction()->trigger();
    EXPECT_EQ(viewer.windowTitle(), u"Other help");
    // With this property QTextBrowser hands links to external sources to the desktop instead of
    // loading them itself.
    EXPECT_TRUE(browser->openExternalLinks());
}

TEST_F(HelpTest, TheHelpButtonOpensTheHelpOfTheCurrentLanguage)
{
    WriteFile(File("a", "Diagrams.hlp"), Page("English help", "<p>Diagrams</p>"));
    WriteFile(File("a", "Diagrammes.hlp"), Page("Aide", "<p>Diagrammes</p>"));
    CurrentDir cwd(Dir("cwd"));
    // The locale comes from the system, so the starting language may vary; the test therefore
    // picks a language before each click.
    Tprincipale window(nullptr, WindowEnvironment{{Dir("a")}, WindowEnvironment::System().localeId});
    window.FormCreate();
    QComboBox* tipolingua = Named<QComboBox>(window, "tipolingua");
    // Index 2 leads to Diagrams.hlp, 1 to Diagrammes.hlp and 0 to Grafici.hlp. The index is set
    // first because the handler takes no argument.
    tipolingua->setCurrentIndex(2);
    window.tipolinguaChange();

    window.aiutoClick();
    HelpViewer* help = window.Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(QFileInfo(help->CurrentFile()).fileName(), u"Diagrams.hlp");
    EXPECT_EQ(help->windowTitle(), u"English help");
    // As a child, the help window is destroyed together with the main window.
    EXPECT_EQ(help->parentWidget(), &window);

    tipolingua->setCurrentIndex(1);
    window.tipolinguaChange();
    window.aiutoClick();
    EXPECT_EQ(window.Help(), help); // one window, reused
    EXPECT_EQ(QFileInfo(help->CurrentFile()).fileName(), u"Diagrammes.hlp");
    EXPECT_EQ(help->windowTitle(), u"Aide");
    EXPECT_TRUE(warnings.isEmpty());

    // Italian has no help file here: a warning, and the program goes on.
    tipolingua->setCurrentIndex(0);
    window.tipolinguaChange();
    window.aiutoClick();
    // Must hold before last() is called, which is not allowed on an empty list.
    ASSERT_FALSE(warnings.isEmpty());
    EXPECT_TRUE(warnings.last().contains(u"Grafici.hlp"));
    EXPECT_EQ(window.Controller().HelpFile(), u"Grafici.hlp");
}
