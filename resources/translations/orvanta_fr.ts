<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>HelpViewer</name>
    <message>
        <source>There is no help file for this language.</source>
        <translation>Il n&apos;y a pas de fichier d&apos;aide pour cette langue.</translation>
    </message>
    <message>
        <source>The help file %1 was not found.</source>
        <translation>Le fichier d&apos;aide %1 est introuvable.</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Début</translation>
    </message>
</context>
<context>
    <name>Picture</name>
    <message>
        <source>Screen colours (black background)</source>
        <translation>Palette écran (fond noir)</translation>
    </message>
    <message>
        <source>Print colours (white background)</source>
        <translation>Palette impression (fond blanc)</translation>
    </message>
    <message>
        <source>Relations and formulas beside the diagram</source>
        <translation>Relations et formules à côté du diagramme</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Enregistrer l&apos;image</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>Image PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>Dessin SVG (*.svg)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Document PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Scale (PNG):</source>
        <translation>Échelle (PNG) :</translation>
    </message>
    <message>
        <source>Colours:</source>
        <translation>Couleurs :</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
</context>
<context>
    <name>Tprincipale</name>
    <message>
        <source>Copy picture</source>
        <translation>Copier l&apos;image</translation>
    </message>
    <message>
        <source>Save picture as...</source>
        <translation>Enregistrer l&apos;image sous...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimer...</translation>
    </message>
    <message>
        <source>Copy with print colours</source>
        <translation>Copier avec la palette impression</translation>
    </message>
    <message>
        <source>Exact angle (sin α = β)</source>
        <translation>Angle exact (sin α = β)</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Actual size</source>
        <translation>Taille réelle</translation>
    </message>
    <message>
        <source>Replay animation</source>
        <translation>Rejouer l&apos;animation</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Thème</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>The topic of the diagram. Page Up and Page Down choose the previous or the next topic.</source>
        <translation>Le thème du diagramme. Pg. préc. et Pg. suiv. choisissent le thème précédent ou le thème suivant.</translation>
    </message>
    <message>
        <source>Page Up, Page Down</source>
        <translation>Pg. préc., Pg. suiv.</translation>
    </message>
    <message>
        <source>Speed of K&apos; in percent of c</source>
        <translation>Vitesse de K&apos; en pourcentage de c</translation>
    </message>
    <message>
        <source>From 0 to 99. Up and Down change it by 1, with Shift by 10; Home and End set 0 and 99.</source>
        <translation>De 0 à 99. Flèche haut et flèche bas la changent de 1, avec Maj de 10 ; Origine et Fin la mettent à 0 et à 99.</translation>
    </message>
    <message>
        <source>Speed arrows</source>
        <translation>Flèches de la vitesse</translation>
    </message>
    <message>
        <source>Raise or lower the speed by 1 %.</source>
        <translation>Augmentent ou diminuent la vitesse de 1 %.</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Plus vite</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Moins vite</translation>
    </message>
    <message>
        <source>The language of every text of the program.</source>
        <translation>La langue de tous les textes du programme.</translation>
    </message>
    <message>
        <source>Flag of the language</source>
        <translation>Drapeau de la langue</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Pauses or resumes the animation of the postulates (Space).</source>
        <translation>Met en pause ou relance l&apos;animation des postulats (Espace).</translation>
    </message>
    <message>
        <source>Load a language file</source>
        <translation>Charger un fichier de langue</translation>
    </message>
    <message>
        <source>Loads a further language from a language file (Ctrl+L).</source>
        <translation>Charge une langue supplémentaire depuis un fichier de langue (Ctrl+L).</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Opens the help in the current language (F1).</source>
        <translation>Ouvre l&apos;aide dans la langue actuelle (F1).</translation>
    </message>
    <message>
        <source>About Orvanta</source>
        <translation>À propos d&apos;Orvanta</translation>
    </message>
    <message>
        <source>Credits, links and how to send a translation.</source>
        <translation>Remerciements, liens et comment envoyer une traduction.</translation>
    </message>
    <message>
        <source>Relations between the coordinates</source>
        <translation>Relations entre les coordonnées</translation>
    </message>
    <message>
        <source>Formulas of the Lorentz transformation for time</source>
        <translation>Formules de la transformation de Lorentz pour le temps</translation>
    </message>
    <message>
        <source>Formulas of the Lorentz transformation for positions</source>
        <translation>Formules de la transformation de Lorentz pour la position</translation>
    </message>
    <message>
        <source>Speed as beta and gamma</source>
        <translation>Vitesse exprimée par bêta et gamma</translation>
    </message>
    <message>
        <source>Space-time diagram</source>
        <translation>Diagramme espace-temps</translation>
    </message>
    <message>
        <source>exact angle: sin α = β</source>
        <translation>angle exact : sin α = β</translation>
    </message>
    <message>
        <source>tilt: tan α = β</source>
        <translation>dessin par défaut : tan α = β</translation>
    </message>
    <message>
        <source>%1 at %2 % of c: β = %3, γ = %4, %5.</source>
        <translation>%1 à %2 % de c : β = %3, γ = %4, %5.</translation>
    </message>
    <message>
        <source>Relations: %1.</source>
        <translation>Relations : %1.</translation>
    </message>
    <message>
        <source>The picture could not be saved to %1:
%2</source>
        <translation>L&apos;image n&apos;a pas pu être enregistrée dans %1 :
%2</translation>
    </message>
    <message>
        <source>Up, Down, Shift+Up, Shift+Down, Home, End</source>
        <translation>flèche haut, flèche bas, Maj+flèche haut, Maj+flèche bas, Origine, Fin</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
</context>
</TS>
