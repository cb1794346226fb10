// The shipped help files: every topic heading and contents entry names the
// topic exactly as the topic list of the same language does, every link
// inside a file leads to an anchor of that file, and the keyboard section
// lists the program's keys under the names the file uses throughout.
#include "core/lang/langfile.h"
#include "core/lang/texts.h"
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

struct HelpCase {
    const char* helpFile;
    int slot;             // a built-in slot, or slot::Loaded
    const char* langFile; // the shipped language file of a loaded language
    std::vector<const char*> keys;
};

void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.helpFile; }

const std::vector<HelpCase>& Cases()
{
    static const std::vector<HelpCase> cases = {
        {"Grafici.hlp", slot::Italian, nullptr,
         {"F1", "F11", "Ctrl+E", "Ctrl+R", "Ctrl+L", "PgSu", "PgGiù", "Home", "Fine", "Maiusc", "Esc"}},
        {"Diagrammes.hlp", slot::French, nullptr,
         {"F1", "F11", "Ctrl+E", "Ctrl+R", "Ctrl+L", "Pg. préc.", "Pg. suiv.", "Origine", "Fin", "Maj", "Échap"}},
        {"Diagrams.hlp", slot::English, nullptr,
         {"F1", "F11", "Ctrl+E", "Ctrl+R", "Ctrl+L", "Page Up", "Page Down", "Home", "End", "Shift", "Escape"}},
        {"Diagramas.hlp", slot::Loaded, "ovspañol.lng",
         {"F1", "F11", "Ctrl+E", "Ctrl+R", "Ctrl+L", "Re Pág", "Av Pág", "Inicio", "Fin", "Mayús", "Esc"}},
        {"Relatividade.hlp", slot::Loaded, "ovportuguês.lng",
         {"F1", "F11", "Ctrl+E", "Ctrl+R", "Ctrl+L", "Page Up", "Page Down", "Home", "End", "Shift", "Esc"}},
        {"Diagramme.hlp", slot::Loaded, "ovdeutsch.lng",
         {"F1", "F11", "Strg+E", "Strg+R", "Strg+L", "Bild↑", "Bild↓", "Pos1", "Ende", "Umschalt", "Esc"}},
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
