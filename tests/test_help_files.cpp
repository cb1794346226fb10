// The shipped help files: the sections come in one order, numbered and listed
// in the contents; every topic heading and contents entry names the topic
// exactly as the topic list of the same language does, and so does the
// explorer's section; every link inside a file leads to an anchor of that
// file, and the keyboard section lists the program's keys under the names the
// file uses throughout.
#include "core/lang/langfile.h"
#include "core/lang/texts.h"
#include "core/lang/words.h"
#include "qtseam/strings.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

using namespace orv;

namespace {

// The anchors of the topic sections, in the order of the topic list.
constexpr std::array<const char*, 11> kTopicAnchors = {
    "galilean",   "postulates",   "brehme",       "spacetime", "simultaneity", "dilationk",
    "dilationk1", "contraction1", "contraction2", "lorentzx",  "lorentzt"};

// The anchors of the sections, in their order: section n is the n-th.
constexpr std::array<const char*, 10> kSectionAnchors = {"window",   "reading",  "topics", "explorer",  "practice",
                                                         "figures",  "keyboard", "tips",   "languages", "web"};

struct HelpCase {
    const char* helpFile;
    int slot;             // a built-in slot, or slot::Loaded
    const char* langFile; // the shipped language file of a loaded language
    WordLanguage words;   // the language of the program's own words
    std::vector<const char*> keys;
};

void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.helpFile; }

const std::vector<HelpCase>& Cases()
{
    static const std::vector<HelpCase> cases = {
        {"Grafici.hlp", slot::Italian, nullptr, WordLanguage::Italian,
         {"F1", "F11", "Ctrl+E", "Ctrl+R", "Ctrl+L", "PgSu", "PgGiù", "Home", "Fine", "Maiusc", "Esc", "Ctrl+T",
          "Ctrl+Z", "Ctrl+O", "Canc"}},
        {"Diagrammes.hlp", slot::French, nullptr, WordLanguage::French,
         {"F1", "F11", "Ctrl+E", "Ctrl+R", "Ctrl+L", "Pg. préc.", "Pg. suiv.", "Origine", "Fin", "Maj", "Échap",
          "Ctrl+T", "Ctrl+Z", "Ctrl+O", "Suppr"}},
        {"Diagrams.hlp", slot::English, nullptr, WordLanguage::English,
         {"F1", "F11", "Ctrl+E", "Ctrl+R", "Ctrl+L", "Page Up", "Page Down", "Home", "End", "Shift", "Escape",
          "Ctrl+T", "Ctrl+Z", "Ctrl+O", "Delete"}},
        {"Diagramas.hlp", slot::Loaded, "ovspañol.lng", WordLanguage::Spanish,
         {"F1", "F11", "Ctrl+E", "Ctrl+R", "Ctrl+L", "Re Pág", "Av Pág", "Inicio", "Fin", "Mayús", "Esc", "Ctrl+T",
          "Ctrl+Z", "Ctrl+O", "Supr"}},
        {"Relatividade.hlp", slot::Loaded, "ovportuguês.lng", WordLanguage::Portuguese,
         {"F1", "F11", "Ctrl+E", "Ctrl+R", "Ctrl+L", "Page Up", "Page Down", "Home", "End", "Shift", "Esc",
          "Ctrl+T", "Ctrl+Z", "Ctrl+O", "Delete"}},
        {"Diagramme.hlp", slot::Loaded, "ovdeutsch.lng", WordLanguage::German,
         {"F1", "F11", "Strg+E", "Strg+R", "Strg+L", "Bild↑", "Bild↓", "Pos1", "Ende", "Umschalt", "Esc", "Strg+T",
          "Strg+Z", "Strg+O", "Entf"}},
    };
    return cases;
}

QString ReadHelp(const char* name)
{
    QFile f(QStringLiteral(ORVANTA_SOURCE_DIR "/resources/help/") + QString::fromUtf8(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The topic list of the case's language, item 0 first, decoded as the list
// shows it.
QStringList TopicList(const HelpCase& c)
{
    QStringList names;
    if (c.slot != slot::Loaded) {
        const LanguageTables tables;
        for (int r : kTopicRows)
            names.append(orv::qt::ToQString(tables.Ui(r, c.slot)));
        return names;
    }
    LanguageState state;
    const QString path = QStringLiteral(ORVANTA_SOURCE_DIR "/resources/lang/") + QString::fromUtf8(c.langFile);
    EXPECT_TRUE(LoadLanguageFile(state, orv::qt::NativePath(path)).Accepted()) << c.langFile;
    for (int r : kTopicRows)
        names.append(orv::qt::ToQString(state.tables.Ui(r, slot::Loaded)));
    return names;
}

// What a reader sees of an HTML fragment: entities decoded, blanks joined.
QString PlainText(const QString& html) { return QTextDocumentFragment::fromHtml(html).toPlainText().simplified(); }

// The text of the first match's capture, or a null string.
QString Capture(const QString& text, const QString& pattern)
{
    const QRegularExpressionMatch m =
        QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

class HelpFiles : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpFiles, SectionsComeInOrderNumberedAndListedInTheContents)
{
    const HelpCase& c = GetParam();
    const QString html = ReadHelp(c.helpFile);
    ASSERT_FALSE(html.isEmpty()) << c.helpFile;
    const QString contents = Capture(html, QStringLiteral("<a name=\"contents\"></a>(.*?)<!-- ="));
    ASSERT_FALSE(contents.isEmpty()) << "no contents";

    QStringList anchors;
    const QRegularExpression section(QStringLiteral("<a name=\"([^\"]+)\"></a>\\s*<h2>(\\d+)\\.\\s+(.*?)</h2>"),
                                     QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch& m : section.globalMatch(html)) {
        anchors.append(m.captured(1));
        SCOPED_TRACE(m.captured(1).toStdString());
        EXPECT_EQ(m.captured(2).toInt(), anchors.size()) << "numbered out of order";
        const QString entry = Capture(contents, QStringLiteral("<a href=\"#%1\">(.*?)</a>").arg(m.captured(1)));
        ASSERT_FALSE(entry.isNull()) << "not in the contents";
        EXPECT_EQ(PlainText(entry).toStdString(), PlainText(m.captured(3)).toStdString());
    }
    QStringList expected;
    for (const char* a : kSectionAnchors)
        expected.append(QString::fromLatin1(a));
    EXPECT_EQ(anchors.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());

    // The explorer's section names its entry of the topic list as the list does.
    const QString explorer =
        PlainText(Capture(html, QStringLiteral("<a name=\"explorer\"></a>(.*?)<a name=")));
    const QString entry = QString::fromStdU16String(std::u16string(WordText(Word::Explorer, c.words)));
    EXPECT_TRUE(explorer.contains(entry)) << entry.toStdString();
}

TEST_P(HelpFiles, TopicHeadingsAndContentsNameTheTopicsAsTheListDoes)
{
    const HelpCase& c = GetParam();
    const QString html = ReadHelp(c.helpFile);
    ASSERT_FALSE(html.isEmpty()) << c.helpFile;
    const QStringList topics = TopicList(c);
    ASSERT_EQ(topics.size(), static_cast<qsizetype>(kTopicAnchors.size()));

    const QRegularExpression sectionNumber(QStringLiteral("^\\d+(\\.\\d+)*\\s+"));
    for (std::size_t i = 0; i < kTopicAnchors.size(); ++i) {
        const QString anchor = QString::fromLatin1(kTopicAnchors[i]);
        SCOPED_TRACE(anchor.toStdString());
        const QString heading =
            Capture(html, QStringLiteral("<a name=\"%1\"></a>\\s*<h3>(.*?)</h3>").arg(anchor));
        ASSERT_FALSE(heading.isNull()) << "no heading after the anchor";
        const QString name = PlainText(heading).remove(sectionNumber);
        EXPECT_EQ(name.toStdString(), topics[i].toStdString());

        const QString entry = Capture(html, QStringLiteral("<a href=\"#%1\">(.*?)</a>").arg(anchor));
        ASSERT_FALSE(entry.isNull()) << "not in the contents";
        EXPECT_EQ(PlainText(entry).toStdString(), topics[i].toStdString());
    }
}

TEST_P(HelpFiles, EveryLinkInsideTheFileHasItsAnchor)
{
    const QString html = ReadHelp(GetParam().helpFile);
    QSet<QString> anchors;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("<a name=\"([^\"]+)\">")).globalMatch(html))
        anchors.insert(m.captured(1));
    int links = 0;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("<a href=\"#([^\"]+)\">")).globalMatch(html)) {
        ++links;
        EXPECT_TRUE(anchors.contains(m.captured(1))) << m.captured(1).toStdString();
    }
    EXPECT_GT(links, 0);
}

TEST_P(HelpFiles, KeyboardSectionListsTheKeys)
{
    const HelpCase& c = GetParam();
    const QString section =
        PlainText(Capture(ReadHelp(c.helpFile), QStringLiteral("<a name=\"keyboard\"></a>(.*?)<a name=")));
    ASSERT_FALSE(section.isEmpty()) << "no keyboard section";
    for (const char* key : c.keys)
        EXPECT_TRUE(section.contains(QString::fromUtf8(key))) << key;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, HelpFiles, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HelpCase>& info) {
                             const std::string file = info.param.helpFile;
                             return file.substr(0, file.find('.'));
                         });

} // namespace
