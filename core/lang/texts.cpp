/*
 * Fills the interface tables with their built-in texts and converts between UTF-16 and
 * Windows-1252. Text goes in one way and comes out the other: the constructor encodes each literal
 * and lets the cell cut it to its capacity, while a read takes the cell's bytes and decodes them
 * into a new string. Both directions share one 32-entry table for the bytes 0x80..0x9F, so a
 * change to an entry alters encoding and decoding together. The caption helper stands apart from
 * this and works on UTF-16 alone.
 */
#include "core/lang/texts.h"


namespace orv {

namespace {

// Built-in interface texts, slots 0 (Italian), 1 (French) and 2 (English),
// exactly as shown, blanks included.
constexpr const char16_t* kBuiltInUi[kUiRows][3] = {
    {u"Grafici spazio - tempo K e K'", u"Digrammes espace - temps K et K'", u"Space - time diagrams K and K'"}, // 0
    {u"Simultaneità degli eventi", u"Relativité de la simultanéité", u"Relativity of simultaneity"}, // 1
    {u"Dilatazione del tempo nel riferimento K", u"Dilatation de l'intervalle de temps propre dans K", u"Time dilatation in K"}, // 2
    {u"Dilatazione del tempo nel riferimento K'", u"Dilatation de l'intervalle de temps propre dans K'", u"Time dilatation in K'"}, // 3
    {u"Contrazione delle lunghezze 1", u"Contraction des longueurs 1", u"Lengths contraction 1"}, // 4
    {u"Contrazione delle lunghezze 2", u"Contraction des longueurs 2", u"Lengths contraction 2"}, // 5
    {u"Orvanta", u"Orvanta", u"Orvanta"}, // 6
    {u"[tempo proprio in K']", u"[temps propre dans K']", u"[proper time in K']"}, // 7
    {u"[tempo proprio in K]", u"[temps propre dans K]", u"[proper time in K]"}, // 8
    {u"tempo proprio in K < tempo proprio in K'", u"temps propre dans K < temps propre dans K'", u"proper time in K < proper time in K'"}, // 9
    {u"tempo proprio in K = tempo proprio in K'", u"temps propre dans K = temps propre dans K'", u"proper time in K = proper time in K'"}, // 10
    {u"tempo proprio in K > tempo proprio in K'", u"temps propre dans K > temps propre dans K'", u"proper time in K > proper time in K'"}, // 11
    {u"lunghezza in K > lunghezza in K'", u"longueur dans K > longueur dans K'", u"length in K > length in K'"}, // 12
    {u"lunghezza in K < lunghezza in K'", u"longueur dans K < longueur dans K'", u"length in K < length in K'"}, // 13
    {u"lunghezza in K = lunghezza in K'", u"longueur dans K = longueur dans K'", u"length in K = length in K'"}, // 14
    {u"[lunghezza in K']", u"[longueur dans K']", u"[length in K']"}, // 15
    {u"[lunghezza in K]", u"[longueur dans K]", u"[length in K]"}, // 16
    {u"Grafico di Brehme per la relatività ristretta", u"Diagramme de Brehme de la relativité restreinte", u"The Brehme diagram for special relativity"}, // 17
    {u"Trasformazione di Lorentz per la posizione", u"Transformation de Lorentz pour la position", u"Lorentz transformation for positions"}, // 18
    {u"Trasformazione di Lorentz per il tempo", u"Transformation de Lorentz pour le temps", u"Lorentz transformation for time"}, // 19
    {u"Grafico per le trasformazioni galileiane", u"Diagramme pour la transformation de Galilée", u"Diagram for Galilean transformation"}, // 20
    {u"Postulati della relatività ristretta", u"Postulats de la relativitè restreinte", u"Postulates of the special relativity"}, // 21
    {u"pausa", u"pause", u"pause"}, // 22
    {u"aiuto", u"aide", u"help"}, // 23
    {u"velocità di K' in % di c ", u"vitesse de K' en % de c", u"speed of K' in % of c "}, // 24
    {u"Grafici", u"Diagrammes", u"Diagrams"}, // 25
    {u"Informazioni", u"A propos", u"About"}, // 26
    {u"versione animata del lavoro del", u"version animée du travail du", u"animated version of "}, // 27
    {u"gruppo della prof.ssa Ilaria Venturelli", u"groupe de la professeure Ilaria Venturelli", u"Prof. Ilaria Venturelli's work"}, // 28
    {u"per caricare un altra lingua", u"pour charger une autre langue", u"to load an other language"}, // 29
    {u"Il programma non può caricare l'archivio:", u"Le programme ne peut pas charger le fichier:", u"The program cannot load the file:"}, // 30
    {u"", u"Traduction française : l'équipe Orvanta", u"English translation: the Orvanta team"}, // 31
    {u"Pelmora Homepage", u"Pelmora Accueil", u"Pelmora Homepage"}, // 32
    {u" Italiano", u" Italien", u" Italian"}, // 33
    {u" Francese", u" Français", u" French"}, // 34
    {u" Inglese", u" Anglais", u" English"}, // 35
    {u"Visitate il sito :", u"Visitez le site:", u"Visit the site:"}, // 36
    {u"Tirlandi", u"Tirlandi", u"Tirlandi"}, // 37
    {u"Museo virtuale di strumenti di laboratorio di Fisica", u"Galerie virtuelle d'instruments de laboratoire de Physique", u"Virtual Museum of instruments of laboratory of Physics"}, // 38
    {u"", u"", u""}, // 39
};

} // namespace

// An ampersand is skipped and the character after it is copied whatever it is, so a second
// ampersand survives as text: "&Help" gives "Help" and "A && B" gives "A & B".
std::u16string LabelCaption(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The increment runs only when the current character is an ampersand, because && stops at
        // a false left side. It must come before the size test, which then guards the read of
        // text[i] below.
        if (text[i] == u'&' && ++i >= text.size())
            break; // a trailing "&" marks nothing
        out += text[i];
    }
    return out;
}

namespace {

// Windows-1252 is Latin-1 but for 0x80..0x9F. The five bytes it leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of
// their own number, both ways, as Qt's converter and the browsers' read them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
};

// What a character the code page lacks becomes (SUB, as Qt writes it).
constexpr char kSubstitute = '\x1A';

// Characters that show nothing (joiners, direction marks, variation
// selectors, the byte-order mark...): Qt's converter leaves them out
// rather than substituting them, and so does this one.
bool ShowsNothing(char32_t c)
{
    struct Range {
        char32_t first, last;
    };
    // Both ends of a range are included. The last range lies above 0xFFFF, so it can match only a
    // code point already joined from its surrogate pair.
    static constexpr Range kRanges[] = {
        {0x034F, 0x034F}, {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180B, 0x180F},
        {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164}, {0xFE00, 0xFE0F},
        {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
        {0xE0000, 0xE0FFF},
    };
    for (const Range& r : kRanges)
        if (c >= r.first && c <= r.last)
            return true;
    return false;
}

// The byte of a character of the Basic Multilingual Plane, or -1.
int Cp1252Byte(char16_t c)
{
    // ASCII and 0xA0..0xFF keep their own number. U+0080..U+009F must go on to the table, where
    // just the five undefined positions map to themselves: U+0081 gives byte 0x81, but U+0085 is
    // not found and gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // The position in the table is the byte's distance from 0x80: U+2122 stands at index 25, so it
    // gives 0x99.
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c)
            return 0x80 + i;
    return -1;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

// The result has exactly as many characters as there are bytes, and a NUL byte is kept as a
// character.
std::u16string DecodeCp1252(std::string_view bytes)
{
    std::u16string out(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed, and a byte such as 0xE9 would then be negative and miss the
        // range test below.
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        // Byte 0x80 takes entry 0, U+20AC, while 0xE9 lies outside the table's range and becomes
        // U+00E9 directly.
        out[i] = b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t{b};
    }
    return out;
}

// Each UTF-16 unit adds at most one byte, so the reserved size is enough. A surrogate pair gives
// one SUB or nothing, never two bytes.
std::string EncodeCp1252(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A surrogate without its partner keeps its own value here, finds no byte further down and
        // becomes SUB, except for a high one at the very end of the text.
        char32_t code = c;
        if (IsHighSurrogate(c)) {
            if (i + 1 == text.size())
                break; // Qt's converter keeps it waiting for its pair, and writes nothing
            // The increment also consumes the low half, so the loop does not meet it again. For
            // D83D DE00 the sum is 0x10000 + 0xF400 + 0x200 = 0x1F600.
            if (IsLowSurrogate(text[i + 1]))
                code = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        // This has to precede the byte lookup, which would give -1 for these characters and so
        // write a SUB for each.
        if (ShowsNothing(code))
            continue;
        // The size test must come before the cast, which keeps only the low 16 bits: 0x10041 would
        // otherwise turn into 0x41, the letter A.
        const int byte = code > 0xFFFF ? -1 : Cp1252Byte(static_cast<char16_t>(code));
        out += byte < 0 ? kSubstitute : static_cast<char>(byte);
    }
    return out;
}

// Slot 3 is left empty by the loops, which stop at slot 2. Since encoding yields at most one byte
// per character, the cut at 60 or 65 bytes never splits a character.
LanguageTables::LanguageTables()
{
    for (int r = 0; r < kUiRows; ++r)
        for (int s = 0; s < 3; ++s)
            ui_[r][s].Assign(EncodeCp1252(kBuiltInUi[r][s]));
    // BuiltInAboutLine must return a terminated string, not null, for rows 0..82 and slots 0..2,
    // because its result is turned into a string view. These rows must be stored before the frame
    // rows are copied from slot 0, or slot 3 would receive empty text.
    for (int r = 0; r < kAboutRows; ++r)
        for (int s = 0; s < 3; ++s)
            about_[r][s].Assign(EncodeCp1252(BuiltInAboutLine(r, s)));
    // The separator and the asterisks are part of every slot's frame.
    for (int r : {23, 74})
        about_[r][kLoadedSlot].Assign(about_[r][0].Bytes());
}

// The row must be in 0..39 and the slot in 0..3. The returned string is a copy, so it stays valid
// after SetUi changes the cell, whereas a view from UiBytes shares the cell's storage.
std::u16string LanguageTables::Ui(int row, int slot) const
{
    return DecodeCp1252(ui_[row][slot].Bytes());
}

// Rows run from 0 to 82 here. In slot 3 only rows 23 and 74 hold text.
std::u16string LanguageTables::About(int row, int slot) const
{
    return DecodeCp1252(about_[row][slot].Bytes());
}

} // namespace orv
