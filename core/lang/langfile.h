#pragma once
// Language files, flag pictures and the start-up choice of language.
//
// A language file is a Windows-1252 text of exactly 126 lines: lines 0..81
// are the about memo (3-character prefix), line 82 is the marker line (its
// fifth character must be 'm'), lines 83..121 are uiTexts rows 0..38 of the
// loaded slot (4-character prefix, at most 59 characters kept) and lines
// 122..125 are the language's name in Italian, French, English and in itself
// (3-character prefix, at most 60 characters kept), which go to row 39.
//
// Everything here works on LanguageState, a plain value without widgets. The
// window owns one, turns the results into list items, image-list entries and
// message boxes, and then applies the language. Nothing here shows anything,
// throws, or blocks on a file that is not a regular one.

#include "core/image.h"
#include "core/lang/texts.h"


#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

constexpr int kLangFileLines = 126;
constexpr int kMarkerLine = 82;      // 0-based; line 83 for a translator
constexpr int kFirstUiLine = 83;     // uiTexts row r comes from line 83 + r
constexpr int kFirstNameLine = 122;  // row 39 slot k comes from line 122 + k
constexpr int kMemoLines = 82;       // memo lines shown by the about box

constexpr std::int64_t kMaxLangFileBytes = 1 << 20;  // 1 MiB; real files are about 8 KiB
constexpr std::int64_t kMaxFlagFileBytes = 4 << 20;  // 4 MiB
constexpr int kFlagSize = 16;                  // the flag button's image size
// Larger flags are certainly not meant for a 16 x 16 button; refusing them
// before decoding keeps a forged header from asking for a huge image.
constexpr int kMaxFlagSide = 2048;

// The language state of the main window. langIndex is the current slot
// (0 Italian, 1 French, 2 English, 3 loaded); it is 3 only once a file has
// been accepted. extraLangListed says the language list has its fourth item.
// flagImageIndex is the window's image-list index of the loaded flag, -1 for
// none: the window sets it after appending the picture this module returns.
// langFilePath is the path as the error box shows it.
struct LanguageState {
    LanguageTables tables;
    std::uint8_t langIndex = slot::English;
    std::u16string langFilePath;
    std::vector<std::string> langLines;
    bool extraLangListed = false;
    int flagImageIndex = -1;
};

// A line of a language file as a place in its text: the offset of its first
// byte and its length, the line end left out.
struct LineSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// Walks the lines of a language file without copying anything: CR, LF or
// CR LF ends a line, a NUL byte ends the text, and a line end as the last
// thing starts no further line (so "a\n" is one line and "a\n\n" two). The
// text must outlive the walk. Each byte is searched at most once for each
// kind of line end, so a walk takes linear time whatever the mix.
class LanguageLines {
public:
    explicit LanguageLines(std::string_view text);
    // The next line, or false when the text has no more.
    bool Next(LineSpan& line);

private:
    std::size_t Find(char c, std::size_t from) const;

    const char* data_;
    std::size_t end_;              // the first NUL, or the size
    std::size_t pos_ = 0;          // where the next line starts
    bool looked_ = false;          // nextCr_ and nextLf_ are set
    std::size_t nextCr_ = 0;       // the first CR at or after pos_ (end_ for none)...
    std::size_t nextLf_ = 0;       // ...and LF, looked for again only once passed
};

// The lines of a language file as LanguageLines walks them, each copied with
// its bytes unconverted.
std::vector<std::string> SplitLanguageText(std::string_view bytes);

// Reading a file without surprises: only a regular file is read, and only up
// to a size limit. A directory, FIFO or device is NotRegular and is never
// read; a missing or unreadable file is CannotOpen. Paths here are the file
// system's own bytes (UTF-8 on the systems the program runs on). It reads
// with the POSIX calls, which Linux and Emscripten both have.
enum class ReadStatus { Ok, CannotOpen, NotRegular, TooLarge };
struct FileBytes {
    ReadStatus status = ReadStatus::CannotOpen;
    std::string bytes;
};
FileBytes ReadRegularFile(const std::string& nativePath, std::int64_t maxBytes);

// The outcome of loading a language file. CannotOpen: the window says
// "Cannot open file %s." (nothing changed). Rejected: the window shows the file
// error box (nothing changed). Accepted: slot 3, row 39 and langLines hold the
// new file; when addedListItem is set the window must append row 39 slot 3 as
// the fourth item of the language list (extraLangListed is now true).
enum class LangFileStatus { Accepted, CannotOpen, Rejected };
struct LangFileResult {
    LangFileStatus status = LangFileStatus::Rejected;
    bool addedListItem = false;
    // Why a file was refused, for a translator ("126 lines expected, found
    // 127"); line numbers count from 1, as a text editor shows them. UTF-8.
    std::string reason;
    bool Accepted() const { return status == LangFileStatus::Accepted; }
};

// Why a language file over kMaxLangFileBytes is refused (UTF-8): every
// edition says the same, the page before it reads a byte of the file.
std::string LangFileTooLargeReason();

// Reads, checks and takes a language file: a path that is not a regular file,
// or is over kMaxLangFileBytes, is Rejected. langFilePath is the caller's to
// set; langIndex is not touched.
LangFileResult LoadLanguageFile(LanguageState& state, const std::string& nativePath);
// The same for text already read (never CannotOpen).
LangFileResult LoadLanguageText(LanguageState& state, std::string_view bytes);

// The flag picture of a language file: its path with the extension of the
// file-name part replaced by ".bmp" (".bmp" appended when the name has none).
std::string FlagPicturePath(std::string_view langPath);
// Reads the flag picture beside an accepted language file and returns it as an
// opaque RGB32 image of the bitmap's own size (the shell scales it smoothly to
// kFlagSize: qtseam/images.h, FlagIcon); a null image when it is missing, not
// a regular file, too large, or not a readable bitmap.
Image LoadFlagPicture(const std::string& nativeLangPath);
// Decodes the bytes of a bitmap file as above.
Image FlagFromBitmapBytes(std::string_view bytes);

// The codes of the start-up table: the three built-in languages are their own
// slots; Spanish, Portuguese and German each name a default language file.
namespace startup {
constexpr int Italian = slot::Italian, French = slot::French, English = slot::English;
constexpr int Spanish = 3, Portuguese = 4, German = 5;
} // namespace startup

// The thread-locale numbers of the start-up table and the code they give. The
// number is compared whole; an unlisted one gives English.
int StartupLanguageCode(int localeId);
// The locale number of a language (ISO 639 code, "es") and territory (ISO
// 3166 code, "ES"), as the system would report it for the pairs of the
// start-up table (Spanish in Spain gives 3082, the international sort).
// Other territories of those languages give 0x1000, the number for a locale
// that has none of its own; the C locale and unknown languages give 1033.
int LocaleIdentifier(std::string_view language, std::string_view territory);
// "ovspañol.lng", "ovportuguês.lng" or "ovdeutsch.lng" for the Spanish,
// Portuguese and German codes, else empty.
std::u16string DefaultLanguageFileName(int code);

// The start-up language. Resets the loaded-language state (no lines, no list
// item, no flag, English), then for a built-in language takes its slot as
// langIndex. For Spanish, Portuguese and German it looks for the default file in the current directory and then
// in each of dataDirs (native paths), under its UTF-8 name and under its Windows-1252 bytes;
// the first one that exists decides: accepted gives langIndex 3 and
// langFilePath that file, anything else English. Returns the flag picture of
// the accepted file (null when there is none or no file was accepted).
Image SelectStartupLanguage(LanguageState& state, int localeId, const std::vector<std::string>& dataDirs);

// The 82 memo lines of the about box in the current language: the built-in
// rows, or for the loaded language the file's lines 0..81 from their fourth
// character on.
std::vector<std::u16string> AboutMemoLines(const LanguageState& state);

// The help file of a language: the row-25 text with ".hlp" appended, kept to a
// bare file name (any folder part, "." or ".." is dropped). Empty when nothing
// is left: there is then no help file.
std::u16string HelpFileName(std::u16string_view baseName);

// What the file error box shows of a path: the text after the last '/' or '\'
// or a drive colon ("C:x.lng"), or the whole text when there is none.
std::u16string FileNamePart(std::u16string_view path);

// Whether the file-name part of a path ends in exactly ".lng" (case included).
bool HasLanguageExtension(std::u16string_view path);

} // namespace orv
