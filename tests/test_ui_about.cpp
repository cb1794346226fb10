// The about box: its texts and memo in every language, where FormCreate puts
// the labels, the loaded language's memo, the links (close, hand the address
// to the desktop, minimise the main window), the hover underline and which
// presses beep.
#include "core/lang/langfile.h"
#include "core/lang/texts.h"
#include "qtseam/strings.h"
#include "ui/aboutbox/info.h"
#include "ui/aboutbox/links.h"
#include "ui/mainwindow/principale.h"
#include "parts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace orv;

namespace {

// Panel1's width as the layout test pins it. The label positions below are worked out from it, so
// a changed panel needs a change here too: a label 100 wide is expected at x = (408 - 100) / 2 =
// 154.
constexpr int kPanelWidth = 408;

// Mouse events go where the window system would send them: to the widget
// under the point (pos in w's coordinates, its centre by default).
void SendMouse(QEvent::Type type, QWidget* w, QPoint pos, Qt::MouseButton button)
{
    // isNull() is true for (0, 0), so a caller can't aim at the top left pixel: that point means
    // the centre too. Callers that want a corner pass (2, 2) or (5, 5).
    if (pos.isNull())
        pos = w->rect().center();
    QWidget* window = w->window();
    const QPoint p = w->mapTo(window, pos);
    // The receiver may be a child lying over w rather than w itself, which is why callers pick
    // points on a panel that its labels leave free.
    QWidget* target = window->childAt(p);
    if (!target)
        target = window;
    // The event carries the position in the receiver's coordinates, and the receiver need not be
    // w, so the point is mapped again from the window.
    const QPoint local = target->mapFrom(window, p);
    // The same value serves as the button that changed and as the buttons held: the left button
    // for a press, none for a passing move.
    QMouseEvent e(type, local, target->mapToGlobal(local), button, button, Qt::NoModifier);
    // sendEvent delivers at once, so callers can check the result on the next line. A disabled
    // widget doesn't take the press, and QApplication then offers it to the parent.
    QApplication::sendEvent(target, &e);
}

void Press(QWidget* w, QPoint pos = {})
{
    SendMouse(QEvent::MouseButtonPress, w, pos, Qt::LeftButton);
}

// A move with no button held, as the mouse passing over a widget.
void Hover(QWidget* w, QPoint pos = {})
{
    SendMouse(QEvent::MouseMove, w, pos, Qt::NoButton);
}

// Gives one string per text block, without line ends. An empty document still has one block, so it
// gives one empty string rather than an empty list, and a trailing line end in the memo would show
// up as one line too many.
QStringList MemoLines(const QPlainTextEdit* memo)
{
    QStringList lines;
    for (QTextBlock b = memo->document()->firstBlock(); b.isValid(); b = b.next())
        lines.append(b.text());
    return lines;
}

// A default LanguageState already holds the built-in tables, so choosing a language is only a
// matter of the index. Slots 0, 1 and 2 are the Italian, French and English rows of the cases
// below.
LanguageState BuiltIn(int slot)
{
    LanguageState s;
    s.langIndex = static_cast<std::uint8_t>(slot);
    return s;
}

// A 126-line language file. Memo lines carry a 3-character prefix, interface
// rows a 4-character one; `rows` replaces the text of some interface rows.
QByteArray LanguageFile(const std::map<int, QByteArray>& rows = {})
{
    QList<QByteArray> lines;
    // Adding 100 and keeping the last two digits pads with a zero: 8 gives 108, then "08", so the
    // line starts with "m08". The prefix stays at three characters only while the index is below
    // 100.
    for (int i = 0; i < kMemoLines; ++i)
        lines.append("m" + QByteArray::number(100 + i).right(2) + "loaded memo line " + QByteArray::number(i));
    lines[5] = "abcdef";        // six characters: the memo shows "def"
    lines[6] = "abc";           // three: an empty memo line
    lines[7] = "ab";            // fewer than three: empty as well
    // The space ends the hex escape; a hex digit straight after E9 would be read as part of it.
    // The memo is expected to show this line as "café ok".
    lines[8] = "m08caf\xE9 ok"; // Windows-1252 bytes
    lines.append("#82 m marker");
    for (int r = 0; r < kUiRows - 1; ++r) {
        // A key outside 0 to kUiRows - 2 is never looked up, so a wrong row number in a test is
        // ignored without a word. Row 32, for example, becomes "u32 " followed by the given text.
        const auto it = rows.find(r);
        lines.append("u" + QByteArray::number(100 + r).right(2) + " " +
                     (it != rows.end() ? it->second : "loaded row " + QByteArray::number(r)));
    }
    for (int k = 0; k < kSlots; ++k)
        lines.append("n" + QByteArray::number(k) + " Loaded");
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return out;
}

// Fills the tables first and then switches to the loaded slot, so the state returned shows the
// file's texts. The check is EXPECT because gtest's ASSERT macros can't be used in a function that
// returns a value.
LanguageState Loaded(const std::map<int, QByteArray>& rows = {})
{
    LanguageState s;
    const LangFileResult result = LoadLanguageText(s, LanguageFile(rows).toStdString());
    EXPECT_TRUE(result.Accepted());
    s.langIndex = kLoadedSlot;
    return s;
}

// Records the addresses handed to the desktop instead of opening them.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // URL handlers are registered for the whole process, one per scheme, and the slot is found by
    // its name as a string: renaming open() without changing this text would still compile.
    UrlCatcher()
    {
        for (const char* scheme : {"mailto", "http", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // Gives the schemes back, so that tests run later in the same process don't find this catcher
    // in their way.
    ~UrlCatcher() override
    {
        for (const char* scheme : {"mailto", "http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    // In the order of arrival, duplicates kept, so a link opened twice is seen as two entries.
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

// Runs the box modally, does `action` inside its loop, and gives the result;
// -1 when the box did not close by itself.
int ExecWith(Tinfo& box, const std::function<void()>& action)
{
    // A zero timer fires only once exec() runs its event loop, so the action finds the box already
    // modal.
    QTimer::singleShot(0, &box, action);
    // Keeps a box that ignores the action from hanging the test run. The value -1 differs from
    // both Accepted (1) and Rejected (0). With the box as context, the timer dies with it, so the
    // captured reference is not used after the box is gone.
    QTimer::singleShot(5000, &box, [&box] { box.done(-1); });
    return box.exec();
}

} // namespace

// ---------------------------------------------------------------------------
// Texts

TEST(AboutTexts, BuiltInLanguagesShowTheirRowsAndMemo)
{
    struct Case {
        int slot;
        const char* credit;
        const char* author;
        const char* translators;
        const char* homePage;
        const char* visit;
        const char* description;
    };
    const Case cases[] = {
        {0, "versione animata del lavoro del", "gruppo della prof.ssa Ilaria Venturelli", "", "Pelmora Homepage",
         "Visitate il sito :", "Museo virtuale di strumenti di laboratorio di Fisica"},
        {1, "version animée du travail du", "groupe de la professeure Ilaria Venturelli", "Traduction française : l'équipe Orvanta",
         "Pelmora Accueil", "Visitez le site:", "Galerie virtuelle d'instruments de laboratoire de Physique"},
        {2, "animated version of ", "Prof. Ilaria Venturelli's work", "English translation: the Orvanta team",
         "Pelmora Homepage", "Visit the site:", "Virtual Museum of instruments of laboratory of Physics"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const LanguageState lang = BuiltIn(c.slot);
        Tinfo box(nullptr, lang);
        const AboutParts p(box);
        EXPECT_EQ(p.ProductName->text(), u"Orvanta");
        // The expected texts hold accented letters in UTF-8, hence fromUtf8 for these rows.
        EXPECT_EQ(p.creditLabel->text(), QString::fromUtf8(c.credit));
        EXPECT_EQ(p.Label3->text(), QString::fromUtf8(c.author));
        EXPECT_EQ(p.Label4->text(), QString::fromUtf8(c.translators));
        EXPECT_EQ(p.Label5->text(), QString::fromUtf8(c.homePage));
        EXPECT_EQ(p.Label6->text(), QString::fromUtf8(c.visit));
        EXPECT_EQ(p.Label7->text(), u"Tirlandi");
        EXPECT_EQ(p.Label8->text(), QString::fromUtf8(c.description));
        // The texts of the form itself stay in every language.
        EXPECT_EQ(p.Label1->text(), u"e-mail");
        // The version and the address are not pinned word for word: one must not be empty, the
        // other must start as a web address.
        EXPECT_FALSE(p.Version->text().isEmpty());
        EXPECT_TRUE(p.Label2->text().startsWith(u"https://"));

        // 82 memo lines, row 82 not among them.
        const QStringList memo = MemoLines(p.Memo1);
        // ASSERT, since the loop below would index past the end of a shorter list.
        ASSERT_EQ(memo.size(), kMemoLines);
        for (int i = 0; i < kMemoLines; ++i)
            EXPECT_EQ(memo[i], orv::qt::ToQString(lang.tables.About(i, c.slot))) << "line " << i;
        EXPECT_TRUE(p.Memo1->isReadOnly());
    }
}

// Loads a file made by LanguageFile, with interface rows 32 and 6 replaced, and checks both prefix
// lengths: three characters off a memo line, four off a row. In a label "&&" stands for one "&"
// and a single "&" disappears, so "R&&D Home" reads "R&D Home".
TEST(AboutTexts, LoadedLanguageMemoDropsThePrefixOfEachFileLine)
{
    const LanguageState lang = Loaded({{32, "R&&D Home"}, {6, "Titolo &caricato"}});
    Tinfo box(nullptr, lang);
    const AboutParts p(box);
    const QStringList memo = MemoLines(p.Memo1);
    ASSERT_EQ(memo.size(), kMemoLines);
    EXPECT_EQ(memo[0], u"loaded memo line 0");
    EXPECT_EQ(memo[5], u"def");
    EXPECT_EQ(memo[6], u"");
    EXPECT_EQ(memo[7], u"");
    EXPECT_EQ(memo[8], QString::fromUtf8("café ok"));
    EXPECT_EQ(memo[81], u"loaded memo line 81");
    // Labels take the loaded rows through the "&" convention.
    EXPECT_EQ(p.Label5->text(), u"R&D Home");
    EXPECT_EQ(p.ProductName->text(), u"Titolo caricato");
    // A row that was not replaced: "u37 loaded row 37" without its four-character prefix.
    EXPECT_EQ(p.Label7->text(), u"loaded row 37");
}

// ---------------------------------------------------------------------------
// Layout

TEST(AboutLayout, LabelsArePlacedAfterTheyHaveTheirTexts)
{
    for (int slot : {0, 1, 2}) {
        SCOPED_TRACE(slot);
        const LanguageState lang = BuiltIn(slot);
        Tinfo box(nullptr, lang);
        const AboutParts p(box);
        EXPECT_EQ(box.size(), QSize(438, 426));
        EXPECT_EQ(p.Panel1->geometry(), QRect(17, 16, 408, 193));
        EXPECT_EQ(p.ProductName->geometry(), QRect(18, 40, 371, 20));
        EXPECT_EQ(p.ProductName->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_EQ(p.creditLabel->pos(), QPoint(13, 112));
        EXPECT_EQ(p.Label1->pos(), QPoint(8, 4));
        EXPECT_EQ(p.Label6->pos(), QPoint(10, 4));
        EXPECT_EQ(p.BitBtn1->geometry(), QRect(176, 394, 75, 25));

        // The x depends on the label's final width, so a label placed before it got its text would
        // fail here. The division drops the half pixel: a width of 101 gives 307 / 2 = 153.
        const auto centred = [](const QLabel* l, int y) {
            return QPoint((kPanelWidth - l->width()) / 2, y);
        };
        // A label of width 0 would still pass the centring check, at x = 204, so the width is
        // checked first.
        EXPECT_GT(p.Version->width(), 0);
        EXPECT_EQ(p.Version->pos(), centred(p.Version, 16));
        EXPECT_EQ(p.Label3->pos(), centred(p.Label3, 136));
        EXPECT_EQ(p.Label2->pos(), centred(p.Label2, 168));
        EXPECT_EQ(p.Label7->pos(), centred(p.Label7, 4));
        EXPECT_EQ(p.Label8->pos(), centred(p.Label8, 20));
        // Five pixels left of the middle; in Italian the label is empty and
        // still placed with the width it has.
        EXPECT_EQ(p.Label4->pos(), QPoint((kPanelWidth - p.Label4->width() - 10) / 2, 80));
        // Against the right edge of the link panel, 10 pixels in.
        EXPECT_EQ(p.Label5->x() + p.Label5->width(), kPanelWidth - 10);
        EXPECT_EQ(p.Label5->y(), 3);
        // The labels have sized themselves to their new texts.
        EXPECT_GE(p.Label8->width(), p.Label8->fontMetrics().horizontalAdvance(p.Label8->text()));
    }
}

// C++ integer division rounds toward zero. A label 509 wide overflows by 101 pixels, and (408 -
// 509) / 2 is -50, where flooring would give -51. With an even overflow both agree, so such a text
// proves nothing about the rounding.
TEST(AboutLayout, ALabelWiderThanItsPanelGetsANegativeXTruncatedTowardZero)
{
    // Look for a text whose overflow is odd, where truncating and flooring
    // differ by one.
    bool sawOdd = false;
    // Text widths depend on the font in use, so several endings are tried to reach an odd width.
    // Row 38 is the one Label8 shows.
    for (const QByteArray& text : {QByteArray(59, 'W'), QByteArray(58, 'W') + "i", QByteArray(57, 'W') + "ii",
                                   QByteArray(58, 'W') + "l", QByteArray(58, 'W') + "."}) {
        const LanguageState lang = Loaded({{38, text}});
        Tinfo box(nullptr, lang);
        const AboutParts p(box);
        const int overflow = p.Label8->width() - kPanelWidth;
        ASSERT_GT(overflow, 0) << "the text must be wider than the panel";
        EXPECT_EQ(p.Label8->x(), -(overflow / 2));
        if (overflow % 2 != 0) {
            sawOdd = true;
            EXPECT_EQ(p.Label8->x(), -((overflow - 1) / 2)); // not -(overflow + 1) / 2
        }
    }
    // Without this the test would pass on a font where every candidate overflows by an even number
    // and the rounding was never tried.
    EXPECT_TRUE(sawOdd) << "no candidate text gave an odd overflow";
}

TEST(AboutLayout, TheBoxIsBorderlessAndCentredOnTheScreen)
{
    const LanguageState lang = BuiltIn(2);
    Tinfo box(nullptr, lang);
    const AboutParts p(box);
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    // The whole screen, not the area left free by a task bar. On a 1024 x 768 screen the box is
    // expected at (293, 171).
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(box.pos(), QPoint(screen.x() + (screen.width() - 438) / 2, screen.y() + (screen.height() - 426) / 2));
}

// The disabled labels show the text twice, in the highlight colour 1 pixel
// down and right and in the shadow colour; their own colours never show.
TEST(AboutLayout, DisabledLabelsAreEmbossed)
{
    const LanguageState lang = BuiltIn(2);
    Tinfo box(nullptr, lang);
    const AboutParts p(box);
    for (QLabel* label : {p.creditLabel, p.Label3, p.Label2}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_FALSE(label->isEnabled());
        // grab() paints the label without the box being shown. RGB32 makes each pixel opaque, so
        // it can be compared directly with the QRgb values below.
        const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Taken from the Active group by name, because the label is disabled and its current group
        // would be another one.
        const QRgb light = label->palette().color(QPalette::Active, QPalette::Light).rgb();
        const QRgb dark = label->palette().color(QPalette::Active, QPalette::Dark).rgb();
        int lightCount = 0, darkCount = 0, ownColour = 0, lightBelowDark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                lightCount += p == light;
                darkCount += p == dark;
                // Pure black and navy are the colours that must not appear in the picture.
                ownColour += p == qRgb(0, 0, 0) || p == qRgb(0, 0, 128);
                // Looks for a light pixel whose upper left neighbour is dark, which is the offset
                // of 1 pixel down and right. The tests on x and y keep the neighbour inside the
                // image.
                if (p == light && x > 0 && y > 0 && image.pixel(x - 1, y - 1) == dark)
                    ++lightBelowDark;
            }
        // Only exact matches are counted, and smoothed glyph edges match neither colour, so the
        // checks ask for some pixels rather than a number of them.
        EXPECT_GT(darkCount, 0);
        EXPECT_GT(lightCount, 0);
        EXPECT_GT(lightBelowDark, 0);
        EXPECT_EQ(ownColour, 0);
    }
}

// ---------------------------------------------------------------------------
// Closing and links

class AboutLinks : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so every one starts with its own window and an
    // empty list of addresses.
    void SetUp() override
    {
        window.FormCreate();
    }
    Tprincipale window;
    UrlCatcher catcher;
};

TEST_F(AboutLinks, ALinkClosesTheBoxOpensItsAddressAndMinimisesTheMainWindow)
{
    struct Case {
        const char* label;
        const char* link;
    };
    const Case cases[] = {
        {"Label1", authorMailLink},
        {"Label5", homePageLink},
        {"Label7", siteLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // The case before left the window minimised and an address in the list; without this reset
        // the checks at the end of the loop could pass on old state.
        window.setWindowState(Qt::WindowNoState);
        catcher.urls.clear();
        Tinfo box(&window, window.Controller().Language());
        const AboutParts p(box);
        QLabel* label = Named<QLabel>(box, c.label);
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(ExecWith(box, [label] { QTest::mouseClick(label, Qt::LeftButton); }), QDialog::Accepted);
        // Compares the whole list, so a second address, or the same one twice, fails too.
        EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl(QString::fromLatin1(c.link))});
        EXPECT_TRUE(window.isMinimized());
    }
}

// Checks the kind of each link rather than its exact address, so an address can change without
// touching this test.
TEST(AboutLinkSettings, AMailAddressAndTwoWebAddresses)
{
    EXPECT_EQ(QUrl(QString::fromLatin1(authorMailLink)).scheme(), u"mailto");
    for (const char* link : {homePageLink, siteLink}) {
        const QUrl url(QString::fromLatin1(link));
        EXPECT_TRUE(url.isValid() && url.scheme() == u"https" && !url.host().isEmpty()) << link;
    }
}

TEST_F(AboutLinks, OkEnterAndEscapeCloseWithoutOpeningAnything)
{
    window.setWindowState(Qt::WindowNoState);
    {
        Tinfo box(&window, window.Controller().Language());
        const AboutParts p(box);
        // The caption is a single space: the button shows its icon alone.
        EXPECT_EQ(p.BitBtn1->text(), u" ");
        EXPECT_FALSE(p.BitBtn1->icon().isNull());
        EXPECT_EQ(ExecWith(box, [&p] { QTest::mouseClick(p.BitBtn1, Qt::LeftButton); }), QDialog::Accepted);
    }
    {
        // Enter presses the default button.
        Tinfo box(&window, window.Controller().Language());
        // The key goes to the box, not to the button, so this also shows that the box has a
        // default button and that it gives the same result as a click.
        EXPECT_EQ(ExecWith(box, [&box] { QTest::keyClick(&box, Qt::Key_Return); }), QDialog::Accepted);
    }
    {
        // Escape closes the box too.
        Tinfo box(&window, window.Controller().Language());
        // Rejected, unlike OK and Enter; a box that ignored the key would give -1 instead.
        EXPECT_EQ(ExecWith(box, [&box] { QTest::keyClick(&box, Qt::Key_Escape); }), QDialog::Rejected);
    }
    // Covers all three ways of closing, since neither the list nor the window state is reset
    // between them.
    EXPECT_TRUE(catcher.urls.isEmpty());
    EXPECT_FALSE(window.isMinimized());
}

// ---------------------------------------------------------------------------
// Mouse over and presses

TEST(AboutMouse, HoverUnderlinesALinkUntilTheMouseIsOverTheBackground)
{
    const LanguageState lang = BuiltIn(2);
    Tinfo box(nullptr, lang);
    const AboutParts p(box);
    box.show(); // lays out the memo's scroll bar
    QLabel* links[] = {p.Label1, p.Label5, p.Label7};
    for (QLabel* l : links)
        EXPECT_FALSE(l->font().underline());

    // Hovering one link must leave the others alone, hence the check on Label1 as well.
    Hover(p.Label7);
    EXPECT_TRUE(p.Label7->font().underline());
    EXPECT_TRUE(p.Label7->font().bold());
    EXPECT_FALSE(p.Label1->font().underline());

    // Places that leave the underline alone.
    for (QWidget* w : std::vector<QWidget*>{p.Panel3, p.Label6, p.Label8, p.Version, p.ProductName,
                                            p.Image1, p.BitBtn1, p.Memo1->verticalScrollBar()}) {
        // Label7 is hovered once, before the loop, so its underline has to survive all these
        // places in turn. The point (2, 2) is used instead of the centre, where a child could lie
        // on top.
        Hover(w, QPoint(2, 2));
        EXPECT_TRUE(p.Label7->font().underline()) << w->objectName().toStdString();
    }

    // Places that put every link back to bold without underline.
    const std::vector<std::pair<QWidget*, QPoint>> clearing = {
        {&box, QPoint(5, 5)},                  // the olive margin
        {p.Panel1, QPoint(5, 150)},
        {p.creditLabel, QPoint()},           // disabled: counts as Panel1
        {p.Label3, QPoint()},
        {p.Panel2, QPoint(200, 12)},
        {p.Memo1->viewport(), QPoint()},
    };
    for (const auto& [w, pos] : clearing) {
        SCOPED_TRACE(w->objectName().toStdString());
        // Each place starts with all three links underlined; moving from link to link doesn't
        // clear the earlier ones, as the ASSERT confirms.
        for (QLabel* l : links)
            Hover(l);
        for (QLabel* l : links)
            ASSERT_TRUE(l->font().underline());
        Hover(w, pos);
        for (QLabel* l : links) {
            EXPECT_FALSE(l->font().underline()) << l->objectName().toStdString();
            EXPECT_TRUE(l->font().bold());
        }
    }
}

TEST(AboutMouse, PressesOnTheMarginPanelsAndMemoBeepAndNowhereElse)
{
    const LanguageState lang = BuiltIn(2);
    Tinfo box(nullptr, lang);
    int beeps = 0;
    // Replaces the sound with a counter, so presses can be counted.
    box.SetBeep([&beeps] { ++beeps; });
    const AboutParts p(box);
    // The box measures 438 x 426, so (430, 420) is its lower right margin, while (5, 5) lies above
    // and left of Panel1, which starts at (17, 16). The disabled labels and button are listed
    // because a press on them passes to what lies beneath.
    const std::vector<std::pair<QWidget*, QPoint>> beeping = {
        {&box, QPoint(5, 5)},
        {&box, QPoint(430, 420)},
        {p.Panel1, QPoint(5, 150)},
        {p.creditLabel, QPoint()},
        {p.Label3, QPoint()},
        {p.Label2, QPoint()},
        {p.SpeedButton1, QPoint()},  // disabled too
        {p.Panel2, QPoint(200, 12)},
        {p.Memo1->viewport(), QPoint()},
    };
    for (const auto& [w, pos] : beeping) {
        beeps = 0;
        Press(w, pos);
        // Exactly one: a press handled by a panel and again by the box behind it would count two.
        EXPECT_EQ(beeps, 1) << w->objectName().toStdString();
    }
    const std::vector<QWidget*> quiet = {p.Panel3,  p.Label6, p.Label8,  p.Version, p.ProductName,
                                         p.Label4,  p.Image1, p.BitBtn1, p.Label1,  p.Label5,
                                         p.Label7,  p.Bevel1};
    for (QWidget* w : quiet) {
        beeps = 0;
        // Only a press is sent, with no release, so the links and the button here are never
        // clicked and the box stays as it is.
        Press(w, QPoint(2, 2));
        EXPECT_EQ(beeps, 0) << w->objectName().toStdString();
    }
}

#include "test_ui_about.moc"
