#include "core/lang/texts.h"

#include <cstdio>
#include <cstdlib>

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
    {u"velocità di K' in % di c ", u"vitesse de K' in % de c", u"speed of K' in % of c "}, // 24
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

std::u16string LabelCaption(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && ++i >= text.size())
            break; // a trailing "&" marks nothing
        out += text[i];
    }
    return out;
}

namespace {

Cp1252Converter& Installed()
{
    static Cp1252Converter converter;
    return converter;
}

[[noreturn]] void NoConverter()
{
    std::fputs("orvanta: no Windows-1252 converter was installed\n", stderr);
    std::abort();
}

} // namespace

void InstallCp1252Converter(const Cp1252Converter& converter) { Installed() = converter; }

std::u16string DecodeCp1252(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const auto decode = Installed().decode;
    if (!decode)
        NoConverter();
    return decode(bytes);
}

std::string EncodeCp1252(std::u16string_view text)
{
    if (text.empty())
        return {};
    const auto encode = Installed().encode;
    if (!encode)
        NoConverter();
    return encode(text);
}

LanguageTables::LanguageTables()
{
    for (int r = 0; r < kUiRows; ++r)
        for (int s = 0; s < 3; ++s)
            ui_[r][s].Assign(EncodeCp1252(kBuiltInUi[r][s]));
    for (int r = 0; r < kAboutRows; ++r)
        for (int s = 0; s < 3; ++s)
            about_[r][s].Assign(EncodeCp1252(BuiltInAboutLine(r, s)));
    // The separator and the asterisks are part of every slot's frame.
    for (int r : {23, 74})
        about_[r][kLoadedSlot].Assign(about_[r][0].Bytes());
}

std::u16string LanguageTables::Ui(int row, int slot) const
{
    return DecodeCp1252(ui_[row][slot].Bytes());
}

std::u16string LanguageTables::About(int row, int slot) const
{
    return DecodeCp1252(about_[row][slot].Bytes());
}

} // namespace orv
