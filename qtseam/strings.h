#pragma once
// The Qt side of the core's texts: the core speaks UTF-16 strings, bytes and
// file-system paths in standard types, the Qt shell in QString. The
// conversions are here.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

#include <optional>

namespace orv::qt {

inline QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}
inline QString ToQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::u16string ToU16(const QString& text) { return text.toStdU16String(); }
QStringList ToQStringList(const std::vector<std::u16string>& texts);

// A path as the file system spells it, and back.
std::string NativePath(const QString& path);
QString FromNativePath(std::string_view path);
std::vector<std::string> NativePaths(const QStringList& paths);

// A whole number written with digits only (no sign, no blank, no other
// base) from min to max, as command lines take their numbers; none else.
std::optional<int> Number(const QString& text, int min, int max);

} // namespace orv::qt
