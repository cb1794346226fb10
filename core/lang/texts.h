#pragma once
// The two text tables of the interface, uiTexts (40 rows, cells of 60
// characters) and aboutLines (83 rows, cells of 65), each with four language
// slots: 0 Italian, 1 French, 2 English, 3 the language loaded from a file.
//
// Cells hold Windows-1252 bytes, as the language files do; a text longer than
// its cell is cut when it is stored, never when it is shown. Reading a cell
// decodes it to UTF-16.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

// The language slots of both tables; langIndex holds one of them.
namespace slot {
constexpr std::uint8_t Italian = 0, French = 1, English = 2, Loaded = 3;
} // namespace slot

constexpr int kSlots = 4;
constexpr int kLoadedSlot = slot::Loaded;
constexpr int kUiRows = 40;
constexpr int kAboutRows = 83;
constexpr int kUiCapacity = 60;
constexpr int kAboutCapacity = 65;

// Named rows of uiTexts.
namespace row {
constexpr int SpaceTime = 0, Simultaneity = 1, DilationK = 2, DilationKPrime = 3;
constexpr int Contraction1 = 4, Contraction2 = 5, Caption = 6;
constexpr int ProperTimeKPrime = 7, ProperTimeK = 8;
constexpr int ProperLess = 9, ProperEqual = 10, ProperGreater = 11;
constexpr int LengthGreater = 12, LengthLess = 13, LengthEqual = 14;
constexpr int LengthKPrime = 15, LengthK = 16;
constexpr int Brehme = 17, LorentzPositions = 18, LorentzTime = 19;
constexpr int Galilean = 20, Postulates = 21;
constexpr int HintPause = 22, HintHelp = 23, HintSpeed = 24, HelpBase = 25, HintAbout = 26;
constexpr int CreditLeadIn = 27, Credit = 28, HintLoad = 29, FileError = 30;
constexpr int Translators = 31, HomePageText = 32;
constexpr int NameItalian = 33, NameFrench = 34, NameEnglish = 35;
constexpr int SiteLeadIn = 36, SiteText = 37, SiteDescription = 38, LoadedName = 39;
} // namespace row

// The rows of the topic list, item 0 first.
constexpr std::array<int, 11> kTopicRows = {row::Galilean, row::Postulates, row::Brehme, row::SpaceTime,
                                            row::Simultaneity, row::DilationK, row::DilationKPrime,
                                            row::Contraction1, row::Contraction2, row::LorentzPositions,
                                            row::LorentzTime};

// A short string: a length and up to N Windows-1252 bytes; a longer text is
// cut when it is stored.
template <int N>
class ShortString {
public:
    void Assign(std::string_view bytes)
    {
        len_ = static_cast<std::uint8_t>(std::min<std::size_t>(bytes.size(), N));
        std::copy_n(bytes.data(), len_, data_.begin());
    }
    std::string_view Bytes() const { return {data_.data(), len_}; }
    int Length() const { return len_; }

private:
    std::uint8_t len_ = 0;
    std::array<char, N> data_{};
};

// What a label shows of a caption: "&&" is one ampersand, a single "&"
// marks an accelerator and is not shown.
std::u16string LabelCaption(std::u16string_view text);

// The Windows-1252 code page, both ways. Decoding gives one character for
// each byte; encoding gives one byte for each character, SUB (0x1A) for a
// character the code page lacks and nothing for one that shows nothing (a
// zero-width joiner, a byte-order mark...), as Qt's converter does.
std::u16string DecodeCp1252(std::string_view bytes);
std::string EncodeCp1252(std::u16string_view text);

// uiTexts and aboutLines with their four slots. The built-in slots are filled
// at construction and never change; only a loaded language file writes slot 3
// of uiTexts and its row 39. It knows nothing of files or of what shows a text.
class LanguageTables {
public:
    // Slots 0..2 hold the built-in texts; slot 3 and row 39 start empty.
    LanguageTables();

    std::u16string Ui(int row, int slot) const;
    std::u16string About(int row, int slot) const;
    std::string_view UiBytes(int row, int slot) const { return ui_[row][slot].Bytes(); }
    std::string_view AboutBytes(int row, int slot) const { return about_[row][slot].Bytes(); }

    void SetUi(int row, int slot, std::string_view cp1252) { ui_[row][slot].Assign(cp1252); }

private:
    std::array<std::array<ShortString<kUiCapacity>, kSlots>, kUiRows> ui_;
    std::array<std::array<ShortString<kAboutCapacity>, kSlots>, kAboutRows> about_;
};

// The built-in about memo, row i of slot s.
const char16_t* BuiltInAboutLine(int row, int slot);

// A text from the current language: uiTexts[row][slot].
struct Texts {
    const LanguageTables* tables = nullptr;
    int slot = slot::English;
    std::u16string operator()(int r) const { return tables->Ui(r, slot); }
};

} // namespace orv
