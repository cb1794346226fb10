/*
 * Holds the built-in text of the about memo in three languages and hands it out one line at a
 * time. The text sits in a constant table whose first index is the memo line and whose second is
 * the language, and the one function of the file checks both indices before it reads a cell. There
 * is no state and no set-up call, so lines can be asked for in any order. Sentences run on over
 * several rows and break at different places in each language, so a single row need not say the
 * same thing in all three; what keeps the columns in step is that blank rows, and so the
 * paragraphs between them, fall at the same indices.
 */
#include "core/lang/texts.h"

namespace orv {

namespace {

// The separator and the three stars are the same in every language.
constexpr const char16_t* kRule = u"------------------------------------------------------------";
// The indent is made of literal spaces inside the text, so it counts towards the 65 characters
// allowed for a memo line, and moving the stars means editing those spaces. Row 74 puts this one
// pointer into all three columns, as row 23 does with kRule, so a change here shows in every
// built-in language at once.
constexpr const char16_t* kStars = u"                                   *       *        *";

// The about memo, slots 0 (Italian), 1 (French) and 2 (English), one memo line
// per row, at most 65 Windows-1252 characters each. Row 82 is never shown.
constexpr const char16_t* kBuiltInAbout[kAboutRows][3] = {
    {u"", u"", u""}, // 0
    {u"ORVANTA - grafici spazio-tempo della relatività ristretta",
     u"ORVANTA - diagrammes espace-temps de la relativité restreinte",
     u"ORVANTA - space-time diagrams of special relativity"}, // 1
    {u"Un programma didattico per studenti di fisica",
     u"Un logiciel pédagogique pour les élèves et étudiants en physique",
     u"A teaching program for students of physics"}, // 2
    {u"", u"", u""}, // 3
    {u"Vi consigliamo di leggere queste note prima di cominciare.",
     u"Prenez le temps de lire ces notes avant de commencer.",
     u"Please read these notes before you start."}, // 4
    {u"", u"", u""}, // 5
    {u"Orvanta disegna i grafici spazio-tempo della relatività",
     u"Orvanta trace les diagrammes espace-temps de la relativité",
     u"Orvanta draws the space-time diagrams of special relativity for"}, // 6
    {u"ristretta per chi affronta la teoria per la prima volta: il",
     u"restreinte pour ceux qui découvrent la théorie : le référentiel",
     u"students meeting the theory for the first time: the frame K at"}, // 7
    {u"riferimento K in quiete e K' in moto lungo x, da 0 a 99 % di c.",
     u"K au repos et K', en mouvement le long de x, de 0 à 99 % de c.",
     u"rest and the frame K', moving along x at 0 to 99 % of c."}, // 8
    {u"", u"", u""}, // 9
    {u"Gli argomenti sono undici. Si comincia con il grafico per le",
     u"Onze thèmes sont proposés : d'abord le diagramme de Galilée,",
     u"There are eleven topics. The first three compare the old and"}, // 10
    {u"trasformazioni galileiane, i postulati e il grafico di Brehme.",
     u"les postulats de la relativité et le diagramme de Brehme.",
     u"new kinematics: Galilean diagram, postulates, Brehme diagram."}, // 11
    {u"", u"", u""}, // 12
    {u"Seguono i grafici spazio-tempo di K e K', la simultaneità degli",
     u"Puis les diagrammes espace-temps de K et K', la relativité de la",
     u"Then come the space-time diagrams of K and K', relativity of"}, // 13
    {u"eventi e la dilatazione del tempo vista da K e da K'.",
     u"simultanéité et la dilatation du temps vue de K et de K'.",
     u"simultaneity, and time dilation seen from K and from K'."}, // 14
    {u"", u"", u""}, // 15
    {u"Due argomenti trattano la contrazione delle lunghezze, gli ultimi",
     u"Deux thèmes montrent la contraction des longueurs ; les deux",
     u"Two topics show length contraction, and the last two build the"}, // 16
    {u"due la trasformazione di Lorentz per la posizione e il tempo.",
     u"derniers, la transformation de Lorentz (position et temps).",
     u"Lorentz transformation for positions and for time."}, // 17
    {u"", u"", u""}, // 18
    {u"Accanto al grafico un pannello riporta le coordinate degli",
     u"À côté du diagramme, un panneau donne les coordonnées des",
     u"Beside the diagram, a panel gives the coordinates of the events"}, // 19
    {u"eventi e le relazioni tra di esse, per esempio quale tempo",
     u"événements et leurs relations, par exemple quel temps propre est",
     u"and the relations between them, for example which proper time"}, // 20
    {u"proprio è maggiore; con Lorentz compare anche la derivazione.",
     u"le plus long ; les thèmes de Lorentz montrent aussi les formules.",
     u"is longer; the Lorentz topics also show how the formulas arise."}, // 21
    {u"", u"", u""}, // 22
    {kRule, kRule, kRule}, // 23
    {u"", u"", u""}, // 24
    {u"COME SI USA", u"MODE D'EMPLOI", u"HOW TO USE IT"}, // 25
    {u"Scegliete un argomento dall'elenco sulla barra degli strumenti:",
     u"Choisissez un thème dans la liste de la barre d'outils : le",
     u"Choose a topic from the drop-down list on the tool bar: the"}, // 26
    {u"il grafico viene disegnato subito per la velocità attuale di K'.",
     u"diagramme est tracé aussitôt pour la vitesse actuelle de K'.",
     u"diagram is drawn at once for the current speed of K'."}, // 27
    {u"", u"", u""}, // 28
    {u"Cambiate la velocità di K' con le frecce accanto alla casella,",
     u"Changez la vitesse de K' avec les flèches à côté de la case, d'un",
     u"Change the speed of K' with the arrows beside the speed box, one"}, // 29
    {u"un punto percentuale di c per clic, oppure scrivete un numero",
     u"pour cent de c par clic, ou tapez un nombre entier de 0 à 99.",
     u"percent of c per click, or type a whole number from 0 to 99."}, // 30
    {u"intero da 0 a 99. Il grafico viene ridisegnato a ogni modifica.",
     u"Le diagramme est retracé à chaque changement.",
     u"The diagram is redrawn at every change."}, // 31
    {u"", u"", u""}, // 32
    {u"Il pulsante dell'aiuto apre la guida nella lingua scelta; quello",
     u"Le bouton d'aide ouvre l'aide dans la langue choisie ; le bouton",
     u"The help button opens the help file in the current language;"}, // 33
    {u"delle informazioni mostra questa finestra. Lasciando il mouse su",
     u"« À propos » affiche cette fenêtre. Une bulle d'aide apparaît",
     u"the about button shows this window. A hint appears when the"}, // 34
    {u"un pulsante compare un suggerimento.",
     u"quand la souris s'arrête sur un bouton.",
     u"mouse rests on a button."}, // 35
    {u"", u"", u""}, // 36
    {u"L'argomento dei postulati è un'animazione: un fronte di luce si",
     u"Le thème des postulats est une animation : un front de lumière",
     u"The postulates topic is an animation: a light front spreads"}, // 37
    {u"allarga da O come un cerchio, mentre l'origine O' di K' si",
     u"s'étend depuis O en cercle, tandis que l'origine O' de K' s'en va",
     u"from O as a circle while the origin O' of K' moves along x."}, // 38
    {u"sposta lungo x. Il pulsante di pausa ferma l'animazione e la",
     u"le long de x. Le bouton de pause l'arrête puis la relance ;",
     u"The pause button stops the animation and lets it go on again;"}, // 39
    {u"fa ripartire; scegliendo di nuovo l'argomento, essa ricomincia.",
     u"en choisissant à nouveau le thème, elle reprend depuis le début.",
     u"choosing the topic once more starts it from the beginning."}, // 40
    {u"", u"", u""}, // 41
    {u"LE LINGUE", u"LES LANGUES", u"LANGUAGES"}, // 42
    {u"Orvanta parla italiano, francese e inglese: si sceglie la lingua",
     u"Orvanta parle italien, français et anglais, au choix dans la",
     u"Orvanta speaks Italian, French and English, chosen in the"}, // 43
    {u"nell'elenco delle lingue. Una quarta lingua si carica da un file",
     u"liste des langues. Une quatrième langue se charge depuis un",
     u"language list. A fourth language can be read from a language"}, // 44
    {u"con il pulsante L; all'avvio vale la lingua del sistema.",
     u"fichier avec le bouton L. Au démarrage, Orvanta suit le système.",
     u"file with the L button. At start-up Orvanta follows the system."}, // 45
    {u"", u"", u""}, // 46
    {u"TRADUCETE ORVANTA NELLA VOSTRA LINGUA",
     u"TRADUISEZ ORVANTA DANS VOTRE LANGUE",
     u"TRANSLATE ORVANTA INTO YOUR LANGUAGE"}, // 47
    {u"Ogni traduzione è benvenuta. Copiate uno dei file di lingua",
     u"Toute traduction est la bienvenue. Copiez l'un des fichiers de",
     u"Translations are welcome. Copy one of the language files that"}, // 48
    {u"forniti, per esempio ovdeutsch.lng, e dategli un nuovo nome.",
     u"langue fournis, par exemple ovdeutsch.lng, et renommez-le.",
     u"come with the program, for example ovdeutsch.lng, and rename it."}, // 49
    {u"", u"", u""}, // 50
    {u"Traducete ogni riga dopo il suo prefisso (i primi 3 o 4",
     u"Traduisez chaque ligne après son préfixe (ses 3 ou 4 premiers",
     u"Translate each line after its prefix (its first 3 or 4"}, // 51
    {u"caratteri) e lasciate i prefissi come sono.",
     u"caractères) et laissez les préfixes tels quels.",
     u"characters) and leave the prefixes as they are."}, // 52
    {u"", u"", u""}, // 53
    {u"Il file deve avere 126 righe esatte, in codifica Windows-1252.",
     u"Le fichier doit garder exactement 126 lignes, en Windows-1252.",
     u"The file must keep exactly 126 lines in the Windows-1252 code"}, // 54
    {u"Contando da 1, come fa un editor di testo, la riga 83 è di",
     u"En comptant à partir de 1, comme un éditeur de texte, la ligne",
     u"page. Counting from 1, as a text editor does, line 83 is a"}, // 55
    {u"controllo: lasciatela com'è, altrimenti il file viene rifiutato.",
     u"83 est une ligne repère : ne la modifiez pas, sinon le fichier",
     u"marker line: leave it as it is, or the file will be refused."}, // 56
    {u"Testi dell'interfaccia (righe da 84 a 122): al più 59 caratteri.",
     u"est refusé. Interface (lignes 84 à 122) : 59 caractères au plus.",
     u"Interface texts (lines 84 to 122) are cut after 59 characters."}, // 57
    {u"", u"", u""}, // 58
    {u"Se volete, disegnate una bandiera di 16 x 16 pixel e salvatela",
     u"Si vous le souhaitez, dessinez un drapeau de 16 x 16 pixels et",
     u"If you like, draw a flag of 16 x 16 pixels and save it beside"}, // 59
    {u"accanto al file di lingua, con lo stesso nome e l'estensione",
     u"enregistrez-le à côté du fichier de langue, sous le même nom,",
     u"the language file, with the same name and the extension .bmp"}, // 60
    {u".bmp (per esempio ovdeutsch.bmp).",
     u"avec l'extension .bmp (par exemple ovdeutsch.bmp).",
     u"(for example ovdeutsch.bmp)."}, // 61
    {u"", u"", u""}, // 62
    {u"Caricate il file con il pulsante L per controllarlo: la nuova",
     u"Chargez le fichier avec le bouton L pour le vérifier : la langue",
     u"Load the file with the L button to check it: the new language"}, // 63
    {u"lingua compare al quarto posto dell'elenco, con la sua bandiera.",
     u"apparaît en quatrième position de la liste, avec son drapeau.",
     u"appears as the fourth item of the language list, with its flag."}, // 64
    {u"", u"", u""}, // 65
    {u"Poi spedite entrambi i file per posta elettronica, con il",
     u"Envoyez ensuite les deux fichiers par courrier électronique, avec",
     u"Then send both files by e-mail with the e-mail link below:"}, // 66
    {u"collegamento e-mail qui sotto: la traduzione entrerà nella",
     u"le lien e-mail ci-dessous : votre traduction entrera dans la",
     u"your translation will go into the next release, and your"}, // 67
    {u"prossima versione e il vostro nome comparirà in questa finestra.",
     u"prochaine version et votre nom figurera dans cette fenêtre.",
     u"name will appear in this window."}, // 68
    {u"", u"", u""}, // 69
    {u"Grazie agli insegnanti e agli studenti che hanno già inviato",
     u"Merci aux enseignants et aux élèves qui ont déjà envoyé des",
     u"Many thanks to the teachers and students who have sent"}, // 70
    {u"correzioni, idee e traduzioni: grazie a loro Orvanta migliora",
     u"corrections, des idées et des traductions : grâce à eux, Orvanta",
     u"corrections, ideas and translations: they make Orvanta"}, // 71
    {u"per tutti.", u"s'améliore pour tout le monde.", u"better for everyone."}, // 72
    {u"", u"", u""}, // 73
    {kStars, kStars, kStars}, // 74
    {u"", u"", u""}, // 75
    {u"Orvanta è pensato per la lezione in classe e per lo studio a",
     u"Orvanta est conçu pour la classe comme pour le travail à la",
     u"Orvanta is meant for the classroom and for study at home."}, // 76
    {u"casa: l'insegnante può proiettarlo, poi gli studenti provano da",
     u"maison : le professeur peut le projeter, puis les élèves essaient",
     u"Teachers may show it with a projector and then let the students"}, // 77
    {u"soli altri argomenti e altre velocità.",
     u"eux-mêmes d'autres thèmes et d'autres vitesses.",
     u"try other topics and speeds on their own."}, // 78
    {u"", u"", u""}, // 79
    {u"Buon lavoro con la relatività!",
     u"Bonne découverte de la relativité !",
     u"Enjoy relativity!"}, // 80
    {u"Il collegamento e-mail e i siti web sono qui sotto.",
     u"Le lien e-mail et les sites web se trouvent juste en dessous.",
     u"The e-mail link and the web sites are just below."}, // 81
    {u"", u"", u""}, // 82
};

} // namespace

// Looks the line up directly by row and column, with no copy and no allocation. The result points
// to a zero-terminated literal that lives as long as the program, so the caller must not free it
// and may keep it. An index out of range gives an empty text instead of a null pointer, which
// means a caller cannot tell it from a blank memo line such as row 3. That no result is null also
// depends on the table being full: its row count comes from kAboutRows, so a row too many does not
// compile, but a row too few compiles and leaves null pointers at the end. Rows 0 to 82 make 83.
// Some rows also state rules that langfile.cpp applies, for example the 59 characters of row 57,
// which are kUiTextCapacity there; when such a rule changes, all three columns need the new
// wording.
const char16_t* BuiltInAboutLine(int row, int slot)
{
    // Both indices are signed, so negative values have to be turned away as well as large ones,
    // and this must come before the table is touched, because reading outside an array is
    // undefined behaviour. The last valid row is kAboutRows - 1, while the last valid slot is the
    // literal 2, tied to the 3 columns of kBuiltInAbout: adding a column means raising it here
    // too, or the new language would come out blank. For example, row 42 with slot 3 gives the
    // empty text although the row exists.
    if (row < 0 || row >= kAboutRows || slot < 0 || slot > 2)
        return u"";
    // Row first, then language: row 42 with slot 1 gives "LES LANGUES", and with slot 2
    // "LANGUAGES". Row 82 is inside the range and is answered like any other row, with its empty
    // text; leaving it out of the display is up to the caller.
    return kBuiltInAbout[row][slot];
}

} // namespace orv
