#pragma once
// The program's own words: the texts of menus, dialogs, messages, tool tips
// and descriptions that no language file carries, in six languages. They are
// written once, in resources/words/words.txt, from which the build makes the
// table the core holds (and the page's words.js): adding a word is one block
// there, and a test fails when a language lacks it.
//
// A language file brings its language's words when it names its language
// (in English) as one of the six; any other language reads English words.

#include "generated/words.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace orv {

class LanguageTables;
struct LanguageState;

// The languages of the words, in the order of the table.
enum class WordLanguage : std::uint8_t { English, Italian, French, Spanish, Portuguese, German };
inline constexpr int kWordLanguageCount = 6;

std::u16string_view WordText(Word word, WordLanguage language);
// The word's name in the table ("CopyPicture"), for messages and tests.
const char* WordName(Word word);
// "en", "it", "fr", "es", "pt", "de".
const char* WordLanguageCode(WordLanguage language);

// The language of the words for the current language: the built-in slots'
// own, for a loaded file the one its English name names (row 39 in the
// English slot: "Spanish", "Portuguese", "German", or one of the built-in
// three), else English.
WordLanguage WordLanguageOf(const LanguageState& state);
WordLanguage WordLanguageOf(const LanguageTables& tables, int slot);

// A text with its placeholders %1, %2, ... replaced by the arguments in
// order; a placeholder with no argument stays as it is.
std::u16string FillIn(std::u16string_view text, std::initializer_list<std::u16string_view> arguments);
// A word of a language filled in, as that language joins what was filled
// in: Italian writes "e" before a name that starts with E as "ed" ("D ed E",
// "E1 ed E2"), which only the filled text can tell.
std::u16string FillWord(Word word, WordLanguage language, std::initializer_list<std::u16string_view> arguments);

} // namespace orv
