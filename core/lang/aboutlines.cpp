#include "core/lang/texts.h"

namespace orv {

namespace {

// The separator and the three stars are the same in every language.
constexpr const char* kRule = "------------------------------------------------------------";
constexpr const char* kStars = "                                   *       *        *";

// The about memo, slots 0 (Italian), 1 (French) and 2 (English), one memo line
// per row, at most 65 Windows-1252 characters each. Row 82 is never shown.
constexpr const char* kBuiltInAbout[kAboutRows][3] = {
    {"", "", ""}, // 0
    {"ORVANTA - grafici spazio-tempo della relatività ristretta",
     "ORVANTA - diagrammes espace-temps de la relativité restreinte",
     "ORVANTA - space-time diagrams of special relativity"}, // 1
    {"Un programma didattico per studenti di fisica",
     "Un logiciel pédagogique pour les élèves et étudiants en physique",
     "A teaching program for students of physics"}, // 2
    {"", "", ""}, // 3
    {"Vi consigliamo di leggere queste note prima di cominciare.",
     "Prenez le temps de lire ces notes avant de commencer.",
     "Please read these notes before you start."}, // 4
    {"", "", ""}, // 5
    {"Orvanta disegna i grafici spazio-tempo della relatività",
     "Orvanta trace les diagrammes espace-temps de la relativité",
     "Orvanta draws the space-time diagrams of special relativity for"}, // 6
    {"ristretta per chi affronta la teoria per la prima volta: il",
     "restreinte pour ceux qui découvrent la théorie : le référentiel",
     "students meeting the theory for the first time: the frame K at"}, // 7
    {"riferimento K in quiete e K' in moto lungo x, da 0 a 99 % di c.",
     "K au repos et K', en mouvement le long de x, de 0 à 99 % de c.",
     "rest and the frame K', moving along x at 0 to 99 % of c."}, // 8
    {"", "", ""}, // 9
    {"Gli argomenti sono undici. Si comincia con il grafico per le",
     "Onze thèmes sont proposés : d'abord le diagramme de Galilée,",
     "There are eleven topics. The first three compare the old and"}, // 10
    {"trasformazioni galileiane, i postulati e il grafico di Brehme.",
     "les postulats de la relativité et le diagramme de Brehme.",
     "new kinematics: Galilean diagram, postulates, Brehme diagram."}, // 11
    {"", "", ""}, // 12
    {"Seguono i grafici spazio-tempo di K e K', la simultaneità degli",
     "Puis les diagrammes espace-temps de K et K', la relativité de la",
     "Then come the space-time diagrams of K and K', relativity of"}, // 13
    {"eventi e la dilatazione del tempo vista da K e da K'.",
     "simultanéité et la dilatation du temps vue de K et de K'.",
     "simultaneity, and time dilation seen from K and from K'."}, // 14
    {"", "", ""}, // 15
    {"Due argomenti trattano la contrazione delle lunghezze, gli ultimi",
     "Deux thèmes montrent la contraction des longueurs ; les deux",
     "Two topics show length contraction, and the last two build the"}, // 16
    {"due la trasformazione di Lorentz per la posizione e il tempo.",
     "derniers, la transformation de Lorentz (position et temps).",
     "Lorentz transformation for positions and for time."}, // 17
    {"", "", ""}, // 18
    {"Accanto al grafico un pannello riporta le coordinate degli",
     "À côté du diagramme, un panneau donne les coordonnées des",
     "Beside the diagram, a panel gives the coordinates of the events"}, // 19
    {"eventi e le relazioni tra di esse, per esempio quale tempo",
     "événements et leurs relations, par exemple quel temps propre est",
     "and the relations between them, for example which proper time"}, // 20
    {"proprio è maggiore; con Lorentz compare anche la derivazione.",
     "le plus long ; les thèmes de Lorentz montrent aussi les formules.",
     "is longer; the Lorentz topics also show how the formulas arise."}, // 21
    {"", "", ""}, // 22
    {kRule, kRule, kRule}, // 23
    {"", "", ""}, // 24
    {"COME SI USA", "MODE D'EMPLOI", "HOW TO USE IT"}, // 25
    {"Scegliete un argomento dall'elenco sulla barra degli strumenti:",
     "Choisissez un thème dans la liste de la barre d'outils : le",
     "Choose a topic from the drop-down list on the tool bar: the"}, // 26
    {"il grafico viene disegnato subito per la velocità attuale di K'.",
     "diagramme est tracé aussitôt pour la vitesse actuelle de K'.",
     "diagram is drawn at once for the current speed of K'."}, // 27
    {"", "", ""}, // 28
    {"Cambiate la velocità di K' con le frecce accanto alla casella,",
     "Changez la vitesse de K' avec les flèches à côté de la case, d'un",
     "Change the speed of K' with the arrows beside the speed box, one"}, // 29
    {"un punto percentuale di c per clic, oppure scrivete un numero",
     "pour cent de c par clic, ou tapez un nombre entier de 0 à 99.",
     "percent of c per click, or type a whole number from 0 to 99."}, // 30
    {"intero da 0 a 99. Il grafico viene ridisegnato a ogni modifica.",
     "Le diagramme est retracé à chaque changement.",
     "The diagram is redrawn at every change."}, // 31
    {"", "", ""}, // 32
    {"Il pulsante dell'aiuto apre la guida nella lingua scelta; quello",
     "Le bouton d'aide ouvre l'aide dans la langue choisie ; le bouton",
     "The help button opens the help file in the current language;"}, // 33
    {"delle informazioni mostra questa finestra. Lasciando il mouse su",
     "« À propos » affiche cette fenêtre. Une bulle d'aide apparaît",
     "the about button shows this window. A hint appears when the"}, // 34
    {"un pulsante compare un suggerimento.",
     "quand la souris s'arrête sur un bouton.",
     "mouse rests on a button."}, // 35
    {"", "", ""}, // 36
    {"L'argomento dei postulati è un'animazione: un fronte di luce si",
     "Le thème des postulats est une animation : un front de lumière",
     "The postulates topic is an animation: a light front spreads"}, // 37
    {"allarga da O come un cerchio, mentre l'origine O' di K' si",
     "s'étend depuis O en cercle, tandis que l'origine O' de K' s'en va",
     "from O as a circle while the origin O' of K' moves along x."}, // 38
    {"sposta lungo x. Il pulsante di pausa ferma l'animazione e la",
     "le long de x. Le bouton de pause l'arrête puis la relance ;",
     "The pause button stops the animation and lets it go on again;"}, // 39
    {"fa ripartire; scegliendo di nuovo l'argomento, essa ricomincia.",
     "en choisissant à nouveau le thème, elle reprend depuis le début.",
     "choosing the topic once more starts it from the beginning."}, // 40
    {"", "", ""}, // 41
    {"LE LINGUE", "LES LANGUES", "LANGUAGES"}, // 42
    {"Orvanta parla italiano, francese e inglese: si sceglie la lingua",
     "Orvanta parle italien, français et anglais, au choix dans la",
     "Orvanta speaks Italian, French and English, chosen in the"}, // 43
    {"nell'elenco delle lingue. Una quarta lingua si carica da un file",
     "liste des langues. Une quatrième langue se charge depuis un",
     "language list. A fourth language can be read from a language"}, // 44
    {"con il pulsante L; all'avvio vale la lingua del sistema.",
     "fichier avec le bouton L. Au démarrage, Orvanta suit le système.",
     "file with the L button. At start-up Orvanta follows the system."}, // 45
    {"", "", ""}, // 46
    {"TRADUCETE ORVANTA NELLA VOSTRA LINGUA",
     "TRADUISEZ ORVANTA DANS VOTRE LANGUE",
     "TRANSLATE ORVANTA INTO YOUR LANGUAGE"}, // 47
    {"Ogni traduzione è benvenuta. Copiate uno dei file di lingua",
     "Toute traduction est la bienvenue. Copiez l'un des fichiers de",
     "Translations are welcome. Copy one of the language files that"}, // 48
    {"forniti, per esempio ovdeutsch.lng, e dategli un nuovo nome.",
     "langue fournis, par exemple ovdeutsch.lng, et renommez-le.",
     "come with the program, for example ovdeutsch.lng, and rename it."}, // 49
    {"", "", ""}, // 50
    {"Traducete ogni riga dopo il suo prefisso (i primi 3 o 4",
     "Traduisez chaque ligne après son préfixe (ses 3 ou 4 premiers",
     "Translate each line after its prefix (its first 3 or 4"}, // 51
    {"caratteri) e lasciate i prefissi come sono.",
     "caractères) et laissez les préfixes tels quels.",
     "characters) and leave the prefixes as they are."}, // 52
    {"", "", ""}, // 53
    {"Il file deve avere 126 righe esatte, in codifica Windows-1252.",
     "Le fichier doit garder exactement 126 lignes, en Windows-1252.",
     "The file must keep exactly 126 lines in the Windows-1252 code"}, // 54
    {"Contando da 1, come fa un editor di testo, la riga 83 è di",
     "En comptant à partir de 1, comme un éditeur de texte, la ligne",
     "page. Counting from 1, as a text editor does, line 83 is a"}, // 55
    {"controllo: lasciatela com'è, altrimenti il file viene rifiutato.",
     "83 est une ligne repère : ne la modifiez pas, sinon le fichier",
     "marker line: leave it as it is, or the file will be refused."}, // 56
    {"Testi dell'interfaccia (righe da 84 a 122): al più 59 caratteri.",
     "est refusé. Interface (lignes 84 à 122) : 59 caractères au plus.",
     "Interface texts (lines 84 to 122) are cut after 59 characters."}, // 57
    {"", "", ""}, // 58
    {"Se volete, disegnate una bandiera di 16 x 16 pixel e salvatela",
     "Si vous le souhaitez, dessinez un drapeau de 16 x 16 pixels et",
     "If you like, draw a flag of 16 x 16 pixels and save it beside"}, // 59
    {"accanto al file di lingua, con lo stesso nome e l'estensione",
     "enregistrez-le à côté du fichier de langue, sous le même nom,",
     "the language file, with the same name and the extension .bmp"}, // 60
    {".bmp (per esempio ovdeutsch.bmp).",
     "avec l'extension .bmp (par exemple ovdeutsch.bmp).",
     "(for example ovdeutsch.bmp)."}, // 61
    {"", "", ""}, // 62
    {"Caricate il file con il pulsante L per controllarlo: la nuova",
     "Chargez le fichier avec le bouton L pour le vérifier : la langue",
     "Load the file with the L button to check it: the new language"}, // 63
    {"lingua compare al quarto posto dell'elenco, con la sua bandiera.",
     "apparaît en quatrième position de la liste, avec son drapeau.",
     "appears as the fourth item of the language list, with its flag."}, // 64
    {"", "", ""}, // 65
    {"Poi spedite entrambi i file per posta elettronica, con il",
     "Envoyez ensuite les deux fichiers par courrier électronique, avec",
     "Then send both files by e-mail with the e-mail link below:"}, // 66
    {"collegamento e-mail qui sotto: la traduzione entrerà nella",
     "le lien e-mail ci-dessous : votre traduction entrera dans la",
     "your translation will go into the next release, and your"}, // 67
    {"prossima versione e il vostro nome comparirà in questa finestra.",
     "prochaine version et votre nom figurera dans cette fenêtre.",
     "name will appear in this window."}, // 68
    {"", "", ""}, // 69
    {"Grazie agli insegnanti e agli studenti che hanno già inviato",
     "Merci aux enseignants et aux élèves qui ont déjà envoyé des",
     "Many thanks to the teachers and students who have sent"}, // 70
    {"correzioni, idee e traduzioni: grazie a loro Orvanta migliora",
     "corrections, des idées et des traductions : grâce à eux, Orvanta",
     "corrections, ideas and translations: they make Orvanta"}, // 71
    {"per tutti.", "s'améliore pour tout le monde.", "better for everyone."}, // 72
    {"", "", ""}, // 73
    {kStars, kStars, kStars}, // 74
    {"", "", ""}, // 75
    {"Orvanta è pensato per la lezione in classe e per lo studio a",
     "Orvanta est conçu pour la classe comme pour le travail à la",
     "Orvanta is meant for the classroom and for study at home."}, // 76
    {"casa: l'insegnante può proiettarlo, poi gli studenti provano da",
     "maison : le professeur peut le projeter, puis les élèves essaient",
     "Teachers may show it with a projector and then let the students"}, // 77
    {"soli altri argomenti e altre velocità.",
     "eux-mêmes d'autres thèmes et d'autres vitesses.",
     "try other topics and speeds on their own."}, // 78
    {"", "", ""}, // 79
    {"Buon lavoro con la relatività!",
     "Bonne découverte de la relativité !",
     "Enjoy relativity!"}, // 80
    {"Il collegamento e-mail e i siti web sono qui sotto.",
     "Le lien e-mail et les sites web se trouvent juste en dessous.",
     "The e-mail link and the web sites are just below."}, // 81
    {"", "", ""}, // 82
};

} // namespace

const char* BuiltInAboutLine(int row, int slot)
{
    if (row < 0 || row >= kAboutRows || slot < 0 || slot > 2)
        return "";
    return kBuiltInAbout[row][slot];
}

} // namespace orv
