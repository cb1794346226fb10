<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>HelpViewer</name>
    <message>
        <source>There is no help file for this language.</source>
        <translation>Não há arquivo de ajuda para este idioma.</translation>
    </message>
    <message>
        <source>The help file %1 was not found.</source>
        <translation>O arquivo de ajuda %1 não foi encontrado.</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Avançar</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Início</translation>
    </message>
</context>
<context>
    <name>Picture</name>
    <message>
        <source>Screen colours (black background)</source>
        <translation>Paleta tela (fundo preto)</translation>
    </message>
    <message>
        <source>Print colours (white background)</source>
        <translation>Paleta impressão (fundo branco)</translation>
    </message>
    <message>
        <source>Relations and formulas beside the diagram</source>
        <translation>Relações e fórmulas ao lado do diagrama</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Salvar imagem</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>Imagem PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>Desenho SVG (*.svg)</translation>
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
        <translation>Cores:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Imagem</translation>
    </message>
</context>
<context>
    <name>Tprincipale</name>
    <message>
        <source>Copy picture</source>
        <translation>Copiar imagem</translation>
    </message>
    <message>
        <source>Save picture as...</source>
        <translation>Salvar imagem como...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimir...</translation>
    </message>
    <message>
        <source>Copy with print colours</source>
        <translation>Copiar com a paleta de impressão</translation>
    </message>
    <message>
        <source>Exact angle (sin α = β)</source>
        <translation>Ângulo exato (sin α = β)</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Tela cheia</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Reduzir</translation>
    </message>
    <message>
        <source>Actual size</source>
        <translation>Tamanho real</translation>
    </message>
    <message>
        <source>Replay animation</source>
        <translation>Repetir animação</translation>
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
        <translation>O tema do diagrama. Page Up e Page Down escolhem o tema anterior ou o seguinte.</translation>
    </message>
    <message>
        <source>Page Up, Page Down</source>
        <translation>Page Up, Page Down</translation>
    </message>
    <message>
        <source>Speed of K&apos; in percent of c</source>
        <translation>Velocidade de K&apos; em porcentagem de c</translation>
    </message>
    <message>
        <source>From 0 to 99. Up and Down change it by 1, with Shift by 10; Home and End set 0 and 99.</source>
        <translation>De 0 a 99. As setas para cima e para baixo a alteram em 1, com Shift em 10; Home e End a colocam em 0 e em 99.</translation>
    </message>
    <message>
        <source>Speed arrows</source>
        <translation>Setas da velocidade</translation>
    </message>
    <message>
        <source>Raise or lower the speed by 1 %.</source>
        <translation>Aumentam ou diminuem a velocidade em 1 %.</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Mais rápido</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Mais lento</translation>
    </message>
    <message>
        <source>The language of every text of the program.</source>
        <translation>O idioma de todos os textos do programa.</translation>
    </message>
    <message>
        <source>Flag of the language</source>
        <translation>Bandeira do idioma</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Pauses or resumes the animation of the postulates (Space).</source>
        <translation>Pausa ou retoma a animação dos postulados (barra de espaço).</translation>
    </message>
    <message>
        <source>Load a language file</source>
        <translation>Carregar um arquivo de idioma</translation>
    </message>
    <message>
        <source>Loads a further language from a language file (Ctrl+L).</source>
        <translation>Carrega outro idioma a partir de um arquivo de idioma (Ctrl+L).</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Opens the help in the current language (F1).</source>
        <translation>Abre a ajuda no idioma atual (F1).</translation>
    </message>
    <message>
        <source>About Orvanta</source>
        <translation>Sobre o Orvanta</translation>
    </message>
    <message>
        <source>Credits, links and how to send a translation.</source>
        <translation>Créditos, links e como enviar uma tradução.</translation>
    </message>
    <message>
        <source>Relations between the coordinates</source>
        <translation>Relações entre as coordenadas</translation>
    </message>
    <message>
        <source>Formulas of the Lorentz transformation for time</source>
        <translation>Fórmulas da transformação de Lorentz para o tempo</translation>
    </message>
    <message>
        <source>Formulas of the Lorentz transformation for positions</source>
        <translation>Fórmulas da transformação de Lorentz para a posição</translation>
    </message>
    <message>
        <source>Speed as beta and gamma</source>
        <translation>Velocidade expressa como beta e gama</translation>
    </message>
    <message>
        <source>Space-time diagram</source>
        <translation>Diagrama espaço-tempo</translation>
    </message>
    <message>
        <source>exact angle: sin α = β</source>
        <translation>ângulo exato: sin α = β</translation>
    </message>
    <message>
        <source>tilt: tan α = β</source>
        <translation>desenho padrão: tan α = β</translation>
    </message>
    <message>
        <source>%1 at %2 % of c: β = %3, γ = %4, %5.</source>
        <translation>%1 a %2 % de c: β = %3, γ = %4, %5.</translation>
    </message>
    <message>
        <source>Relations: %1.</source>
        <translation>Relações: %1.</translation>
    </message>
    <message>
        <source>The picture could not be saved to %1:
%2</source>
        <translation>Não foi possível salvar a imagem em %1:
%2</translation>
    </message>
    <message>
        <source>Up, Down, Shift+Up, Shift+Down, Home, End</source>
        <translation>seta para cima, seta para baixo, Shift+seta para cima, Shift+seta para baixo, Home, End</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>barra de espaço</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
</context>
</TS>
