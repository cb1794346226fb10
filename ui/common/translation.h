#pragma once
// The texts that the language files do not carry (menus, dialogs, messages)
// go through Qt's translation system. They follow the current language: the
// three built-in ones, and for a loaded file the language its English name
// names, when the program has a translation for it; any other gets English.

#include "core/lang/langfile.h"

#include <QLocale>
#include <QString>

namespace orv {

// "it", "fr", "en", or for the loaded slot "es", "pt", "de"... as the file's
// name of its language in English (row 39, English slot) says; "en" when
// there is no translation for it.
QString TranslationCode(const LanguageState& state);

// The locale of the current language, for numbers: the built-in languages
// own, for a loaded one the language its English name names, else English.
QLocale LanguageLocale(const LanguageState& state);

// The locale number the system reports for a locale (see LocaleIdentifier).
int LocaleIdentifier(const QLocale& locale);

// Installs the translation of the current language for the whole program;
// every widget is told (a LanguageChange event) and retranslates.
void UseTranslation(const LanguageState& state);

} // namespace orv
