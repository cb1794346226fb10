// Fuzz target for everything that reads the bytes of a file the user chose:
// the line splitting of a language file, the check and take-over of its
// texts, and the decoding of a flag picture. The same bytes go to all three,
// so a corpus of language files and bitmaps feeds both readers.
//
// Besides crashes, leaks and sanitizer reports it checks what the readers
// promise and aborts when a promise is broken:
//  - the lines are the text up to its first NUL with CR LF, CR and LF all
//    read as one line end, and a line end at the very end starting no line;
//  - an accepted file leaves 126 lines and the cut texts of slot 3 and row
//    39; a rejected one changes nothing; a second file adds no list item;
//  - a flag is either null or a 16 x 16 opaque image.
#include "core/lang/langfile.h"
#include "core/lang/texts.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_langfile: broken promise: %s\n", what);
        std::abort();
    }
}

// The text a correct split gives back when its lines are joined with LF.
QByteArray NormalisedText(const QByteArray& bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    QByteArray text = nul < 0 ? bytes : bytes.left(nul);
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    if (text.endsWith('\n'))
        text.chop(1);
    return text;
}

void CheckSplit(const QByteArray& bytes)
{
    const QList<QByteArray> lines = orv::SplitLanguageText(bytes);
    for (const QByteArray& line : lines)
        Require(!line.contains('\r') && !line.contains('\n') && !line.contains('\0'),
                "a line holds a line end or a NUL");
    Require(lines.join('\n') == NormalisedText(bytes), "the lines are not the text");
}

void CheckUnchanged(const orv::LanguageState& before, const orv::LanguageState& after)
{
    Require(after.langLines == before.langLines, "a rejected file changed langLines");
    Require(after.extraLangListed == before.extraLangListed, "a rejected file changed the list");
    for (int r = 0; r < orv::kUiRows; ++r)
        for (int k = 0; k < orv::kSlots; ++k)
            Require(after.tables.UiBytes(r, k) == before.tables.UiBytes(r, k), "a rejected file changed a text");
}

void CheckTaken(const orv::LanguageState& state, const QList<QByteArray>& lines)
{
    Require(state.langLines == lines, "langLines is not the file");
    for (int r = 0; r < orv::kUiRows - 1; ++r)
        Require(state.tables.UiBytes(r, orv::kLoadedSlot) == lines[orv::kFirstUiLine + r].mid(4, 59),
                "a text of slot 3 is not characters 5..63 of its line");
    for (int k = 0; k < orv::kSlots; ++k)
        Require(state.tables.UiBytes(orv::row::LoadedName, k) == lines[orv::kFirstNameLine + k].mid(3, 60),
                "a language name is not characters 4..63 of its line");
    // The built-in slots never change.
    static const orv::LanguageTables builtIn;
    for (int r = 0; r < orv::kUiRows - 1; ++r)
        for (int k = 0; k < orv::kLoadedSlot; ++k)
            Require(state.tables.UiBytes(r, k) == builtIn.UiBytes(r, k), "a built-in text changed");
}

void CheckLanguage(const QByteArray& bytes)
{
    const QList<QByteArray> lines = orv::SplitLanguageText(bytes);
    const bool acceptable = lines.size() == orv::kLangFileLines && lines[orv::kMarkerLine].size() >= 5 &&
                            lines[orv::kMarkerLine][4] == 'm';

    // A fresh state, copied: building the tables is the same work every time.
    static const orv::LanguageState fresh;
    orv::LanguageState state = fresh;
    const orv::LangFileResult first = orv::LoadLanguageText(state, bytes);
    Require(first.Accepted() == acceptable, "accepted or rejected against the rules");
    Require(first.status != orv::LangFileStatus::CannotOpen, "text already read cannot be unopenable");
    if (!first.Accepted()) {
        Require(!first.addedListItem, "a rejected file added a list item");
        CheckUnchanged(fresh, state);
        return;
    }
    Require(first.addedListItem && state.extraLangListed, "the first accepted file adds the fourth item");
    CheckTaken(state, lines);

    // What the window then does with the texts: show them and name the help file.
    state.langIndex = orv::kLoadedSlot;
    for (int r = 0; r < orv::kUiRows; ++r)
        (void)orv::LabelCaption(state.tables.Ui(r, orv::kLoadedSlot));
    Require(orv::AboutMemoLines(state).size() == orv::kMemoLines, "the memo has not 82 lines");
    const QString help = orv::HelpFileName(state.tables.Ui(orv::row::HelpBase, orv::kLoadedSlot));
    Require(help.isEmpty() || (help.endsWith(QLatin1String(".hlp")) && !help.contains(QLatin1Char('/'))),
            "the help file name leads into a folder");

    // The same file a second time: taken again, no further list item.
    const orv::LangFileResult second = orv::LoadLanguageText(state, bytes);
    Require(second.Accepted() && !second.addedListItem, "a second accepted file added a list item");
    CheckTaken(state, lines);
}

void CheckFlag(const QByteArray& bytes)
{
    const QImage flag = orv::FlagFromBitmapBytes(bytes);
    if (flag.isNull())
        return;
    Require(flag.size() == QSize(orv::kFlagSize, orv::kFlagSize), "a flag is not 16 x 16");
    Require(!flag.hasAlphaChannel(), "a flag is not opaque");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Language files over this size are refused before they are read.
    if (size > static_cast<std::size_t>(orv::kMaxLangFileBytes))
        return -1;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CheckSplit(bytes);
    CheckLanguage(bytes);
    CheckFlag(bytes);
    return 0;
}
