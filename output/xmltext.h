#pragma once
// Texts that go into XML: the title, the labels and the relations of an SVG
// drawing, and a PDF's metadata. A language file can put any byte into a
// caption, and XML 1.0 forbids most control characters outright, so every
// text is made safe here before it is written.

#include <QString>

namespace orv {

// The text without the characters XML 1.0 does not allow: the control
// characters other than tab, line feed and carriage return, U+FFFE, U+FFFF
// and unpaired surrogates. The canvas draws none of them (they have no
// glyph and no width), so dropping them changes nothing that shows.
QString XmlSafeText(const QString& text);

// The safe text with &, <, > and " written as references: fit for element
// content and attribute values alike.
QString XmlEscaped(const QString& text);

} // namespace orv
