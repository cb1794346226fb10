#pragma once
// The program's own words (core/lang/words.h) in the current language, for
// the widgets, and Qt's own translations of its dialogs (file, print, colour)
// in the same language.

#include "core/lang/langfile.h"
#include "core/lang/words.h"

#include <QLocale>
#include <QString>

namespace orv {

// The locale of the current language, for numbers: the built-in languages
// own, for a loaded one the language its English name names, else English.
QLocale LanguageLocale(const LanguageState& state);

// The locale number the system reports for a locale (see LocaleIdentifier).
int LocaleIdentifier(const QLocale& locale);

// Makes the current language's words the ones W() gives, and installs Qt's
// translation of its own dialogs for it (when the system has one); widgets
// are told with a LanguageChange event.
void UseTranslation(const LanguageState& state);
WordLanguage CurrentWordLanguage();

// A word in the current language; its placeholders are filled with arg().
QString W(Word word);

} // namespace orv
