<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>HelpViewer</name>
    <message>
        <source>There is no help file for this language.</source>
        <translation>Für diese Sprache gibt es keine Hilfedatei.</translation>
    </message>
    <message>
        <source>The help file %1 was not found.</source>
        <translation>Die Hilfedatei %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Anfang</translation>
    </message>
</context>
<context>
    <name>Picture</name>
    <message>
        <source>Screen colours (black background)</source>
        <translation>Palette Bildschirm (schwarzer Hintergrund)</translation>
    </message>
    <message>
        <source>Print colours (white background)</source>
        <translation>Palette Druck (weißer Hintergrund)</translation>
    </message>
    <message>
        <source>Relations and formulas beside the diagram</source>
        <translation>Beziehungen und Formeln neben dem Diagramm</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>SVG-Zeichnung (*.svg)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>Scale (PNG):</source>
        <translation>Maßstab (PNG):</translation>
    </message>
    <message>
        <source>Colours:</source>
        <translation>Farben:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
</context>
<context>
    <name>Tprincipale</name>
    <message>
        <source>Copy picture</source>
        <translation>Bild kopieren</translation>
    </message>
    <message>
        <source>Save picture as...</source>
        <translation>Bild speichern unter...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Copy with print colours</source>
        <translation>Mit Druckpalette kopieren</translation>
    </message>
    <message>
        <source>Exact angle (sin α = β)</source>
        <translation>Exakter Winkel (sin α = β)</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Actual size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Replay animation</source>
        <translation>Animation wiederholen</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>The topic of the diagram. Page Up and Page Down choose the previous or the next topic.</source>
        <translation>Das Thema des Diagramms. Bild↑ und Bild↓ wählen das vorige oder das nächste Thema.</translation>
    </message>
    <message>
        <source>Page Up, Page Down</source>
        <translation>Bild↑, Bild↓</translation>
    </message>
    <message>
        <source>Speed of K&apos; in percent of c</source>
        <translation>Geschwindigkeit von K&apos; in Prozent von c</translation>
    </message>
    <message>
        <source>From 0 to 99. Up and Down change it by 1, with Shift by 10; Home and End set 0 and 99.</source>
        <translation>Von 0 bis 99. Pfeil nach oben und Pfeil nach unten ändern sie um 1, mit Umschalt um 10; Pos1 und Ende setzen sie auf 0 und 99.</translation>
    </message>
    <message>
        <source>Speed arrows</source>
        <translation>Geschwindigkeitspfeile</translation>
    </message>
    <message>
        <source>Raise or lower the speed by 1 %.</source>
        <translation>Erhöhen oder senken die Geschwindigkeit um 1 %.</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Schneller</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Langsamer</translation>
    </message>
    <message>
        <source>The language of every text of the program.</source>
        <translation>Die Sprache aller Texte des Programms.</translation>
    </message>
    <message>
        <source>Flag of the language</source>
        <translation>Flagge der Sprache</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Pauses or resumes the animation of the postulates (Space).</source>
        <translation>Hält die Animation der Postulate an oder setzt sie fort (Leertaste).</translation>
    </message>
    <message>
        <source>Load a language file</source>
        <translation>Sprachdatei laden</translation>
    </message>
    <message>
        <source>Loads a further language from a language file (Ctrl+L).</source>
        <translation>Lädt eine weitere Sprache aus einer Sprachdatei (Strg+L).</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Opens the help in the current language (F1).</source>
        <translation>Öffnet die Hilfe in der aktuellen Sprache (F1).</translation>
    </message>
    <message>
        <source>About Orvanta</source>
        <translation>Über Orvanta</translation>
    </message>
    <message>
        <source>Credits, links and how to send a translation.</source>
        <translation>Danksagungen, Links und wie man eine Übersetzung schickt.</translation>
    </message>
    <message>
        <source>Relations between the coordinates</source>
        <translation>Beziehungen zwischen den Koordinaten</translation>
    </message>
    <message>
        <source>Formulas of the Lorentz transformation for time</source>
        <translation>Formeln der Lorentz-Transformation für die Zeit</translation>
    </message>
    <message>
        <source>Formulas of the Lorentz transformation for positions</source>
        <translation>Formeln der Lorentz-Transformation für den Ort</translation>
    </message>
    <message>
        <source>Speed as beta and gamma</source>
        <translation>Geschwindigkeit als Beta und Gamma</translation>
    </message>
    <message>
        <source>Space-time diagram</source>
        <translation>Raum-Zeit-Diagramm</translation>
    </message>
    <message>
        <source>exact angle: sin α = β</source>
        <translation>exakter Winkel: sin α = β</translation>
    </message>
    <message>
        <source>tilt: tan α = β</source>
        <translation>Standardzeichnung: tan α = β</translation>
    </message>
    <message>
        <source>%1 at %2 % of c: β = %3, γ = %4, %5.</source>
        <translation>%1 bei %2 % von c: β = %3, γ = %4, %5.</translation>
    </message>
    <message>
        <source>Relations: %1.</source>
        <translation>Beziehungen: %1.</translation>
    </message>
    <message>
        <source>The picture could not be saved to %1:
%2</source>
        <translation>Das Bild konnte nicht unter %1 gespeichert werden:
%2</translation>
    </message>
    <message>
        <source>Up, Down, Shift+Up, Shift+Down, Home, End</source>
        <translation>Pfeil nach oben, Pfeil nach unten, Umschalt+Pfeil nach oben, Umschalt+Pfeil nach unten, Pos1, Ende</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Strg+L</translation>
    </message>
</context>
</TS>
