#include "core/lang/langfile.h"

#include "core/lang/bmp.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <string_view>
#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace orv {

namespace {


constexpr int kUiTextCapacity = 59;  // characters 5..63 of an interface line
constexpr int kNameCapacity = 60;    // characters 4..63 of a name line

bool IsSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// Index of the first character of the file-name part.
qsizetype NameStart(const QString& path)
{
    for (qsizetype i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1]))
            return i;
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 128)
        return 2;
    return 0;
}

// Index of the dot that starts the extension of the file-name part, or -1.
qsizetype ExtensionStart(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot >= NameStart(path) ? dot : -1;
}

QString ReplaceExtension(const QString& path, const QString& ext)
{
    const qsizetype dot = ExtensionStart(path);
    return (dot < 0 ? path : path.left(dot)) + ext;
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

#ifdef Q_OS_UNIX
FileBytes ReadUnix(const QByteArray& nativePath, qint64 maxBytes)
{
    FileBytes result;
    if (nativePath.isEmpty() || nativePath.contains('\0'))
        return result;
    // Look before opening, so that a FIFO or device is never opened at all...
    struct stat st {};
    if (::stat(nativePath.constData(), &st) != 0)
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
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return result;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.status = ReadStatus::NotRegular;
        return result;
    }
    QByteArray bytes;
    char chunk[65536];
    bool failed = false;
    while (bytes.size() <= maxBytes) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0)
            break;
        bytes.append(chunk, n);
    }
    ::close(fd);
    if (failed)
        return result;
    if (bytes.size() > maxBytes) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    result.status = ReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}
#else
FileBytes ReadPortable(const QString& path, qint64 maxBytes)
{
    FileBytes result;
    const QFileInfo info(path);
    if (!info.exists())
        return result;
    if (!info.isFile()) {
        result.status = ReadStatus::NotRegular;
        return result;
    }
    if (info.size() > maxBytes) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    result.status = ReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}
#endif

Image LoadFlagNative(const QByteArray& nativePath)
{
    const FileBytes file = ReadRegularFileNative(nativePath, kMaxFlagFileBytes);
    if (file.status != ReadStatus::Ok)
        return {};
    return FlagFromBitmapBytes(file.bytes);
}

} // namespace

LanguageLines::LanguageLines(QByteArrayView text) : data_(text.data()), end_(text.size())
{
    if (end_ > 0)
        if (const void* nul = std::memchr(data_, '\0', static_cast<std::size_t>(end_)))
            end_ = static_cast<const char*>(nul) - data_;
}

qsizetype LanguageLines::Find(char c, qsizetype from) const
{
    const void* hit = std::memchr(data_ + from, c, static_cast<std::size_t>(end_ - from));
    return hit ? static_cast<const char*>(hit) - data_ : end_;
}

bool LanguageLines::Next(LineSpan& line)
{
    if (pos_ >= end_)
        return false;
    // A file has one kind of line end as a rule: the other kind is then looked
    // for once, not once a line.
    if (nextCr_ < pos_)
        nextCr_ = Find('\r', pos_);
    if (nextLf_ < pos_)
        nextLf_ = Find('\n', pos_);
    const qsizetype stop = std::min(nextCr_, nextLf_);
    line = {pos_, stop - pos_};
    pos_ = stop + 1;
    if (stop == nextCr_ && nextLf_ == stop + 1 && nextLf_ < end_)  // CR LF is one line end
        ++pos_;
    return true;
}

QList<QByteArray> SplitLanguageText(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    LanguageLines walk(bytes);
    for (LineSpan line; walk.Next(line);)
        lines.append(bytes.mid(line.offset, line.length));
    return lines;
}

FileBytes ReadRegularFileNative(const QByteArray& nativePath, qint64 maxBytes)
{
#ifdef Q_OS_UNIX
    return ReadUnix(nativePath, maxBytes);
#else
    return ReadPortable(QFile::decodeName(nativePath), maxBytes);
#endif
}

FileBytes ReadRegularFile(const QString& path, qint64 maxBytes)
{
#ifdef Q_OS_UNIX
    return ReadUnix(QFile::encodeName(path), maxBytes);
#else
    return ReadPortable(path, maxBytes);
#endif
}

LangFileResult LoadLanguageText(LanguageState& state, const QByteArray& bytes)
{
    LangFileResult result;
    // The lines are counted and the marker checked on places in the text, so
    // that a file that is refused costs no copy of its lines.
    std::array<LineSpan, kLangFileLines> spans;
    qsizetype count = 0;
    LanguageLines walk(bytes);
    for (LineSpan line; walk.Next(line); ++count)
        if (count < kLangFileLines)
            spans[count] = line;
    if (count != kLangFileLines) {
        result.reason = QStringLiteral("%1 lines expected, found %2").arg(kLangFileLines).arg(count);
        return result;
    }
    // Characters from `from` on of a line, at most `capacity` of them, as a
    // view of the text.
    const auto cut = [&bytes](const LineSpan& line, qsizetype from, qsizetype capacity) {
        const qsizetype skip = std::min(from, line.length);
        return QByteArray::fromRawData(bytes.constData() + line.offset + skip,
                                       std::min(line.length - skip, capacity));
    };
    const LineSpan& marker = spans[kMarkerLine];
    if (marker.length < 5) {
        result.reason = QStringLiteral("line %1: the fifth character must be 'm', but the line has only %2")
                            .arg(kMarkerLine + 1)
                            .arg(marker.length);
        return result;
    }
    if (bytes[marker.offset + 4] != 'm') {
        result.reason = QStringLiteral("line %1: the fifth character must be 'm', found '%2'")
                            .arg(kMarkerLine + 1)
                            .arg(DecodeCp1252(cut(marker, 4, 1)));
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
    QList<QByteArray> lines;
    lines.reserve(kLangFileLines);
    for (const LineSpan& line : spans)
        lines.append(bytes.mid(line.offset, line.length));
    state.langLines = std::move(lines);
    result.status = LangFileStatus::Accepted;
    return result;
}

LangFileResult LoadLanguageFile(LanguageState& state, const QString& path)
{
    const FileBytes file = ReadRegularFile(path, kMaxLangFileBytes);
    switch (file.status) {
    case ReadStatus::CannotOpen:
        return {LangFileStatus::CannotOpen, false, QStringLiteral("the file cannot be opened")};
    case ReadStatus::NotRegular:
        return {LangFileStatus::Rejected, false, QStringLiteral("not a regular file")};
    case ReadStatus::TooLarge:
        return {LangFileStatus::Rejected, false,
                QStringLiteral("larger than %1 bytes; a language file is about 8 KiB").arg(kMaxLangFileBytes)};
    case ReadStatus::Ok:
        break;
    }
    return LoadLanguageText(state, file.bytes);
}

QString FlagPicturePath(const QString& langPath)
{
    return ReplaceExtension(langPath, QStringLiteral(".bmp"));
}

Image FlagFromBitmapBytes(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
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

Image LoadFlagPicture(const QString& langPath)
{
    return LoadFlagNative(QFile::encodeName(FlagPicturePath(langPath)));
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

QString DefaultLanguageFileName(int code)
{
    switch (code) {
    case startup::Spanish:
        return QStringLiteral(u"ovspañol.lng");
    case startup::Portuguese:
        return QStringLiteral(u"ovportuguês.lng");
    case startup::German:
        return QStringLiteral(u"ovdeutsch.lng");
    default:
        return {};
    }
}

Image SelectStartupLanguage(LanguageState& state, int localeId, const QStringList& dataDirs)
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

    const QString name = DefaultLanguageFileName(code);
    state.langFilePath = name;

    // The name as this file system spells it, and the Windows-1252 bytes a
    // file copied from elsewhere may carry; the flag follows the same spelling.
    struct Spelling {
        QByteArray file;
        QByteArray flag;
    };
    const std::array spellings = {
        Spelling{QFile::encodeName(name), QFile::encodeName(FlagPicturePath(name))},
        Spelling{EncodeCp1252(name), EncodeCp1252(FlagPicturePath(name))},
    };

    QList<QByteArray> folders{QByteArray()};
    for (const QString& dir : dataDirs)
        if (!dir.isEmpty())
            folders.append(QFile::encodeName(QDir::fromNativeSeparators(dir)) + '/');

    for (const QByteArray& folder : folders) {
        for (const Spelling& spelling : spellings) {
            const QByteArray path = folder + spelling.file;
            const FileBytes file = ReadRegularFileNative(path, kMaxLangFileBytes);
            if (file.status == ReadStatus::CannotOpen)
                continue;
            // The first file that is there decides, as a missing one would not.
            state.langFilePath = QFile::decodeName(path);
            if (file.status != ReadStatus::Ok || !LoadLanguageText(state, file.bytes).Accepted())
                return {};
            state.langIndex = slot::Loaded;
            return LoadFlagNative(folder + spelling.flag);
        }
    }
    return {};
}

QStringList AboutMemoLines(const LanguageState& state)
{
    QStringList lines;
    lines.reserve(kMemoLines);
    for (int i = 0; i < kMemoLines; ++i) {
        if (state.langIndex == slot::Loaded)
            lines.append(i < state.langLines.size() ? DecodeCp1252(state.langLines[i].mid(3)) : QString());
        else
            lines.append(state.tables.About(i, state.langIndex));
    }
    return lines;
}

QString HelpFileName(const QString& baseName)
{
    const QString name = baseName.mid(NameStart(baseName));
    if (name.isEmpty() || name == u"." || name == u"..")
        return {};
    return name + QStringLiteral(".hlp");
}

QString FileNamePart(const QString& path)
{
    return path.mid(NameStart(path));
}

bool HasLanguageExtension(const QString& path)
{
    const qsizetype dot = ExtensionStart(path);
    return dot >= 0 && path.mid(dot) == u".lng";
}

} // namespace orv
