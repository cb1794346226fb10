<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>HelpViewer</name>
    <message>
        <source>There is no help file for this language.</source>
        <translation>Per questa lingua non esiste un file di guida.</translation>
    </message>
    <message>
        <source>The help file %1 was not found.</source>
        <translation>Il file di guida %1 non è stato trovato.</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inizio</translation>
    </message>
</context>
<context>
    <name>Picture</name>
    <message>
        <source>Screen colours (black background)</source>
        <translation>Tavolozza schermo (sfondo nero)</translation>
    </message>
    <message>
        <source>Print colours (white background)</source>
        <translation>Tavolozza stampa (sfondo bianco)</translation>
    </message>
    <message>
        <source>Relations and formulas beside the diagram</source>
        <translation>Relazioni e formule accanto al grafico</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Salva immagine</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>Immagine PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>Disegno SVG (*.svg)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Documento PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Scale (PNG):</source>
        <translation>Scala (PNG):</translation>
    </message>
    <message>
        <source>Colours:</source>
        <translation>Colori:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Immagine</translation>
    </message>
</context>
<context>
    <name>Tprincipale</name>
    <message>
        <source>Copy picture</source>
        <translation>Copia immagine</translation>
    </message>
    <message>
        <source>Save picture as...</source>
        <translation>Salva immagine con nome...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Stampa...</translation>
    </message>
    <message>
        <source>Copy with print colours</source>
        <translation>Copia con la tavolozza di stampa</translation>
    </message>
    <message>
        <source>Exact angle (sin α = β)</source>
        <translation>Angolo esatto (sin α = β)</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>Actual size</source>
        <translation>Dimensioni reali</translation>
    </message>
    <message>
        <source>Replay animation</source>
        <translation>Ripeti animazione</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Argomento</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>The topic of the diagram. Page Up and Page Down choose the previous or the next topic.</source>
        <translation>L&apos;argomento del grafico. PgSu e PgGiù scelgono l&apos;argomento precedente o quello successivo.</translation>
    </message>
    <message>
        <source>Page Up, Page Down</source>
        <translation>PgSu, PgGiù</translation>
    </message>
    <message>
        <source>Speed of K&apos; in percent of c</source>
        <translation>Velocità di K&apos; in percentuale di c</translation>
    </message>
    <message>
        <source>From 0 to 99. Up and Down change it by 1, with Shift by 10; Home and End set 0 and 99.</source>
        <translation>Da 0 a 99. Freccia su e freccia giù la cambiano di 1, con Maiusc di 10; Home e Fine la portano a 0 e a 99.</translation>
    </message>
    <message>
        <source>Speed arrows</source>
        <translation>Frecce della velocità</translation>
    </message>
    <message>
        <source>Raise or lower the speed by 1 %.</source>
        <translation>Aumentano o diminuiscono la velocità dell&apos;1 %.</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Più veloce</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Più lento</translation>
    </message>
    <message>
        <source>The language of every text of the program.</source>
        <translation>La lingua di tutti i testi del programma.</translation>
    </message>
    <message>
        <source>Flag of the language</source>
        <translation>Bandiera della lingua</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Pauses or resumes the animation of the postulates (Space).</source>
        <translation>Mette in pausa o riprende l&apos;animazione dei postulati (barra spaziatrice).</translation>
    </message>
    <message>
        <source>Load a language file</source>
        <translation>Carica un file di lingua</translation>
    </message>
    <message>
        <source>Loads a further language from a language file (Ctrl+L).</source>
        <translation>Carica un&apos;altra lingua da un file di lingua (Ctrl+L).</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>Opens the help in the current language (F1).</source>
        <translation>Apre la guida nella lingua corrente (F1).</translation>
    </message>
    <message>
        <source>About Orvanta</source>
        <translation>Informazioni su Orvanta</translation>
    </message>
    <message>
        <source>Credits, links and how to send a translation.</source>
        <translation>Riconoscimenti, collegamenti e come inviare una traduzione.</translation>
    </message>
    <message>
        <source>Relations between the coordinates</source>
        <translation>Relazioni fra le coordinate</translation>
    </message>
    <message>
        <source>Formulas of the Lorentz transformation for time</source>
        <translation>Formule della trasformazione di Lorentz per il tempo</translation>
    </message>
    <message>
        <source>Formulas of the Lorentz transformation for positions</source>
        <translation>Formule della trasformazione di Lorentz per la posizione</translation>
    </message>
    <message>
        <source>Speed as beta and gamma</source>
        <translation>Velocità espressa con beta e gamma</translation>
    </message>
    <message>
        <source>Space-time diagram</source>
        <translation>Grafico spazio-tempo</translation>
    </message>
    <message>
        <source>exact angle: sin α = β</source>
        <translation>angolo esatto: sin α = β</translation>
    </message>
    <message>
        <source>tilt: tan α = β</source>
        <translation>disegno normale: tan α = β</translation>
    </message>
    <message>
        <source>%1 at %2 % of c: β = %3, γ = %4, %5.</source>
        <translation>%1 al %2 % di c: β = %3, γ = %4, %5.</translation>
    </message>
    <message>
        <source>Relations: %1.</source>
        <translation>Relazioni: %1.</translation>
    </message>
    <message>
        <source>The picture could not be saved to %1:
%2</source>
        <translation>Non è stato possibile salvare l&apos;immagine in %1:
%2</translation>
    </message>
    <message>
        <source>Up, Down, Shift+Up, Shift+Down, Home, End</source>
        <translation>freccia su, freccia giù, Maiusc+freccia su, Maiusc+freccia giù, Home, Fine</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>barra spaziatrice</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
</context>
</TS>
