/*
 * Converts lists, paths and numbers between QString and standard types; paths go through Qt's
 * file-name encoding, with separators turned to forward slashes on the way out.
 */
#include "qtseam/strings.h"

#include <QDir>
#include <QFile>

namespace orv::qt {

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
    // An empty path stays empty, so results match the input index by index.
    for (const QString& path : paths)
        out.push_back(path.isEmpty() ? std::string() : NativePath(path));
    return out;
}

std::optional<int> Number(const QString& text, int min, int max)
{
    // Nine digits at most reach 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow. Leading zeros count towards the nine.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int v = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    if (v < min || v > max)
        return std::nullopt;
    return v;
}

} // namespace orv::qt
