// Fuzz target of the language-file reader: the walk over the lines of a text,
// the check of its shape and the take-over of its texts (the flag pictures
// have a target of their own, fuzz_flag.cpp).
//
// Besides crashes, leaks and sanitizer reports it checks what the reader
// promises and aborts when a promise is broken:
//  - the lines tile the text up to its first NUL: no line holds a line end,
//    one CR, LF or CR LF lies between two lines and at most one after the
//    last;
//  - a file is accepted exactly when it has 126 lines and an 'm' as the fifth
//    character of line 83;
//  - a rejected file changes nothing;
//  - an accepted file leaves its 126 lines in langLines and characters 5..63
//    of lines 84..122 in slot 3 and characters 4..63 of lines 123..126 in row
//    39, changes nothing else, and adds the list item only the first time;
//  - the help file named by the loaded texts stays a bare file name.
//
// Every check costs one pass over the text or one comparison of the tables;
// nothing is allocated per line but the copies the reader itself keeps.
#include "core/lang/langfile.h"
#include "core/lang/texts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

// The tables are compared as bytes: that needs them to be plain bytes with no
// padding, which the cells of fixed capacity are.
static_assert(std::is_trivially_copyable_v<orv::LanguageTables> &&
              std::has_unique_object_representations_v<orv::LanguageTables>);

void Require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_langfile: broken promise: %s\n", what);
        std::abort();
    }
}

bool SameTables(const orv::LanguageTables& a, const orv::LanguageTables& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The length of the line end at `at`: 2 for CR LF, 1 for a CR or LF alone,
// 0 for anything else.
std::size_t LineEndAt(const char* p, std::size_t at, std::size_t end)
{
    if (at >= end || (p[at] != '\r' && p[at] != '\n'))
        return 0;
    return p[at] == '\r' && at + 1 < end && p[at + 1] == '\n' ? 2 : 1;
}

// The number of CR and LF bytes: those a correct walk leaves between its
// lines.
std::size_t LineEndBytes(const char* p, std::size_t n)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i)
        count += p[i] == '\r' || p[i] == '\n';
    return count;
}

// The lines of the text as the reader walks them, the first 127 kept.
struct Lines {
    std::array<orv::LineSpan, orv::kLangFileLines + 1> spans;
    std::size_t count = 0;
};

// Walks the text and checks that the lines tile it as the rules say. The
// gaps between them then hold every CR and LF of the text exactly when no
// line holds one.
Lines WalkAndCheck(std::string_view bytes)
{
    const char* p = bytes.data();
    const std::size_t end = strnlen(p, bytes.size());
    Lines lines;
    std::size_t at = 0;  // where the previous line ended
    std::size_t gaps = 0;
    orv::LanguageLines walk(bytes);
    for (orv::LineSpan line; walk.Next(line); ++lines.count) {
        Require(line.offset >= at && line.offset + line.length <= end, "a line runs backwards or past the text");
        const std::size_t gap = line.offset - at;
        Require(lines.count == 0 ? gap == 0 : gap > 0 && gap == LineEndAt(p, at, end),
                "two lines are not one line end apart");
        gaps += gap;
        at = line.offset + line.length;
        if (lines.count < lines.spans.size())
            lines.spans[lines.count] = line;
    }
    // After the last line: nothing, or one line end.
    const std::size_t tail = end - at;
    Require(tail == 0 || (lines.count > 0 && tail == LineEndAt(p, at, end)), "the text goes on after the last line");
    Require(gaps + tail == LineEndBytes(p, end), "a line holds a line end");
    return lines;
}

// What an accepted text must leave: `before` with the texts of slot 3 and row
// 39 cut from their lines as the format says.
orv::LanguageTables Expected(const orv::LanguageTables& before, std::string_view bytes, const Lines& lines)
{
    const auto cut = [&bytes](const orv::LineSpan& line, std::size_t first, std::size_t count) {
        const std::size_t from = std::min(first, line.length);
        return bytes.substr(line.offset + from, std::min(count, line.length - from));
    };
    orv::LanguageTables tables = before;
    for (int r = 0; r < orv::kUiRows - 1; ++r)
        tables.SetUi(r, orv::kLoadedSlot, cut(lines.spans[orv::kFirstUiLine + r], 4, 59));
    for (int k = 0; k < orv::kSlots; ++k)
        tables.SetUi(orv::row::LoadedName, k, cut(lines.spans[orv::kFirstNameLine + k], 3, 60));
    return tables;
}

bool LinesKept(const std::vector<std::string>& kept, std::string_view bytes, const Lines& lines)
{
    if (kept.size() != orv::kLangFileLines)
        return false;
    for (int i = 0; i < orv::kLangFileLines; ++i) {
        const orv::LineSpan& line = lines.spans[i];
        if (kept[i] != bytes.substr(line.offset, line.length))
            return false;
    }
    return true;
}

// A file loaded before, with texts in every cell a new file writes.
orv::LanguageState LoadedBefore()
{
    std::string text;
    for (int i = 0; i < orv::kLangFileLines; ++i)
        text += (i == orv::kMarkerLine ? "#83 m" : "earlier file, line ") + std::to_string(i) + "\r\n";
    orv::LanguageState state;
    Require(orv::LoadLanguageText(state, text).Accepted(), "the earlier file is refused");
    state.langIndex = orv::kLoadedSlot;
    return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Language files over this size are refused before they are read.
    if (size > static_cast<std::size_t>(orv::kMaxLangFileBytes))
        return -1;
    // The fuzzer's own bytes, not copied: a read past them is caught, as the
    // reader may not count on a NUL after the text.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Lines lines = WalkAndCheck(bytes);
    const bool acceptable = lines.count == orv::kLangFileLines &&
                            lines.spans[orv::kMarkerLine].length >= 5 &&
                            bytes[lines.spans[orv::kMarkerLine].offset + 4] == 'm';

    // The state the file is loaded into: nothing loaded yet, or another file
    // (odd sizes), so that both the first and a later file are tried. The
    // tables are built once; copying them is a plain copy of bytes.
    static const orv::LanguageState fresh;
    static const orv::LanguageState loaded = LoadedBefore();
    const orv::LanguageState& before = size % 2 == 0 ? fresh : loaded;
    orv::LanguageState state = before;

    const orv::LangFileResult result = orv::LoadLanguageText(state, bytes);
    Require(result.status != orv::LangFileStatus::CannotOpen, "text already read cannot be unopenable");
    Require(result.Accepted() == acceptable, "accepted or rejected against the rules");
    Require(result.Accepted() == result.reason.empty(), "a refusal without a reason, or a reason for none");
    Require(state.langIndex == before.langIndex && state.flagImageIndex == before.flagImageIndex &&
                state.langFilePath == before.langFilePath,
            "the reader touched what is the caller's");
    if (!result.Accepted()) {
        Require(!result.addedListItem && state.extraLangListed == before.extraLangListed,
                "a rejected file changed the list");
        Require(state.langLines == before.langLines, "a rejected file changed langLines");
        Require(SameTables(state.tables, before.tables), "a rejected file changed a text");
        return 0;
    }

    Require(state.extraLangListed && result.addedListItem == !before.extraLangListed,
            "the list item is added by the first accepted file only");
    Require(LinesKept(state.langLines, bytes, lines), "langLines is not the file");
    Require(SameTables(state.tables, Expected(before.tables, bytes, lines)),
            "the texts of slot 3 and row 39 are not cut from their lines, or another text changed");

    const std::u16string help = orv::HelpFileName(state.tables.Ui(orv::row::HelpBase, orv::kLoadedSlot));
    Require(help.empty() || (help.ends_with(u".hlp") && help.find_first_of(u"/\\") == help.npos),
            "the help file name leads into a folder");
    return 0;
}
