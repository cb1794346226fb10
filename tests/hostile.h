#pragma once
// A language file made to break what leaves the program: every interface row
// starts with markup that would close the SVG title and open a script, an
// ampersand and control characters XML does not allow. It is built from the
// shipped German file, so it is accepted like any translation. And the
// checks an export must pass with it: well-formed XML (as xmllint reads it)
// with no element the program did not write.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace hostile {

// What every interface row (lines 84 to 122) starts with.
inline const QByteArray kPrefix = QByteArray("&\x01\x0b\x1f</title><script>alert(1)</script>");
// The same as the program shows it: without the control characters.
inline const QString kShownPrefix = QStringLiteral("&</title><script>alert(1)</script>");

// The rows keep 59 characters after their 4-character prefix.
inline QByteArray LanguageFile()
{
    QFile f(QStringLiteral(ORVANTA_SOURCE_DIR "/resources/lang/ovdeutsch.lng"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = f.readAll().split('\n');
    for (int line = 83; line < 122; ++line)
        lines[line] = lines[line].left(4) + (kPrefix + lines[line].mid(4).chopped(1)).left(59) + '\r';
    return lines.join('\n');
}

// Why xmllint refuses the bytes (its messages), or empty when it takes them.
inline QString XmlProblems(const QByteArray& xml)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        return QStringLiteral("xmllint (libxml2-utils) is needed");
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("-")});
    p.write(xml);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000))
        return QStringLiteral("xmllint did not finish");
    const QString messages = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode() == 0 ? QString() : messages.isEmpty() ? QStringLiteral("xmllint failed") : messages;
}

// The elements of an SVG drawing the SVG writer makes, and nothing else.
inline QStringList UnexpectedElements(const QByteArray& svg)
{
    static const QSet<QString> written = {"svg",  "title",   "desc",     "defs",  "g",    "rect",  "polyline",
                                          "path", "polygon", "ellipse", "circle", "line", "image", "text"};
    QStringList unexpected;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && !written.contains(xml.name().toString()))
            unexpected << xml.name().toString();
    if (xml.hasError())
        unexpected << QStringLiteral("(not well-formed: %1)").arg(xml.errorString());
    return unexpected;
}

// The text of the SVG's title, or a note that there is not exactly one.
inline QString Title(const QByteArray& svg)
{
    QXmlStreamReader xml(svg);
    QStringList titles;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("title"))
            titles << xml.readElementText();
    return titles.size() == 1 ? titles.first() : QStringLiteral("(%1 titles)").arg(titles.size());
}

} // namespace hostile
