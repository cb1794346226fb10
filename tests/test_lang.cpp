// Language files: splitting and checking, what goes into the tables, files
// that must be refused without harm, flag pictures, the start-up locale table
// and the start-up look-up, and the built-in about memo.
#include "core/lang/langfile.h"
#include "core/lang/texts.h"
#include "core/lang/words.h"
#include "core/utf.h"
#include "qtseam/images.h"
#include "qtseam/strings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

using namespace orv;

namespace {

// The core reads standard strings and native paths; the fixtures here are
// built with Qt's, and these hand them over.
std::string_view View(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }
// LoadText feeds a fixture straight to the checker without a file, so tests of the line rules need
// no directory. View only borrows the bytes, which is enough because the QByteArray outlives the
// call.
LangFileResult LoadText(LanguageState& state, const QByteArray& bytes) { return LoadLanguageText(state, View(bytes)); }
LangFileResult LoadFile(LanguageState& state, const QString& path)
{
    // The path is turned into the file system's own bytes first, so that names such as
    // ovspañol.lng take the same route as in the program.
    return LoadLanguageFile(state, qt::NativePath(path));
}
// Reaches the reader beneath LoadFile, whose status tells a special file from an oversized one;
// LoadFile reports both as Rejected.
FileBytes ReadFile(const QString& path, std::int64_t maxBytes) { return ReadRegularFile(qt::NativePath(path), maxBytes); }
// The flag as the language button shows it: the core's picture made 16 x 16.
QImage FlagOf(const QString& langPath) { return FlagIcon(LoadFlagPicture(qt::NativePath(langPath))); }
// Copies the lines into Qt's types so that a failed comparison can be made against plain
// QByteArray lists. The size travels with the bytes, so a fixture with a NUL inside arrives whole
// and the splitter has to find the NUL itself.
QList<QByteArray> Split(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    for (const std::string& line : SplitLanguageText(View(bytes)))
        lines.append(QByteArray::fromStdString(line));
    return lines;
}
QList<QByteArray> Lines(const std::vector<std::string>& lines)
{
    QList<QByteArray> out;
    for (const std::string& line : lines)
        out.append(QByteArray::fromStdString(line));
    return out;
}
// Copies by length, since a string_view need not end in NUL and a table cell is handed out as one.
QByteArray Bytes(std::string_view bytes) { return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())); }
std::u16string U(const char* utf8) { return Utf8To16(utf8); }

// A valid language file, line by line; `tag` makes two files tell apart.
QList<QByteArray> ValidLines(const QByteArray& tag = "A")
{
    QList<QByteArray> lines;
    // Taking the last two digits of 100 + i pads the number: 0 gives "00" and 81 gives "81". With
    // the blank after it the prefix is three characters wide, so the memo's own text starts at the
    // fourth.
    for (int i = 0; i < kMemoLines; ++i)
        lines.append(QByteArray::number(100 + i).right(2) + " memo " + tag + QByteArray::number(i));
    // The marker has index 82, the 83rd line, and its fifth character is the 'm' that the check
    // looks for: '#', '8', '2', a blank, 'm'.
    lines.append("#82 m marker");
    // One row fewer than the table has, because the last row, 39, is filled from the name lines
    // below. The four digits of 1000 + r are the prefix, so "1006ui A6" must arrive in row 6 as
    // "ui A6".
    for (int r = 0; r < kUiRows - 1; ++r)
        lines.append(QByteArray::number(1000 + r) + "ui " + tag + QByteArray::number(r));
    // One name per slot, after a prefix of three characters: "n3 name A3" ends up in row 39, slot
    // 3. Together this makes 82 + 1 + 39 + 4 = 126 lines.
    for (int k = 0; k < kSlots; ++k)
        lines.append("n" + QByteArray::number(k) + " name " + tag + QByteArray::number(k));
    return lines;
}

// Each line gets a line end, the last one too. Tests that need a text without the final one cut
// two bytes off the default CR LF form.
QByteArray Join(const QList<QByteArray>& lines, const QByteArray& eol = "\r\n")
{
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + eol;
    return out;
}

// The ASSERT macros leave only this helper, not the test that called it; a failed write is still
// reported, but the test runs on. The file is closed when f goes out of scope, so its bytes are
// there for the next step.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Encodes in memory, so that a test can damage the bytes before they are written to a file.
QByteArray BitmapBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The two halves meet at w / 2: in a picture 16 wide, columns 0 to 7 are left and 8 to 15 right.
// Two colours are enough to show a flag that was mirrored or badly scaled.
QImage Flag(QRgb left, QRgb right, int w = 16, int h = 16)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, x < w / 2 ? left : right);
    return image;
}

// Everything of the state that a load may change.
struct Snapshot {
    QList<QByteArray> cells;
    QList<QByteArray> langLines;
    bool extraLangListed;
    int langIndex;

    // Takes deep copies, so a snapshot stays as it was while the state goes on changing. A field
    // that a load comes to change has to be added here too, or the tests that nothing changed will
    // not notice it.
    explicit Snapshot(const LanguageState& s)
        : langLines(Lines(s.langLines)), extraLangListed(s.extraLangListed), langIndex(s.langIndex)
    {
        // Cells are stored row after row, four slots to a row, so row 6, slot 3 is at index 6 * 4
        // + 3 = 27 when a failed comparison has to be traced back.
        for (int r = 0; r < kUiRows; ++r)
            for (int k = 0; k < kSlots; ++k)
                cells.append(Bytes(s.tables.UiBytes(r, k)));
    }
    bool operator==(const Snapshot&) const = default;
};

// Runs a test step in another working directory and comes back.
struct CurrentDir {
    // Initialised before the constructor's body runs, so it holds the old directory and not the
    // new one.
    QString saved = QDir::currentPath();
    explicit CurrentDir(const QString& dir) { QDir::setCurrent(dir); }
    // Runs on an early return from a failed ASSERT as well. Declare the object after the
    // QTemporaryDir it enters: it is then destroyed first, and the process has left the folder
    // before that is removed.
    ~CurrentDir() { QDir::setCurrent(saved); }
};

} // namespace

// ---------------------------------------------------------------------------
// Start-up locale

TEST(StartupLocale, EveryListedIdentifierGivesItsCode)
{
    // In a Windows locale identifier the low ten bits name the language and the bits above them
    // the region: 0x40A and 0x80A are both Spanish, 0x0A, in two regions. The keys are the
    // program's codes, 0 Italian, 1 French, 2 English, 3 Spanish, 4 Portuguese and 5 German.
    const std::vector<std::pair<int, std::vector<int>>> table = {
        {0, {0x410, 0x810}},
        {1, {0x40C, 0x80C, 0xC0C, 0x100C, 0x140C}},
        {2, {0x409, 0x809, 0xC09, 0x1009, 0x1409, 0x1809, 0x1C09}},
        {3, {0x40A, 0x80A, 0xC0A, 0x100A, 0x140A, 0x180A, 0x1C0A, 0x200A, 0x240A, 0x280A, 0x2C0A, 0x300A,
             0x340A, 0x380A, 0x3C0A, 0x400A, 0x440A, 0x480A, 0x4C0A, 0x500A}},
        {4, {0x416, 0x816}},
        {5, {0x407, 0x807, 0xC07, 0x1007, 0x1407}},
    };
    for (const auto& [code, ids] : table)
        for (int id : ids)
            EXPECT_EQ(StartupLanguageCode(id), code) << "id 0x" << std::hex << id;
}

// The whole number has to be in the table; a known language part is not enough. 0x1040A carries
// the listed 0x40A in its low sixteen bits and still gives 2, English.
TEST(StartupLocale, UnlistedIdentifiersGiveEnglish)
{
    // Greek; Spanish with a non-default sort order; Spanish (United States);
    // Italian with no region; the number of a locale without one; nothing.
    for (int id : {1032, 0x1040A, 0x540A, 0x10, 0x1000, 0, -1})
        EXPECT_EQ(StartupLanguageCode(id), 2) << id;
}

TEST(StartupLocale, LanguageAndTerritoryMapToTheSystemNumbers)
{
    struct Case {
        const char* language;
        const char* territory;
        int id;
        int code;
    };
    // Only the first element names its type: the list's element type is deduced from it, and the
    // bare braces after it are converted. The identifiers are the table's in decimal, for instance
    // 11274 = 0x2C0A. Catalan in Spain, 1027 = 0x403, shows that the language decides and not the
    // territory.
    for (Case c : {Case{"it", "IT", 1040, 0}, {"it", "CH", 2064, 0}, {"fr", "CA", 3084, 1}, {"fr", "BE", 2060, 1},
                   {"en", "GB", 2057, 2}, {"es", "ES", 3082, 3}, {"es", "MX", 2058, 3}, {"es", "AR", 11274, 3},
                   {"pt", "BR", 1046, 4}, {"pt", "PT", 2070, 4}, {"de", "DE", 1031, 5}, {"de", "AT", 3079, 5},
                   {"de", "LI", 5127, 5}, {"el", "GR", 1032, 2}, {"ca", "ES", 1027, 2}}) {
        // The two steps are checked apart, so a failure tells whether the locale got the wrong
        // number or the right number got the wrong code.
        const int id = LocaleIdentifier(c.language, c.territory);
        EXPECT_EQ(id, c.id) << c.language << "_" << c.territory;
        EXPECT_EQ(StartupLanguageCode(id), c.code) << c.language << "_" << c.territory;
    }
    // An empty or unknown locale falls back to 1033 = 0x409, which the table lists as English, so
    // the second step needs no case for it.
    EXPECT_EQ(LocaleIdentifier("", ""), 1033);
    EXPECT_EQ(LocaleIdentifier("xx", "YY"), 1033);
    // A listed language in a region the table does not list is English.
    for (auto [language, territory] : {std::pair{"es", "US"}, {"pt", "AO"}, {"de", "BE"}, {"it", "SM"}, {"fr", "MC"}})
        EXPECT_EQ(StartupLanguageCode(LocaleIdentifier(language, territory)), 2) << language << "_" << territory;
}

// ---------------------------------------------------------------------------
// Splitting and checking

TEST(LanguageText, SplitsAtEveryKindOfLineEnd)
{
    using L = QList<QByteArray>;
    struct Case {
        QByteArray text;
        L lines;
    };
    // The texts with a NUL give their length, because a QByteArray made from a plain literal would
    // stop at the NUL and the case would test nothing. In the first of them the line end after the
    // NUL must not produce a second line.
    const Case cases[] = {
        {"a\rb", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // LF then CR: two line ends
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\r\n", {"a"}},              // a final line end starts no line
        {"a\r\n\r\n", {"a", ""}},
        {"\n", {""}},
        {"", {}},
        {QByteArray("ab\0c\nd", 6), {"ab"}},  // NUL ends the text
        {QByteArray("\0\n\n", 3), {}},
    };
    // The text is shown in hex, since most cases differ only in control characters that a terminal
    // would swallow.
    for (const Case& c : cases)
        EXPECT_EQ(Split(c.text), c.lines) << c.text.toHex().toStdString();
}

TEST(LanguageText, WalksLinesAsPlacesInTheText)
{
    using Spans = std::vector<std::pair<qsizetype, qsizetype>>;
    struct Case {
        QByteArray text;
        Spans spans;  // offset and length of each line
    };
    // The offsets show how many bytes each line end took. In "ab\r\ncd\re\nf" the first line fills
    // 0 and 1 and its CR LF 2 and 3, so the next starts at 4; the single CR at 6 puts the third at
    // 7, and the LF at 8 puts the last at 9.
    const Case cases[] = {
        {"ab\r\ncd\re\nf", {{0, 2}, {4, 2}, {7, 1}, {9, 1}}},
        {"\r\n\n\r", {{0, 0}, {2, 0}, {3, 0}}},
        {QByteArray("a\nb\0c\n", 6), {{0, 1}, {2, 1}}},
        {"x", {{0, 1}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Spans spans;
        LanguageLines walk(View(c.text));
        // Next fills in the span and returns false at the end, so the loop needs no count. The
        // walker reads from c.text, which has to live as long as the walk.
        for (LineSpan line; walk.Next(line);)
            spans.emplace_back(line.offset, line.length);
        EXPECT_EQ(spans, c.spans) << c.text.toHex().toStdString();
        LineSpan line;
        // A walk that has ended stays ended: one more call must not return the first line again.
        EXPECT_FALSE(walk.Next(line)) << "the walk starts again";
    }
}

TEST(LanguageText, LineEndsMayChangeFromLineToLine)
{
    // Each kind of line end after each kind, so that a kind is looked for
    // again after lines that others ended.
    const QByteArray ends[] = {"\r\n", "\r", "\n"};
    // Three ends by three, each pair used one after the other, give 18 lines. No line is empty, so
    // a CR is never directly followed by the LF of the next line and the two cannot be taken for
    // one end.
    QList<QByteArray> lines;
    QByteArray text;
    for (const QByteArray& first : ends)
        for (const QByteArray& second : ends)
            for (const QByteArray& end : {first, second}) {
                // The size is read before the line is appended, so the numbers start at 0, and a
                // mismatch names the place where the splitter went wrong.
                lines.append("line " + QByteArray::number(lines.size()));
                text += lines.last() + end;
            }
    EXPECT_EQ(Split(text), lines);
    // The same text with an unfinished line at its end, which must count as a line although
    // nothing closes it.
    EXPECT_EQ(Split(text + "last"), lines + QList<QByteArray>{"last"});
}

TEST(LanguageText, ReadsNoFurtherThanTheText)
{
    // The text is the first part of a longer buffer: a reader that looked for
    // a closing NUL would find a 127th line.
    const QByteArray valid = Join(ValidLines());
    // The view passed below ends at valid.size(), in the middle of this buffer, with no NUL at
    // that place. Reading on would give 127 lines and a refusal.
    const QByteArray buffer = valid + "n4 beyond the text\r\n";
    LanguageState state;
    EXPECT_TRUE(LoadLanguageText(state, std::string_view(buffer.constData(), static_cast<std::size_t>(valid.size()))).Accepted());
    EXPECT_EQ(Lines(state.langLines), ValidLines());
}

TEST(LanguageText, RefusalsSayWhy)
{
    struct Case {
        QByteArray text;
        const char* reason;
    };
    // Replaces the marker alone, so the count stays at 126 and the refusal can come only from the
    // marker.
    auto withMarker = [](const QByteArray& marker) {
        QList<QByteArray> l = ValidLines();
        l[kMarkerLine] = marker;
        return Join(l);
    };
    // Three copies hold 3 * 126 = 378 lines, and the message must give the full count. In the last
    // case the fifth character is the byte 0xE9, which the message has to turn from Windows-1252
    // into a readable é.
    const Case cases[] = {
        {Join(ValidLines()).repeated(3), "126 lines expected, found 378"},  // counted past the 126th
        {Join(ValidLines()) + "\n", "126 lines expected, found 127"},
        {"", "126 lines expected, found 0"},
        {withMarker("#82"), "line 83: the fifth character must be 'm', but the line has only 3"},
        {withMarker("#82 M"), "line 83: the fifth character must be 'm', found 'M'"},
        {withMarker("#82 \xE9t\xE9"), "line 83: the fifth character must be 'm', found 'é'"},
    };
    for (const Case& c : cases) {
        LanguageState state;
        EXPECT_EQ(LoadText(state, c.text).reason, std::string(c.reason)) << c.reason;
    }
}

TEST(LanguageText, AcceptsOnlyTheExactShape)
{
    struct Case {
        const char* what;
        QByteArray text;
        bool accepted;
    };
    // Applies one change to a valid file, so each case differs from an accepted text in a single
    // respect.
    auto with = [](auto change) {
        QList<QByteArray> l = ValidLines();
        change(l);
        return Join(l);
    };
    const Case cases[] = {
        {"valid", Join(ValidLines()), true},
        {"no final line end", Join(ValidLines()).chopped(2), true},
        {"125 lines", with([](auto& l) { l.removeLast(); }), false},
        {"127 lines", with([](auto& l) { l.append("n4 more"); }), false},
        {"empty line after the last", Join(ValidLines()) + "\r\n", false},
        {"marker 'M'", with([](auto& l) { l[kMarkerLine] = "#82 M marker"; }), false},
        {"marker of 4", with([](auto& l) { l[kMarkerLine] = "abcd"; }), false},
        {"marker empty", with([](auto& l) { l[kMarkerLine] = ""; }), false},
        {"'m' fourth", with([](auto& l) { l[kMarkerLine] = "#82m marker"; }), false},
        {"marker of exactly 5", with([](auto& l) { l[kMarkerLine] = "????m"; }), true},
        {"NUL before the end", with([](auto& l) { l[100] = QByteArray("ab\0cd", 5); }), false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh state, so lines kept from an accepted text cannot hide that a
        // refused one left something behind.
        LanguageState state;
        const LangFileResult r = LoadText(state, c.text);
        EXPECT_EQ(r.Accepted(), c.accepted) << c.what;
        EXPECT_EQ(r.status, c.accepted ? LangFileStatus::Accepted : LangFileStatus::Rejected) << c.what;
        EXPECT_EQ(state.langLines.size(), c.accepted ? std::size_t{kLangFileLines} : 0) << c.what;
    }
}

TEST(LanguageText, LineEndsOfAnyKindReadTheSame)
{
    LanguageState crlf, cr, lf;
    ASSERT_TRUE(LoadText(crlf, Join(ValidLines(), "\r\n")).Accepted());
    ASSERT_TRUE(LoadText(cr, Join(ValidLines(), "\r")).Accepted());
    ASSERT_TRUE(LoadText(lf, Join(ValidLines(), "\n")).Accepted());
    // The snapshots cover the cells as well as the kept lines, so a CR or LF left on the end of a
    // line would show in either.
    EXPECT_EQ(Snapshot(cr), Snapshot(crlf));
    EXPECT_EQ(Snapshot(lf), Snapshot(crlf));
}

// ---------------------------------------------------------------------------
// What an accepted file fills

TEST(LanguageText, FillsSlotThreeAndRowThirtyNine)
{
    // Seventy characters, longer than any cell takes. The repeating digits make it easy to see
    // where a cut piece starts and ends.
    const QByteArray seventy = QByteArray("0123456789").repeated(7);
    QList<QByteArray> lines = ValidLines();
    lines[kFirstUiLine + 0] = "abcd";                      // too short to reach character 5
    lines[kFirstUiLine + 1] = seventy;                     // characters 5..63 kept
    lines[kFirstUiLine + 2] = "0000x";                     // one character
    // The literal is split because 'f' is a hex digit: written in one piece, the escape would run
    // on past E1.
    lines[kFirstUiLine + 25] = "T25 Gr\xE1" "ficos";       // Windows-1252 bytes
    lines[kFirstNameLine + 0] = seventy;                   // characters 4..63 kept
    lines[kFirstNameLine + 1] = "ab";
    lines[kFirstNameLine + 3] = "n3 Espa\xF1ol";

    LanguageState state;
    const LangFileResult r = LoadText(state, Join(lines));
    ASSERT_TRUE(r.Accepted());
    EXPECT_TRUE(r.addedListItem);
    EXPECT_TRUE(state.extraLangListed);
    // Loading fills the tables and the list but leaves the selection at its starting value.
    EXPECT_EQ(state.langIndex, 2);  // applying the language is the caller's step

    const LanguageTables& t = state.tables;
    EXPECT_EQ(t.UiBytes(0, 3), "");
    // Characters 5 to 63 counted from one are positions 4 to 62, which makes 59 of them. The name
    // lines below start one character earlier, at position 3, and so fill 60.
    EXPECT_EQ(Bytes(t.UiBytes(1, 3)), seventy.mid(4, 59));
    EXPECT_EQ(t.UiBytes(1, 3).size(), 59u);
    EXPECT_EQ(t.UiBytes(2, 3), "x");
    EXPECT_EQ(t.UiBytes(6, 3), "ui A6");
    EXPECT_EQ(t.UiBytes(38, 3), "ui A38");
    // Ui decodes the cell from Windows-1252, while UiBytes gives the bytes as they are stored; the
    // accented letters are checked through Ui.
    EXPECT_EQ(t.Ui(25, 3), u"Gráficos");
    EXPECT_EQ(Bytes(t.UiBytes(row::LoadedName, 0)), seventy.mid(3, 60));
    EXPECT_EQ(t.UiBytes(row::LoadedName, 1), "");
    EXPECT_EQ(t.UiBytes(row::LoadedName, 2), "name A2");
    EXPECT_EQ(t.Ui(row::LoadedName, 3), u"Español");
    // The built-in slots are untouched.
    EXPECT_EQ(t.Ui(6, 2), u"Orvanta");
    EXPECT_EQ(t.UiBytes(row::LoadedName, 0).size(), 60u);
    // The kept lines are the whole ones, prefixes included and the seventy characters uncut; the
    // cutting happens only on the way into the cells.
    EXPECT_EQ(Lines(state.langLines), lines);
}

TEST(LanguageText, SecondFileReplacesTheFirstWithoutANewListItem)
{
    LanguageState state;
    // The first load adds the list item. The second must replace the texts and report no new one,
    // or the caller would list the loaded language twice.
    ASSERT_TRUE(LoadText(state, Join(ValidLines("A"))).addedListItem);
    const LangFileResult second = LoadText(state, Join(ValidLines("B")));
    ASSERT_TRUE(second.Accepted());
    EXPECT_FALSE(second.addedListItem);
    EXPECT_TRUE(state.extraLangListed);
    EXPECT_EQ(state.tables.UiBytes(6, 3), "ui B6");
    EXPECT_EQ(state.tables.UiBytes(row::LoadedName, 3), "name B3");
    EXPECT_EQ(Lines(state.langLines), ValidLines("B"));
}

TEST(LanguageText, RejectedFileChangesNothing)
{
    LanguageState fresh;
    const Snapshot before(fresh);
    QList<QByteArray> bad = ValidLines("B");
    // One wrong letter in the marker of a file that is complete otherwise. Since its texts carry
    // the tag B, a single cell filled before the check would differ from the snapshot.
    bad[kMarkerLine] = "#82 M";
    EXPECT_FALSE(LoadText(fresh, Join(bad)).Accepted());
    EXPECT_EQ(Snapshot(fresh), before);
    EXPECT_FALSE(fresh.extraLangListed);

    LanguageState loaded;
    ASSERT_TRUE(LoadText(loaded, Join(ValidLines("A"))).Accepted());
    // Set by hand, as a load does not select its language. A refused file must leave the loaded
    // language selected as well as its texts in place.
    loaded.langIndex = 3;
    const Snapshot afterFirst(loaded);
    EXPECT_FALSE(LoadText(loaded, Join(bad)).Accepted());
    EXPECT_EQ(Snapshot(loaded), afterFirst);
}

// ---------------------------------------------------------------------------
// Files

TEST(LanguageFile, ReadsAFileAndTellsMissingFromRejected)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QString::fromUtf8("ovspañol.lng"));
    WriteFile(good, Join(ValidLines()));

    LanguageState state;
    EXPECT_EQ(LoadFile(state, good).status, LangFileStatus::Accepted);
    EXPECT_EQ(state.tables.UiBytes(6, 3), "ui A6");

    const Snapshot before(state);
    EXPECT_EQ(LoadFile(state, dir.filePath("missing.lng")).status, LangFileStatus::CannotOpen);
    // An empty path counts as a file that cannot be opened, not as a bad one, so the caller can
    // tell the two apart.
    EXPECT_EQ(LoadFile(state, QString()).status, LangFileStatus::CannotOpen);
    EXPECT_EQ(Snapshot(state), before);
}

TEST(LanguageFile, BadInputIsRejectedWithoutHarm)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto make = [&](const char* name, const QByteArray& bytes) {
        WriteFile(dir.filePath(name), bytes);
        return dir.filePath(name);
    };
    QByteArray binary;
    // The remainder plus one lies between 1 and 255, so no byte is NUL and the text is not cut
    // short: i = 0 gives 12 and i = 1 gives 49.
    for (int i = 0; i < 10000; ++i)
        binary.append(static_cast<char>((i * 37 + 11) % 255 + 1));
    // A valid file padded past the size limit with blanks on its last line.
    QByteArray huge = Join(ValidLines());
    // Without the final CR LF the blanks belong to the last line. The text keeps its 126 lines and
    // its marker, which leaves its size as the one ground for refusing it.
    huge.chop(2);
    huge.append(QByteArray(2 * 1024 * 1024, ' '));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.lng"));
    const QString fifo = dir.filePath("fifo.lng");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // The folder, the pipe and the endless device have to be refused before their contents are
    // read; a plain read would fail, wait or not come to an end.
    const QString paths[] = {
        dir.filePath("folder.lng"),
        fifo,  // opening it for reading would wait for a writer
        QStringLiteral("/dev/zero"),
        make("huge.lng", huge),
        make("empty.lng", {}),
        make("nul.lng", QByteArray(5000, '\0')),
        make("binary.lng", binary),
    };
    LanguageState state;
    // A language is loaded first, so that harm would show: in an empty state, cells that were
    // wiped would look the same as before.
    ASSERT_TRUE(LoadText(state, Join(ValidLines())).Accepted());
    const Snapshot before(state);
    for (const QString& path : paths) {
        EXPECT_EQ(LoadFile(state, path).status, LangFileStatus::Rejected) << path.toStdString();
        EXPECT_EQ(Snapshot(state), before) << path.toStdString();
    }
    // LoadFile gives Rejected for every path above; here the reader's status proves that the pipe
    // and the oversized file were refused for the reason meant.
    EXPECT_EQ(ReadFile(fifo, kMaxLangFileBytes).status, ReadStatus::NotRegular);
    EXPECT_EQ(ReadFile(dir.filePath("huge.lng"), kMaxLangFileBytes).status, ReadStatus::TooLarge);
}

// ---------------------------------------------------------------------------
// Flag pictures

TEST(FlagPicture, PathChangesOnlyTheFileNameExtension)
{
    struct Case {
        const char* lang;
        const char* flag;
    };
    // Both slashes separate folders on every platform, so the dot in "C:\\v1.2\\de" belongs to a
    // folder and the name gets an extension added. In "archive.tar.lng" only the last extension
    // goes, and "name." does not end up with two dots.
    for (Case c : {Case{"x.lng", "x.bmp"}, {"dir/ovdeutsch.lng", "dir/ovdeutsch.bmp"}, {"a.b/name", "a.b/name.bmp"},
                   {"archive.tar.lng", "archive.tar.bmp"}, {"C:\\v1.2\\de", "C:\\v1.2\\de.bmp"},
                   {"/home/u/.lng", "/home/u/.bmp"}, {"name.", "name.bmp"}})
        EXPECT_EQ(FlagPicturePath(c.lang), std::string(c.flag)) << c.lang;
}

TEST(FlagPicture, ReadsSixteenBySixteenAndScalesOtherSizes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No de.lng is written: the flag is found from the path alone, so a picture can be read
    // whether or not its language file exists.
    WriteFile(dir.filePath("de.bmp"), BitmapBytes(Flag(qRgb(255, 0, 0), qRgb(0, 0, 255))));
    const QImage flag = FlagOf(dir.filePath("de.lng"));
    ASSERT_FALSE(flag.isNull());
    EXPECT_EQ(flag.size(), QSize(16, 16));
    EXPECT_EQ(flag.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(flag.pixel(15, 15), qRgb(0, 0, 255));

    // The core keeps the picture's own size; the button's icon of a 64 x 32
    // picture is 16 x 16, its halves kept left and right.
    WriteFile(dir.filePath("big.bmp"), BitmapBytes(Flag(qRgb(0, 255, 0), qRgb(255, 255, 0), 64, 32)));
    EXPECT_EQ(LoadFlagPicture(qt::NativePath(dir.filePath("big.lng"))).size(), Size(64, 32));
    const QImage big = FlagOf(dir.filePath("big.lng"));
    ASSERT_EQ(big.size(), QSize(16, 16));
    // The 64 columns shrink by four, so column 2 comes from about column 8 and column 13 from
    // about 52. Both lie well away from the seam, where scaling may mix the two colours.
    EXPECT_EQ(big.pixel(2, 8), qRgb(0, 255, 0));
    EXPECT_EQ(big.pixel(13, 8), qRgb(255, 255, 0));

    WriteFile(dir.filePath("small.bmp"), BitmapBytes(Flag(qRgb(0, 0, 0), qRgb(255, 255, 255), 4, 4)));
    EXPECT_EQ(FlagOf(dir.filePath("small.lng")).size(), QSize(16, 16));
}

TEST(FlagPicture, BrokenOrHugeBitmapsGiveNoFlag)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray good = BitmapBytes(Flag(qRgb(255, 0, 0), qRgb(0, 0, 255)));
    QByteArray huge = good;  // a small file whose header claims 100000 x 100000
    // In a BMP header the width is at offset 18 and the height at 22, each four bytes with the
    // lowest first: A0 86 01 00 is 0x186A0 = 100000. The header must be judged before memory for
    // so many pixels is asked for.
    const char dims[8] = {'\xA0', '\x86', '\x01', 0, '\xA0', '\x86', '\x01', 0};
    huge.replace(18, 8, dims, 8);

    // Forty bytes end inside the headers, which take 54 in a plain BMP. The garbage below has the
    // right first two letters and nothing after them that fits, and the PNG is a good picture
    // under the wrong extension.
    WriteFile(dir.filePath("broken.bmp"), good.left(40));
    WriteFile(dir.filePath("garbage.bmp"), "BM this is not a picture");
    WriteFile(dir.filePath("huge.bmp"), huge);
    WriteFile(dir.filePath("png.bmp"), [] {
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        QImage(16, 16, QImage::Format_RGB32).save(&buf, "PNG");
        return b;
    }());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bmp"));

    for (const char* lang : {"broken.lng", "garbage.lng", "huge.lng", "png.lng", "folder.lng", "none.lng"})
        EXPECT_TRUE(FlagOf(dir.filePath(lang)).isNull()) << lang;
}

// ---------------------------------------------------------------------------
// Start-up look-up

TEST(StartupLanguage, BuiltInCodesLookForNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A valid file is there to be found, so a look-up that should not happen would load it and
    // show in the lines, the list and the index.
    WriteFile(dir.filePath("ovdeutsch.lng"), Join(ValidLines()));
    const CurrentDir cd(dir.path());

    struct Case {
        int id;
        int langIndex;
    };
    // 0x10407 is German with another sort order. It is not in the table, so it counts as English
    // and the German file beside it stays unread.
    for (Case c : {Case{1040, 0}, {4108, 1}, {2057, 2}, {1032, 2}, {0x10407, 2}}) {
        LanguageState state;
        // Both fields start at values that the call has to overwrite; with the defaults, a call
        // that left them alone would pass too.
        state.langIndex = 3;
        state.flagImageIndex = 5;
        EXPECT_TRUE(SelectStartupLanguage(state, c.id, {}).isNull());
        EXPECT_EQ(state.langIndex, c.langIndex) << c.id;
        EXPECT_FALSE(state.extraLangListed);
        EXPECT_EQ(state.flagImageIndex, -1);
        EXPECT_TRUE(state.langLines.empty());
    }
}

TEST(StartupLanguage, LoadsTheDefaultFileFromTheCurrentDirectory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteFile(dir.filePath(QString::fromUtf8("ovspañol.lng")), Join(ValidLines("ES")));
    WriteFile(dir.filePath(QString::fromUtf8("ovspañol.bmp")), BitmapBytes(Flag(qRgb(255, 0, 0), qRgb(255, 255, 0))));
    const CurrentDir cd(dir.path());

    LanguageState state;
    // The look-up returns the picture in the core's own type and size, and FlagIcon makes the 16 x
    // 16 icon from it, as the button does.
    const QImage flag = FlagIcon(SelectStartupLanguage(state, 3082, {}));
    EXPECT_EQ(state.langIndex, 3);
    EXPECT_TRUE(state.extraLangListed);
    // The path stays relative, just the bare name, when the file came from the current directory;
    // from a data folder it is the full path.
    EXPECT_EQ(state.langFilePath, u"ovspañol.lng");
    EXPECT_EQ(state.tables.UiBytes(6, 3), "ui ES6");
    ASSERT_EQ(flag.size(), QSize(16, 16));
    EXPECT_EQ(flag.pixel(0, 0), qRgb(255, 0, 0));
}

TEST(StartupLanguage, FindsAWindows1252FileName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CurrentDir cd(dir.path());
    // "ovportuguês" with "ê" as the single byte 0xEA, as copied from Windows.
    const std::pair<const char*, QByteArray> files[] = {
        {"ovportugu\xEAs.lng", Join(ValidLines("PT"))},
        {"ovportugu\xEAs.bmp", BitmapBytes(Flag(qRgb(0, 128, 0), qRgb(255, 0, 0)))},
    };
    // QTemporaryDir cannot remove names that are not UTF-8; these go first.
    struct RemoveFiles {
        const decltype(files)& list;
        // Deletes by relative name, so it has to run while the process is still in the folder.
        // Declared after cd, removeFiles is destroyed before it; a failed ASSERT takes the same
        // way out.
        ~RemoveFiles()
        {
            for (const auto& file : list)
                std::remove(file.first);
        }
    } removeFiles{files};
    for (const auto& [name, bytes] : files) {
        // fopen takes the name's bytes as they are, whereas a QString would have to encode them
        // and could not produce the single byte 0xEA.
        std::FILE* f = std::fopen(name, "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.constData(), 1, bytes.size(), f);
        std::fclose(f);
    }
    LanguageState state;
    // 1046 is Portuguese as spoken in Brazil. The default name holds a real ê, so the look-up has
    // to try its Windows-1252 spelling as well, for the flag as much as for the texts.
    const Image flag = SelectStartupLanguage(state, 1046, {});
    EXPECT_EQ(state.langIndex, 3);
    EXPECT_EQ(state.tables.UiBytes(6, 3), "ui PT6");
    EXPECT_FALSE(flag.isNull());
}

TEST(StartupLanguage, DataFoldersComeAfterTheCurrentDirectory)
{
    QTemporaryDir cwd, data;
    ASSERT_TRUE(cwd.isValid() && data.isValid());
    WriteFile(data.filePath("ovdeutsch.lng"), Join(ValidLines("DE")));
    WriteFile(data.filePath("ovdeutsch.bmp"), BitmapBytes(Flag(qRgb(0, 0, 0), qRgb(255, 204, 0))));
    const CurrentDir cd(cwd.path());
    // The first folder does not exist; the search has to pass over it and go on to the next.
    const QStringList folders{cwd.filePath("nothing-here"), data.path()};

    LanguageState state;
    EXPECT_FALSE(SelectStartupLanguage(state, 3079, qt::NativePaths(folders)).isNull());
    EXPECT_EQ(state.langIndex, 3);
    EXPECT_EQ(qt::ToQString(state.langFilePath), data.filePath("ovdeutsch.lng"));

    // A rejected file in the current directory decides: English, silently.
    QList<QByteArray> bad = ValidLines("CWD");
    // With 125 lines the file can be opened but is refused. The good file in the data folder must
    // not be tried after it, as the first file found settles the matter.
    bad.removeLast();
    WriteFile(cwd.filePath("ovdeutsch.lng"), Join(bad));
    LanguageState second;
    EXPECT_TRUE(SelectStartupLanguage(second, 1031, qt::NativePaths(folders)).isNull());
    EXPECT_EQ(second.langIndex, 2);
    EXPECT_FALSE(second.extraLangListed);
    EXPECT_EQ(second.tables.UiBytes(6, 3), "");

    // No file anywhere: English.
    LanguageState third;
    EXPECT_TRUE(SelectStartupLanguage(third, 2058, qt::NativePaths(folders)).isNull());
    EXPECT_EQ(third.langIndex, 2);
    // When nothing is found the path is still the default name, although the language has gone
    // back to English.
    EXPECT_EQ(third.langFilePath, u"ovspañol.lng");
}

TEST(StartupLanguage, ShippedFilesAreAcceptedWithTheirFlags)
{
    // The build has to define ORVANTA_SOURCE_DIR as a string literal, because it is joined to the
    // rest of the path at compile time.
    const QDir shipped(QStringLiteral(ORVANTA_SOURCE_DIR "/resources/lang"));
    for (int code : {3, 4, 5}) {
        const QString path = shipped.filePath(qt::ToQString(DefaultLanguageFileName(code)));
        LanguageState state;
        EXPECT_TRUE(LoadFile(state, path).Accepted()) << path.toStdString();
        EXPECT_EQ(state.tables.Ui(row::Caption, 3), u"Orvanta") << path.toStdString();
        EXPECT_EQ(FlagOf(path).size(), QSize(16, 16)) << path.toStdString();
    }
}

// ---------------------------------------------------------------------------
// Helpers for the window

TEST(LanguageHelpers, HelpFileNameIsABareName)
{
    struct Case {
        const char* base;
        const char* file;
    };
    // What follows the last slash, backslash or colon is kept, so a name from a language file
    // cannot lead into another folder: "a/.." leaves "..", which gives nothing at all. The ".hlp"
    // is added and replaces nothing, hence "v1.2 help.hlp".
    for (Case c : {Case{"Diagrams", "Diagrams.hlp"}, {"../../etc/Diagramme", "Diagramme.hlp"},
                   {"C:\\help\\Grafici", "Grafici.hlp"}, {"C:Grafici", "Grafici.hlp"}, {"a/..", ""},
                   {"..", ""}, {".", ""}, {"dir/", ""}, {"", ""}, {"v1.2 help", "v1.2 help.hlp"}})
        EXPECT_EQ(HelpFileName(U(c.base)), U(c.file)) << c.base;
}

TEST(LanguageHelpers, FileNamePartAndExtension)
{
    struct Case {
        const char* path;
        const char* name;
        bool lng;
    };
    // The extension is compared with its case, so "x.LNG" does not count, and it has to be the
    // name's own: the one in "dir.lng/x" belongs to a folder.
    for (Case c : {Case{"/home/u/x.lng", "x.lng", true}, {"C:\\Lingue\\x.lng", "x.lng", true},
                   {"C:x.lng", "x.lng", true}, {"x.lng", "x.lng", true}, {"x.LNG", "x.LNG", false},
                   {"dir.lng/x", "x", false}, {"x.lng.bak", "x.lng.bak", false}, {"", "", false}})
    {
        EXPECT_EQ(FileNamePart(U(c.path)), U(c.name)) << c.path;
        EXPECT_EQ(HasLanguageExtension(U(c.path)), c.lng) << c.path;
    }
}

TEST(LanguageHelpers, Windows1252RoundTrip)
{
    const std::u16string text = u"èñê€";
    EXPECT_EQ(EncodeCp1252(text), "\xE8\xF1\xEA\x80");
    EXPECT_EQ(DecodeCp1252(EncodeCp1252(text)), text);
}

// The core's own table converts as Qt's converter, which the program used
// before: every byte, and every character between two others.
TEST(LanguageHelpers, Windows1252AsQtConvertsIt)
{
    QStringDecoder decoder("windows-1252");
    QStringEncoder encoder("windows-1252");
    ASSERT_TRUE(decoder.isValid() && encoder.isValid());

    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    // The size is passed because the first byte is NUL, at which a plain C string would end.
    const QString qtText = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    EXPECT_EQ(DecodeCp1252(bytes), qtText.toStdU16String());
    // The bytes the code page leaves undefined stand for the C1 controls.
    EXPECT_EQ(DecodeCp1252("\x80\x81\x8D\x8F\x90\x9D\x9F"), u"\u20AC\u0081\u008D\u008F\u0090\u009D\u0178");

    const auto qtEncode = [&encoder](const std::u16string& text) {
        // The encoder keeps half a surrogate pair for its next call. Without the reset, a text
        // that ends in one would change the result of the text after it.
        encoder.resetState();
        return QByteArray(encoder.encode(qt::ToQString(text))).toStdString();
    };
    // The counter is wider than sixteen bits on purpose: a char16_t would wrap from 0xFFFF to 0
    // and the loop would not end.
    for (char32_t c = 0; c < 0x10000; ++c) {
        const std::u16string text = {u'x', static_cast<char16_t>(c), u'x'};
        // ASSERT and not EXPECT, so a faulty table stops at the first character instead of
        // reporting up to 65536 of them.
        ASSERT_EQ(EncodeCp1252(text), qtEncode(text)) << std::hex << static_cast<unsigned>(c);
    }
    const std::u16string beyond[] = {
        u"x\U0001F600x",          // a character beyond the code page: one SUB
        u"x\U000E0041x",          // a tag character shows nothing
        u"x\U0001D173x",          // nor does a musical format character
        u"x\xD800",               // half a pair at the end
        u"x\xDC00\xD800\xDC00x",  // half a pair, then a whole one
    };
    for (const std::u16string& text : beyond)
        EXPECT_EQ(EncodeCp1252(text), qtEncode(text)) << Utf16To8(text);
}

TEST(LanguageHelpers, AboutMemoFollowsTheCurrentSlot)
{
    QList<QByteArray> lines = ValidLines();
    // Three characters of prefix and nothing after them give an empty memo line, and so does the
    // next line, which is shorter than the prefix.
    lines[0] = "00 ";
    lines[1] = "01";
    lines[2] = "02 abc";
    lines[3] = "03 caf\xE9 " + QByteArray(70, 'x');  // memo lines are not cut
    LanguageState state;
    ASSERT_TRUE(LoadText(state, Join(lines)).Accepted());

    // The loaded file's memo must not show through while a built-in language is selected; the
    // lines then come from the table's own slot.
    state.langIndex = 1;
    const QStringList french = qt::ToQStringList(AboutMemoLines(state));
    ASSERT_EQ(french.size(), kMemoLines);
    for (int i = 0; i < kMemoLines; ++i)
        EXPECT_EQ(french[i], qt::ToQString(state.tables.About(i, 1))) << i;

    state.langIndex = 3;
    const QStringList loaded = qt::ToQStringList(AboutMemoLines(state));
    ASSERT_EQ(loaded.size(), kMemoLines);
    EXPECT_EQ(loaded[0], "");
    EXPECT_EQ(loaded[1], "");
    EXPECT_EQ(loaded[2], "abc");
    // After the prefix 75 characters remain, more than the 60 a cell of the table holds, and all
    // of them are shown.
    EXPECT_EQ(loaded[3], QString::fromUtf8("café ") + QString(70, u'x'));
    EXPECT_EQ(loaded[81], "memo A81");
}

TEST(AboutMemo, BuiltInTextsKeepTheFrame)
{
    const LanguageTables t;
    // The rows that separate the paragraphs; they are the same in the three built-in languages, so
    // moving a paragraph in one of them means moving it in the others and here.
    const QList<int> empty = {0, 3, 5, 9, 12, 15, 18, 22, 24, 28, 32, 36, 41, 46, 50, 53, 58, 62, 65, 69, 73, 75, 79, 82};
    const QByteArray rule(60, '-');
    // The stars stand in columns 35, 43 and 52, counted from 0, so the row is 53 characters long.
    const QByteArray stars = QByteArray(35, ' ') + '*' + QByteArray(7, ' ') + '*' + QByteArray(8, ' ') + '*';
    for (int r = 0; r < kAboutRows; ++r) {
        for (int s = 0; s < 3; ++s) {
            const QByteArray cell = Bytes(t.AboutBytes(r, s));
            const std::u16string source = BuiltInAboutLine(r, s);
            // Every source line fits its cell whole and survives Windows-1252.
            EXPECT_LE(EncodeCp1252(source).size(), std::size_t{kAboutCapacity}) << r << "/" << s;
            // The cell holds Windows-1252 and is decoded again here, so a character outside that
            // code page would come back changed and fail.
            EXPECT_EQ(t.About(r, s), source) << r << "/" << s;
            if (empty.contains(r))
                EXPECT_EQ(cell, "") << r << "/" << s;
            else if (r == 23)
                EXPECT_EQ(cell, rule) << s;
            else if (r == 74)
                EXPECT_EQ(cell, stars) << s;
            else
                EXPECT_FALSE(cell.isEmpty()) << r << "/" << s;
        }
        // Before a file is loaded, the fourth slot holds just the rule and the stars; its other
        // rows are empty.
        const QByteArray loaded = Bytes(t.AboutBytes(r, 3));
        EXPECT_EQ(loaded, r == 23 ? rule : r == 74 ? stars : QByteArray()) << r;
    }
    // The memo names the sample file the translators are told to copy.
    for (int s = 0; s < 3; ++s) {
        QString all;
        // The line feed between rows keeps the end of one and the start of the next from forming a
        // match together.
        for (int r = 0; r < kAboutRows; ++r)
            all += t.About(r, s) + u'\n';
        EXPECT_TRUE(all.contains("ovdeutsch.lng")) << s;
        EXPECT_TRUE(all.contains("126")) << s;
        EXPECT_TRUE(all.contains("83")) << s;
    }
}

TEST(TextTables, BuiltInTextsAreStoredExactlyAsShown)
{
    const orv::LanguageTables t;
    struct Case {
        int row;
        int slot;
        const char* text;
    };
    // The texts are compared character by character, with their spelling and the blanks at either
    // end, so tidying a text in the table means changing it here as well.
    for (Case c : {Case{21, 1, "Postulats de la relativitè restreinte"},
                   {0, 1, "Digrammes espace - temps K et K'"},
                   {24, 0, "velocità di K' in % di c "},
                   {24, 1, "vitesse de K' en % de c"},
                   {27, 2, "animated version of "},
                   {33, 0, " Italiano"},
                   {34, 1, " Français"},
                   {30, 0, "Il programma non può caricare l'archivio:"},
                   {31, 0, ""},
                   {39, 2, ""},
                   {6, 1, "Orvanta"}})
        EXPECT_EQ(t.Ui(c.row, c.slot), U(c.text)) << c.row << "/" << c.slot;
    // Windows-1252 bytes in the cells: one byte per accented letter.
    EXPECT_EQ(t.UiBytes(21, 1).size(), 37u);
    for (int r = 0; r < orv::kUiRows; ++r)
        EXPECT_TRUE(t.Ui(r, orv::kLoadedSlot).empty()) << r;
}

TEST(TextTables, CellsCutLongTextsToTheirCapacity)
{
    orv::LanguageTables t;
    // Sixty characters fit exactly and stay whole, while of sixty-one the last is dropped.
    // Together they fix the limit from both sides.
    t.SetUi(5, orv::kLoadedSlot, std::string(60, 'a'));
    EXPECT_EQ(t.UiBytes(5, orv::kLoadedSlot).size(), 60u);
    t.SetUi(5, orv::kLoadedSlot, std::string(61, 'b'));
    EXPECT_EQ(t.UiBytes(5, orv::kLoadedSlot), std::string(60, 'b'));
}

TEST(TextTables, LabelsFollowTheAmpersandConvention)
{
    struct Case {
        const char* stored;
        const char* shown;
    };
    // A double ampersand shows as one, and a single one, which marks the access key, disappears.
    // In "&&&x" the first two give "&" and the third goes, which leaves "&x".
    for (Case c : {Case{"Tom && Jerry", "Tom & Jerry"}, {"&File", "File"}, {"end&", "end"}, {"&&&x", "&x"},
                   {"plain", "plain"}})
        EXPECT_EQ(orv::LabelCaption(U(c.stored)), U(c.shown)) << c.stored;
}

// File names cross from the file system's bytes to what a user is shown: every
// byte that is not UTF-8 shows as one replacement character, and well-formed
// text goes there and back unchanged.
TEST(Utf, ConvertsBothWaysAndReplacesWhatIsNotUtf8)
{
    const struct {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"ascii", "ovdeutsch.lng", u"ovdeutsch.lng"},
        {"two, three and four bytes", "espa\xC3\xB1ol \xE2\x82\xAC \xF0\x9F\x98\x80", u"español € \U0001F600"},
        {"a Windows-1252 byte", "ovportugu\xEAs.lng", u"ovportugu\uFFFDs.lng"},
        {"cut short", "a\xE2\x82", u"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8To16(c.utf8), c.utf16) << c.name;
        // Only texts without a replacement character are converted back, because it no longer
        // tells which byte it stands for.
        if (c.utf16.find(u'\uFFFD') == std::u16string::npos) {
            EXPECT_EQ(Utf16To8(c.utf16), c.utf8) << c.name;
        }
    }
    // The three bytes are U+FFFD in UTF-8, so half a pair is replaced in this direction too and
    // the result stays well-formed.
    EXPECT_EQ(Utf16To8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD") << "a lone surrogate";
}

// The program's own words: the language of the words follows the current
// slot, and a loaded file's English name of its language.
TEST(Words, FollowTheLanguageAndFillInTheirPlaceholders)
{
    LanguageState state;
    const struct {
        std::uint8_t slot;
        const char* englishName; // row 39 of the loaded file, English slot
        WordLanguage expected;
    } cases[] = {
        {slot::Italian, "", WordLanguage::Italian},
        {slot::French, "", WordLanguage::French},
        {slot::English, "", WordLanguage::English},
        {slot::Loaded, "German", WordLanguage::German},
        {slot::Loaded, " spanish ", WordLanguage::Spanish},
        {slot::Loaded, "Portuguese", WordLanguage::Portuguese},
        {slot::Loaded, "Romanian", WordLanguage::English},
    };
    for (const auto& c : cases) {
        state.langIndex = c.slot;
        // One state serves all cases, so the name is written each time, the empty one too;
        // otherwise the last case's name would remain. Blanks and case are ignored, as " spanish "
        // shows, and a language without words of its own, such as Romanian, gets the English ones.
        state.tables.SetUi(row::LoadedName, slot::English, c.englishName);
        EXPECT_EQ(WordLanguageOf(state), c.expected) << c.englishName;
    }
    EXPECT_EQ(WordText(Word::Help, WordLanguage::German), u"Hilfe");
    // kWordCount is one past the last word: a number outside the list gives an empty text and
    // reads nothing beyond the table.
    EXPECT_EQ(WordText(static_cast<Word>(kWordCount), WordLanguage::German), u"");
    // Placeholders go by number and not by order: %2 takes the second value and %1 the first. The
    // lone % stays as it is, and so does %3, for which no value is given.
    EXPECT_EQ(FillIn(u"%2 at %1 % (%3)", {u"60", u"Lorentz"}), u"Lorentz at 60 % (%3)");
}
