/*
 * Looks up the program's words by word and language and turns them into finished text. Both enum
 * values are turned into table indexes and range-checked first, so a bad word gives an empty text
 * and a bad language reads English. WordLanguageOf picks the language to pass in, and FillWord
 * chains WordText and FillIn before its Italian correction.
 */
#include "core/lang/words.h"

#include "core/lang/langfile.h"

#include <array>

namespace orv {

namespace detail {
// A const array at namespace scope has internal linkage by default; extern makes these refer to
// the tables defined elsewhere.
extern const char16_t* const kWordTexts[kWordCount][kWordLanguageCount];
extern const char* const kWordNames[kWordCount];
} // namespace detail

namespace {

bool Valid(Word word) { return static_cast<int>(word) >= 0 && static_cast<int>(word) < kWordCount; }

// The English names of the six languages, as language files give them.
constexpr std::array<std::u16string_view, kWordLanguageCount> kEnglishNames = {
    u"English", u"Italian", u"French", u"Spanish", u"Portuguese", u"German"};

std::u16string_view Trimmed(std::u16string_view s)
{
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t'))
        s.remove_suffix(1);
    return s;
}

bool SameLetters(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds only A to Z, so an accented letter must match exactly.
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

std::u16string_view WordText(Word word, WordLanguage language)
{
    if (!Valid(word))
        return {};
    const int l = static_cast<int>(language);
    return detail::kWordTexts[static_cast<int>(word)][l >= 0 && l < kWordLanguageCount ? l : 0];
}

const char* WordName(Word word) { return Valid(word) ? detail::kWordNames[static_cast<int>(word)] : ""; }

const char* WordLanguageCode(WordLanguage language)
{
    static constexpr const char* kCodes[kWordLanguageCount] = {"en", "it", "fr", "es", "pt", "de"};
    const int l = static_cast<int>(language);
    return l >= 0 && l < kWordLanguageCount ? kCodes[l] : "en";
}

WordLanguage WordLanguageOf(const LanguageState& state) { return WordLanguageOf(state.tables, state.langIndex); }

WordLanguage WordLanguageOf(const LanguageTables& tables, int slot)
{
    switch (slot) {
    case slot::Italian: return WordLanguage::Italian;
    case slot::French: return WordLanguage::French;
    case slot::English: return WordLanguage::English;
    default: break;
    }
    // Kept in a local string because name is a view into it and is read throughout the loop.
    const std::u16string english = tables.Ui(row::LoadedName, slot::English);
    const std::u16string_view name = Trimmed(english);
    for (int l = 0; l < kWordLanguageCount; ++l)
        if (SameLetters(name, kEnglishNames[static_cast<std::size_t>(l)]))
            return static_cast<WordLanguage>(l);
    return WordLanguage::English;
}

// One pass over the text: inserted arguments are not scanned again, so a "%2" inside an argument
// stays literal. Only one digit is read, so "%10" is argument 1 followed by "0".
std::u16string FillIn(std::u16string_view text, std::initializer_list<std::u16string_view> arguments)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
            const std::size_t n = static_cast<std::size_t>(text[i + 1] - u'1');
            if (n < arguments.size()) {
                out += arguments.begin()[n];
                // Skips the digit; the loop's own step skips the percent sign.
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::u16string FillWord(Word word, WordLanguage language, std::initializer_list<std::u16string_view> arguments)
{
    std::u16string text = FillIn(WordText(word, language), arguments);
    // The search resumes at the E, which may itself precede another match: in "E1 e E2 e E3" the
    // first hit is at 2, and the next search starts at 6.
    if (language == WordLanguage::Italian)
        for (std::size_t at = text.find(u" e E"); at != std::u16string::npos; at = text.find(u" e E", at + 4))
            text.replace(at, 4, u" ed E");
    return text;
}

} // namespace orv
