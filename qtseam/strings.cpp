#include "qtseam/strings.h"

#include "core/lang/texts.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace orv::qt {

namespace {

// One converter each, kept for the whole run: opening one is far dearer than
// converting a short text. The code page has no state between calls.
std::u16string Decode(std::string_view bytes)
{
    static QStringDecoder decoder("windows-1252");
    decoder.resetState();
    return QString(decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))))
        .toStdU16String();
}

std::string Encode(std::u16string_view text)
{
    static QStringEncoder encoder("windows-1252");
    encoder.resetState();
    const QByteArray bytes = encoder.encode(ToQString(text));
    return bytes.toStdString();
}

} // namespace

void InstallCp1252Converter() { orv::InstallCp1252Converter({&Decode, &Encode}); }

QStringList ToQStringList(const std::vector<std::u16string>& texts)
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::u16string& text : texts)
        out.append(ToQString(text));
    return out;
}

std::string NativePath(const QString& path)
{
    return QFile::encodeName(QDir::fromNativeSeparators(path)).toStdString();
}

QString FromNativePath(std::string_view path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::vector<std::string> NativePaths(const QStringList& paths)
{
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths)
        out.push_back(path.isEmpty() ? std::string() : NativePath(path));
    return out;
}

} // namespace orv::qt
