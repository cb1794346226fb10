#include "core/lang/texts.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace orv {

namespace {

// Built-in interface texts, slots 0 (Italian), 1 (French) and 2 (English),
// exactly as shown, blanks included.
constexpr const char* kBuiltInUi[kUiRows][3] = {
    {"Grafici spazio - tempo K e K'", "Digrammes espace - temps K et K'", "Space - time diagrams K and K'"}, // 0
    {"Simultaneità degli eventi", "Relativité de la simultanéité", "Relativity of simultaneity"}, // 1
    {"Dilatazione del tempo nel riferimento K", "Dilatation de l'intervalle de temps propre dans K", "Time dilatation in K"}, // 2
    {"Dilatazione del tempo nel riferimento K'", "Dilatation de l'intervalle de temps propre dans K'", "Time dilatation in K'"}, // 3
    {"Contrazione delle lunghezze 1", "Contraction des longueurs 1", "Lengths contraction 1"}, // 4
    {"Contrazione delle lunghezze 2", "Contraction des longueurs 2", "Lengths contraction 2"}, // 5
    {"Orvanta", "Orvanta", "Orvanta"}, // 6
    {"[tempo proprio in K']", "[temps propre dans K']", "[proper time in K']"}, // 7
    {"[tempo proprio in K]", "[temps propre dans K]", "[proper time in K]"}, // 8
    {"tempo proprio in K < tempo proprio in K'", "temps propre dans K < temps propre dans K'", "proper time in K < proper time in K'"}, // 9
    {"tempo proprio in K = tempo proprio in K'", "temps propre dans K = temps propre dans K'", "proper time in K = proper time in K'"}, // 10
    {"tempo proprio in K > tempo proprio in K'", "temps propre dans K > temps propre dans K'", "proper time in K > proper time in K'"}, // 11
    {"lunghezza in K > lunghezza in K'", "longueur dans K > longueur dans K'", "length in K > length in K'"}, // 12
    {"lunghezza in K < lunghezza in K'", "longueur dans K < longueur dans K'", "length in K < length in K'"}, // 13
    {"lunghezza in K = lunghezza in K'", "longueur dans K = longueur dans K'", "length in K = length in K'"}, // 14
    {"[lunghezza in K']", "[longueur dans K']", "[length in K']"}, // 15
    {"[lunghezza in K]", "[longueur dans K]", "[length in K]"}, // 16
    {"Grafico di Brehme per la relatività ristretta", "Diagramme de Brehme de la relativité restreinte", "The Brehme diagram for special relativity"}, // 17
    {"Trasformazione di Lorentz per la posizione", "Transformation de Lorentz pour la position", "Lorentz transformation for positions"}, // 18
    {"Trasformazione di Lorentz per il tempo", "Transformation de Lorentz pour le temps", "Lorentz transformation for time"}, // 19
    {"Grafico per le trasformazioni galileiane", "Diagramme pour la transformation de Galilée", "Diagram for Galilean transformation"}, // 20
    {"Postulati della relatività ristretta", "Postulats de la relativitè restreinte", "Postulates of the special relativity"}, // 21
    {"pausa", "pause", "pause"}, // 22
    {"aiuto", "aide", "help"}, // 23
    {"velocità di K' in % di c ", "vitesse de K' in % de c", "speed of K' in % of c "}, // 24
    {"Grafici", "Diagrammes", "Diagrams"}, // 25
    {"Informazioni", "A propos", "About"}, // 26
    {"versione animata del lavoro del", "version animée du travail du", "animated version of "}, // 27
    {"gruppo della prof.ssa Ilaria Venturelli", "groupe de la professeure Ilaria Venturelli", "Prof. Ilaria Venturelli's work"}, // 28
    {"per caricare un altra lingua", "pour charger une autre langue", "to load an other language"}, // 29
    {"Il programma non può caricare l'archivio:", "Le programme ne peut pas charger le fichier:", "The program cannot load the file:"}, // 30
    {"", "Traduction française : l'équipe Orvanta", "English translation: the Orvanta team"}, // 31
    {"Pelmora Homepage", "Pelmora Accueil", "Pelmora Homepage"}, // 32
    {" Italiano", " Italien", " Italian"}, // 33
    {" Francese", " Français", " French"}, // 34
    {" Inglese", " Anglais", " English"}, // 35
    {"Visitate il sito :", "Visitez le site:", "Visit the site:"}, // 36
    {"Tirlandi", "Tirlandi", "Tirlandi"}, // 37
    {"Museo virtuale di strumenti di laboratorio di Fisica", "Galerie virtuelle d'instruments de laboratoire de Physique", "Virtual Museum of instruments of laboratory of Physics"}, // 38
    {"", "", ""}, // 39
};

} // namespace

QString LabelCaption(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i >= text.size())
            break; // a trailing "&" marks nothing
        out += text[i];
    }
    return out;
}

// One converter each, kept for the whole run: opening one is far dearer than
// converting a short text. The code page has no state between calls.
QString DecodeCp1252(const QByteArray& bytes)
{
    static QStringDecoder decoder("windows-1252");
    decoder.resetState();
    return decoder.decode(bytes);
}

QByteArray EncodeCp1252(const QString& text)
{
    static QStringEncoder encoder("windows-1252");
    encoder.resetState();
    return encoder.encode(text);
}

LanguageTables::LanguageTables()
{
    for (int r = 0; r < kUiRows; ++r)
        for (int s = 0; s < 3; ++s)
            ui_[r][s].Assign(EncodeCp1252(QString::fromUtf8(kBuiltInUi[r][s])));
    for (int r = 0; r < kAboutRows; ++r)
        for (int s = 0; s < 3; ++s)
            about_[r][s].Assign(EncodeCp1252(QString::fromUtf8(BuiltInAboutLine(r, s))));
    // The separator and the asterisks are part of every slot's frame.
    for (int r : {23, 74})
        about_[r][kLoadedSlot].Assign(about_[r][0].Bytes());
}

QString LanguageTables::Ui(int row, int slot) const
{
    return DecodeCp1252(ui_[row][slot].Bytes());
}

QString LanguageTables::About(int row, int slot) const
{
    return DecodeCp1252(about_[row][slot].Bytes());
}

} // namespace orv
