#include "core/lang/langfile.h"

#include "core/lang/bmp.h"

#include "core/utf.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {


constexpr int kUiTextCapacity = 59;  // characters 5..63 of an interface line
constexpr int kNameCapacity = 60;    // characters 4..63 of a name line

// Paths are read the same way as bytes (the file system's spelling) and as
// UTF-16 (what a user is shown): separators, the drive colon and the dot are
// ASCII in both.
template <typename Char>
bool IsSeparator(Char c)
{
    return c == Char('/') || c == Char('\\');
}

template <typename Char>
bool IsAsciiLetter(Char c)
{
    return (c >= Char('a') && c <= Char('z')) || (c >= Char('A') && c <= Char('Z'));
}

// Index of the first character of the file-name part.
template <typename Char>
std::size_t NameStart(std::basic_string_view<Char> path)
{
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1]))
            return i;
    if (path.size() >= 2 && path[1] == Char(':') && IsAsciiLetter(path[0]))
        return 2;
    return 0;
}

// Index of the dot that starts the extension of the file-name part, or npos.
template <typename Char>
std::size_t ExtensionStart(std::basic_string_view<Char> path)
{
    const std::size_t dot = path.rfind(Char('.'));
    return dot != path.npos && dot >= NameStart(path) ? dot : path.npos;
}

// A language by its ISO 639 code, a territory by its ISO 3166 one.
struct LocaleRow {
    std::string_view language;
    std::string_view territory;
    int id;
};

// The real thread-locale numbers of the pairs the start-up table lists, and a
// few other languages' main locales (so that, say, Catalan in Spain or Greek
// is told apart from the listed pairs).
constexpr std::array kLocaleRows = {
    LocaleRow{"it", "IT", 1040},
    LocaleRow{"it", "CH", 2064},
    LocaleRow{"fr", "FR", 1036},
    LocaleRow{"fr", "BE", 2060},
    LocaleRow{"fr", "CA", 3084},
    LocaleRow{"fr", "CH", 4108},
    LocaleRow{"fr", "LU", 5132},
    LocaleRow{"en", "US", 1033},
    LocaleRow{"en", "GB", 2057},
    LocaleRow{"en", "AU", 3081},
    LocaleRow{"en", "CA", 4105},
    LocaleRow{"en", "NZ", 5129},
    LocaleRow{"en", "IE", 6153},
    LocaleRow{"en", "ZA", 7177},
    LocaleRow{"es", "ES", 3082},
    LocaleRow{"es", "MX", 2058},
    LocaleRow{"es", "GT", 4106},
    LocaleRow{"es", "CR", 5130},
    LocaleRow{"es", "PA", 6154},
    LocaleRow{"es", "DO", 7178},
    LocaleRow{"es", "VE", 8202},
    LocaleRow{"es", "CO", 9226},
    LocaleRow{"es", "PE", 10250},
    LocaleRow{"es", "AR", 11274},
    LocaleRow{"es", "EC", 12298},
    LocaleRow{"es", "CL", 13322},
    LocaleRow{"es", "UY", 14346},
    LocaleRow{"es", "PY", 15370},
    LocaleRow{"es", "BO", 16394},
    LocaleRow{"es", "SV", 17418},
    LocaleRow{"es", "HN", 18442},
    LocaleRow{"es", "NI", 19466},
    LocaleRow{"es", "PR", 20490},
    LocaleRow{"pt", "BR", 1046},
    LocaleRow{"pt", "PT", 2070},
    LocaleRow{"de", "DE", 1031},
    LocaleRow{"de", "CH", 2055},
    LocaleRow{"de", "AT", 3079},
    LocaleRow{"de", "LU", 4103},
    LocaleRow{"de", "LI", 5127},
    LocaleRow{"ca", "ES", 1027},
    LocaleRow{"el", "GR", 1032},
    LocaleRow{"nl", "NL", 1043},
};

// What the system reports for a locale that has no number of its own.
constexpr int kCustomUnspecified = 0x1000;
constexpr int kUnitedStates = 1033;

struct CodeRow {
    int code;
    int id;
};

// The start-up table: locale number -> language code. Unlisted numbers give
// English.
using namespace startup;
constexpr std::array kStartupTable = {
    CodeRow{Italian, 1040}, CodeRow{Italian, 2064},
    CodeRow{French, 1036}, CodeRow{French, 2060}, CodeRow{French, 3084}, CodeRow{French, 4108},
    CodeRow{French, 5132},
    CodeRow{English, 1033}, CodeRow{English, 2057}, CodeRow{English, 3081}, CodeRow{English, 4105},
    CodeRow{English, 5129}, CodeRow{English, 6153}, CodeRow{English, 7177},
    CodeRow{Spanish, 1034}, CodeRow{Spanish, 2058}, CodeRow{Spanish, 3082}, CodeRow{Spanish, 4106},
    CodeRow{Spanish, 5130}, CodeRow{Spanish, 6154}, CodeRow{Spanish, 7178}, CodeRow{Spanish, 8202},
    CodeRow{Spanish, 9226}, CodeRow{Spanish, 10250}, CodeRow{Spanish, 11274}, CodeRow{Spanish, 12298},
    CodeRow{Spanish, 13322}, CodeRow{Spanish, 14346}, CodeRow{Spanish, 15370}, CodeRow{Spanish, 16394},
    CodeRow{Spanish, 17418}, CodeRow{Spanish, 18442}, CodeRow{Spanish, 19466}, CodeRow{Spanish, 20490},
    CodeRow{Portuguese, 1046}, CodeRow{Portuguese, 2070},
    CodeRow{German, 1031}, CodeRow{German, 2055}, CodeRow{German, 3079}, CodeRow{German, 4103},
    CodeRow{German, 5127},
};

Image LoadFlagNative(const std::string& nativePath)
{
    const FileBytes file = ReadRegularFile(nativePath, kMaxFlagFileBytes);
    if (file.status != ReadStatus::Ok)
        return {};
    return FlagFromBitmapBytes(file.bytes);
}

} // namespace

LanguageLines::LanguageLines(std::string_view text) : data_(text.data()), end_(text.size())
{
    if (end_ > 0)
        if (const void* nul = std::memchr(data_, '\0', end_))
            end_ = static_cast<std::size_t>(static_cast<const char*>(nul) - data_);
}

std::size_t LanguageLines::Find(char c, std::size_t from) const
{
    const void* hit = std::memchr(data_ + from, c, end_ - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - data_) : end_;
}

bool LanguageLines::Next(LineSpan& line)
{
    if (pos_ >= end_)
        return false;
    // A file has one kind of line end as a rule: the other kind is then looked
    // for once, not once a line.
    if (!looked_ || nextCr_ < pos_)
        nextCr_ = Find('\r', pos_);
    if (!looked_ || nextLf_ < pos_)
        nextLf_ = Find('\n', pos_);
    looked_ = true;
    const std::size_t stop = std::min(nextCr_, nextLf_);
    line = {pos_, stop - pos_};
    pos_ = stop + 1;
    if (stop == nextCr_ && nextLf_ == stop + 1 && nextLf_ < end_)  // CR LF is one line end
        ++pos_;
    return true;
}

std::vector<std::string> SplitLanguageText(std::string_view bytes)
{
    std::vector<std::string> lines;
    LanguageLines walk(bytes);
    for (LineSpan line; walk.Next(line);)
        lines.emplace_back(bytes.substr(line.offset, line.length));
    return lines;
}

FileBytes ReadRegularFile(const std::string& nativePath, std::int64_t maxBytes)
{
    FileBytes result;
    if (nativePath.empty() || nativePath.find('\0') != std::string::npos)
        return result;
    // Look before opening, so that a FIFO or device is never opened at all...
    struct stat st {};
    if (::stat(nativePath.c_str(), &st) != 0)
        return result;
    if (!S_ISREG(st.st_mode)) {
        result.status = ReadStatus::NotRegular;
        return result;
    }
    if (st.st_size > maxBytes) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    // ...and check again on what was opened, in case the path changed between.
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return result;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.status = ReadStatus::NotRegular;
        return result;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    bool failed = false;
    while (static_cast<std::int64_t>(bytes.size()) <= maxBytes) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (failed)
        return result;
    if (static_cast<std::int64_t>(bytes.size()) > maxBytes) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    result.status = ReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}

LangFileResult LoadLanguageText(LanguageState& state, std::string_view bytes)
{
    LangFileResult result;
    // The lines are counted and the marker checked on places in the text, so
    // that a file that is refused costs no copy of its lines.
    std::array<LineSpan, kLangFileLines> spans;
    std::size_t count = 0;
    LanguageLines walk(bytes);
    for (LineSpan line; walk.Next(line); ++count)
        if (count < kLangFileLines)
            spans[count] = line;
    if (count != kLangFileLines) {
        result.reason = std::to_string(kLangFileLines) + " lines expected, found " + std::to_string(count);
        return result;
    }
    // Characters from `from` on of a line, at most `capacity` of them, as a
    // view of the text.
    const auto cut = [&bytes](const LineSpan& line, std::size_t from, std::size_t capacity) {
        const std::size_t skip = std::min(from, line.length);
        return bytes.substr(line.offset + skip, std::min(line.length - skip, capacity));
    };
    const LineSpan& marker = spans[kMarkerLine];
    const std::string markerLine = "line " + std::to_string(kMarkerLine + 1) + ": the fifth character must be 'm'";
    if (marker.length < 5) {
        result.reason = markerLine + ", but the line has only " + std::to_string(marker.length);
        return result;
    }
    if (bytes[marker.offset + 4] != 'm') {
        result.reason = markerLine + ", found '" + Utf16To8(DecodeCp1252(cut(marker, 4, 1))) + "'";
        return result;
    }

    // The cells copy what they keep, so views of the text will do.
    for (int r = 0; r < kUiRows - 1; ++r)
        state.tables.SetUi(r, slot::Loaded, cut(spans[kFirstUiLine + r], 4, kUiTextCapacity));
    for (int k = 0; k < kSlots; ++k)
        state.tables.SetUi(row::LoadedName, k, cut(spans[kFirstNameLine + k], 3, kNameCapacity));

    if (!state.extraLangListed) {
        state.extraLangListed = true;
        result.addedListItem = true;
    }
    std::vector<std::string> lines;
    lines.reserve(kLangFileLines);
    for (const LineSpan& line : spans)
        lines.emplace_back(bytes.substr(line.offset, line.length));
    state.langLines = std::move(lines);
    result.status = LangFileStatus::Accepted;
    return result;
}

std::string LangFileTooLargeReason()
{
    return "larger than " + std::to_string(kMaxLangFileBytes) + " bytes; a language file is about 8 KiB";
}

LangFileResult LoadLanguageFile(LanguageState& state, const std::string& nativePath)
{
    const FileBytes file = ReadRegularFile(nativePath, kMaxLangFileBytes);
    switch (file.status) {
    case ReadStatus::CannotOpen:
        return {LangFileStatus::CannotOpen, false, "the file cannot be opened"};
    case ReadStatus::NotRegular:
        return {LangFileStatus::Rejected, false, "not a regular file"};
    case ReadStatus::TooLarge:
        return {LangFileStatus::Rejected, false, LangFileTooLargeReason()};
    case ReadStatus::Ok:
        break;
    }
    return LoadLanguageText(state, file.bytes);
}

std::string FlagPicturePath(std::string_view langPath)
{
    const std::size_t dot = ExtensionStart(langPath);
    return std::string(langPath.substr(0, dot)) + ".bmp";
}

Image FlagFromBitmapBytes(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::optional<Bitmap> bitmap =
        DecodeBmp(std::span<const unsigned char>(data, static_cast<std::size_t>(bytes.size())), kMaxFlagSide);
    if (!bitmap)
        return {};
    // The image list takes the flag without a mask: an opaque image.
    Image image(bitmap->width, bitmap->height, Image::Format::RGB32);
    for (int y = 0; y < bitmap->height; ++y)
        std::copy_n(bitmap->pixels.data() + static_cast<std::size_t>(y) * bitmap->width, bitmap->width,
                    reinterpret_cast<Rgb*>(image.scanLine(y)));
    return image;
}

Image LoadFlagPicture(const std::string& nativeLangPath)
{
    return LoadFlagNative(FlagPicturePath(nativeLangPath));
}

int StartupLanguageCode(int localeId)
{
    for (const CodeRow& r : kStartupTable)
        if (r.id == localeId)
            return r.code;
    return startup::English;
}

int LocaleIdentifier(std::string_view language, std::string_view territory)
{
    bool languageListed = false;
    for (const LocaleRow& r : kLocaleRows) {
        if (r.language != language)
            continue;
        if (r.territory == territory)
            return r.id;
        languageListed = true;
    }
    return languageListed ? kCustomUnspecified : kUnitedStates;
}

std::u16string DefaultLanguageFileName(int code)
{
    switch (code) {
    case startup::Spanish:
        return u"ovspañol.lng";
    case startup::Portuguese:
        return u"ovportuguês.lng";
    case startup::German:
        return u"ovdeutsch.lng";
    default:
        return {};
    }
}

Image SelectStartupLanguage(LanguageState& state, int localeId, const std::vector<std::string>& dataDirs)
{
    state.langLines.clear();
    state.extraLangListed = false;
    state.flagImageIndex = -1;
    state.langIndex = slot::English;

    const int code = StartupLanguageCode(localeId);
    if (code == startup::Italian || code == startup::French || code == startup::English) {
        state.langIndex = static_cast<std::uint8_t>(code);
        return {};
    }

    const std::u16string name = DefaultLanguageFileName(code);
    state.langFilePath = name;

    // The name as this file system spells it, and the Windows-1252 bytes a
    // file copied from elsewhere may carry; the flag follows the same spelling.
    struct Spelling {
        std::string file;
        std::string flag;
    };
    const std::array spellings = {
        Spelling{Utf16To8(name), FlagPicturePath(Utf16To8(name))},
        Spelling{EncodeCp1252(name), FlagPicturePath(EncodeCp1252(name))},
    };

    std::vector<std::string> folders{std::string()};
    for (const std::string& dir : dataDirs)
        if (!dir.empty())
            folders.push_back(dir + '/');

    for (const std::string& folder : folders) {
        for (const Spelling& spelling : spellings) {
            const std::string path = folder + spelling.file;
            const FileBytes file = ReadRegularFile(path, kMaxLangFileBytes);
            if (file.status == ReadStatus::CannotOpen)
                continue;
            // The first file that is there decides, as a missing one would not.
            state.langFilePath = Utf8To16(path);
            if (file.status != ReadStatus::Ok || !LoadLanguageText(state, file.bytes).Accepted())
                return {};
            state.langIndex = slot::Loaded;
            return LoadFlagNative(folder + spelling.flag);
        }
    }
    return {};
}

std::vector<std::u16string> AboutMemoLines(const LanguageState& state)
{
    std::vector<std::u16string> lines;
    lines.reserve(kMemoLines);
    for (int i = 0; i < kMemoLines; ++i) {
        if (state.langIndex == slot::Loaded) {
            const std::size_t at = static_cast<std::size_t>(i);
            lines.push_back(at < state.langLines.size() && state.langLines[at].size() > 3
                                ? DecodeCp1252(std::string_view(state.langLines[at]).substr(3))
                                : std::u16string());
        } else {
            lines.push_back(state.tables.About(i, state.langIndex));
        }
    }
    return lines;
}

std::u16string HelpFileName(std::u16string_view baseName)
{
    const std::u16string_view name = baseName.substr(NameStart(baseName));
    if (name.empty() || name == u"." || name == u"..")
        return {};
    return std::u16string(name) + u".hlp";
}

std::u16string FileNamePart(std::u16string_view path)
{
    return std::u16string(path.substr(NameStart(path)));
}

bool HasLanguageExtension(std::u16string_view path)
{
    const std::size_t dot = ExtensionStart(path);
    return dot != path.npos && path.substr(dot) == u".lng";
}

} // namespace orv
