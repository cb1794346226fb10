/*
 * Filters UTF-16 text one code unit at a time, copying only what XML 1.0 allows; escaping then
 * works on the filtered result.
 */
#include "output/xmltext.h"

namespace orv {

namespace {

bool AllowedBelowSurrogates(char16_t c) { return c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r'; }

} // namespace

QString XmlSafeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
                // A valid pair is copied whole, and the index moves past its low half, which the
                // check below would otherwise drop as unpaired.
                out += text[i];
                out += text[++i];
            }
            continue; // a high surrogate alone
        }
        if (QChar::isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF || !AllowedBelowSurrogates(c))
            continue;
        out += text[i];
    }
    return out;
}

QString XmlEscaped(const QString& text)
{
    return XmlSafeText(text).toHtmlEscaped();
}

} // namespace orv
