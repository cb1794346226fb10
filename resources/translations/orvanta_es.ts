<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>HelpViewer</name>
    <message>
        <source>There is no help file for this language.</source>
        <translation>No hay ningún archivo de ayuda para este idioma.</translation>
    </message>
    <message>
        <source>The help file %1 was not found.</source>
        <translation>No se ha encontrado el archivo de ayuda %1.</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
</context>
<context>
    <name>Picture</name>
    <message>
        <source>Screen colours (black background)</source>
        <translation>Paleta pantalla (fondo negro)</translation>
    </message>
    <message>
        <source>Print colours (white background)</source>
        <translation>Paleta impresión (fondo blanco)</translation>
    </message>
    <message>
        <source>Relations and formulas beside the diagram</source>
        <translation>Relaciones y fórmulas junto al diagrama</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Guardar imagen</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>Imagen PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>Dibujo SVG (*.svg)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Documento PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Scale (PNG):</source>
        <translation>Escala (PNG):</translation>
    </message>
    <message>
        <source>Colours:</source>
        <translation>Colores:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Imagen</translation>
    </message>
</context>
<context>
    <name>Tprincipale</name>
    <message>
        <source>Copy picture</source>
        <translation>Copiar imagen</translation>
    </message>
    <message>
        <source>Save picture as...</source>
        <translation>Guardar imagen como...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimir...</translation>
    </message>
    <message>
        <source>Copy with print colours</source>
        <translation>Copiar con la paleta de impresión</translation>
    </message>
    <message>
        <source>Exact angle (sin α = β)</source>
        <translation>Ángulo exacto (sin α = β)</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Actual size</source>
        <translation>Tamaño real</translation>
    </message>
    <message>
        <source>Replay animation</source>
        <translation>Repetir animación</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>The topic of the diagram. Page Up and Page Down choose the previous or the next topic.</source>
        <translation>El tema del diagrama. Re Pág y Av Pág eligen el tema anterior o el siguiente.</translation>
    </message>
    <message>
        <source>Page Up, Page Down</source>
        <translation>Re Pág, Av Pág</translation>
    </message>
    <message>
        <source>Speed of K&apos; in percent of c</source>
        <translation>Velocidad de K&apos; en porcentaje de c</translation>
    </message>
    <message>
        <source>From 0 to 99. Up and Down change it by 1, with Shift by 10; Home and End set 0 and 99.</source>
        <translation>De 0 a 99. Flecha arriba y flecha abajo la cambian en 1, con Mayús en 10; Inicio y Fin la ponen en 0 y en 99.</translation>
    </message>
    <message>
        <source>Speed arrows</source>
        <translation>Flechas de la velocidad</translation>
    </message>
    <message>
        <source>Raise or lower the speed by 1 %.</source>
        <translation>Suben o bajan la velocidad un 1 %.</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Más rápido</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Más lento</translation>
    </message>
    <message>
        <source>The language of every text of the program.</source>
        <translation>El idioma de todos los textos del programa.</translation>
    </message>
    <message>
        <source>Flag of the language</source>
        <translation>Bandera del idioma</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Pauses or resumes the animation of the postulates (Space).</source>
        <translation>Pausa o reanuda la animación de los postulados (barra espaciadora).</translation>
    </message>
    <message>
        <source>Load a language file</source>
        <translation>Cargar un archivo de idioma</translation>
    </message>
    <message>
        <source>Loads a further language from a language file (Ctrl+L).</source>
        <translation>Carga otro idioma desde un archivo de idioma (Ctrl+L).</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Opens the help in the current language (F1).</source>
        <translation>Abre la ayuda en el idioma actual (F1).</translation>
    </message>
    <message>
        <source>About Orvanta</source>
        <translation>Acerca de Orvanta</translation>
    </message>
    <message>
        <source>Credits, links and how to send a translation.</source>
        <translation>Créditos, enlaces y cómo enviar una traducción.</translation>
    </message>
    <message>
        <source>Relations between the coordinates</source>
        <translation>Relaciones entre las coordenadas</translation>
    </message>
    <message>
        <source>Formulas of the Lorentz transformation for time</source>
        <translation>Fórmulas de la transformación de Lorentz para el tiempo</translation>
    </message>
    <message>
        <source>Formulas of the Lorentz transformation for positions</source>
        <translation>Fórmulas de la transformación de Lorentz para la posición</translation>
    </message>
    <message>
        <source>Speed as beta and gamma</source>
        <translation>Velocidad expresada como beta y gamma</translation>
    </message>
    <message>
        <source>Space-time diagram</source>
        <translation>Diagrama espacio-tiempo</translation>
    </message>
    <message>
        <source>exact angle: sin α = β</source>
        <translation>ángulo exacto: sin α = β</translation>
    </message>
    <message>
        <source>tilt: tan α = β</source>
        <translation>dibujo normal: tan α = β</translation>
    </message>
    <message>
        <source>%1 at %2 % of c: β = %3, γ = %4, %5.</source>
        <translation>%1 al %2 % de c: β = %3, γ = %4, %5.</translation>
    </message>
    <message>
        <source>Relations: %1.</source>
        <translation>Relaciones: %1.</translation>
    </message>
    <message>
        <source>The picture could not be saved to %1:
%2</source>
        <translation>No se ha podido guardar la imagen en %1:
%2</translation>
    </message>
    <message>
        <source>Up, Down, Shift+Up, Shift+Down, Home, End</source>
        <translation>flecha arriba, flecha abajo, Mayús+flecha arriba, Mayús+flecha abajo, Inicio, Fin</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>barra espaciadora</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
</context>
</TS>
