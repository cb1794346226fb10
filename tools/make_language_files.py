#!/usr/bin/env python3
"""Writes the shipped language files of Orvanta and their flag pictures.

The Spanish, Portuguese and German translations are held below as data. For
each language the script builds the 126 lines of the language file, checks
every rule of the format, and writes

    resources/lang/<name>.lng   Windows-1252, CR LF line ends
    resources/lang/<name>.bmp   16 x 16 flag, 24-bit uncompressed BMP

File names are written in UTF-8.

Usage:
    python3 tools/make_language_files.py            write the files
    python3 tools/make_language_files.py --check    only compare the files on
                                                    disk with what would be
                                                    written (exit 1 on a
                                                    difference)
    python3 tools/make_language_files.py --out DIR  write into DIR instead

Standard library only.
"""

import argparse
import os
import re
import struct
import sys

# ---------------------------------------------------------------------------
# The format
# ---------------------------------------------------------------------------

LINE_COUNT = 126
MEMO_LINES = 82            # lines 0..81: the about box's memo
MARKER_LINE = 82           # no prefix; fifth character "m"
UI_FIRST = 83              # lines 83..121: interface texts, rows 0..38
UI_ROWS = 39
NAME_FIRST = 122           # lines 122..125: the language's name

MEMO_MAX = 65              # characters after the 3-character prefix
UI_MAX = 59                # the program keeps characters 5..63
NAME_MAX = 60              # the program keeps characters 4..63

MARKER = "#82 m Orvanta language file"
MEMO_EMPTY = {0, 3, 5, 9, 12, 15, 18, 22, 24, 28, 32, 36, 41, 46, 50, 53,
              58, 62, 65, 69, 73, 75, 79}
SEPARATOR = "-" * 60                                  # memo line 23
ASTERISKS = " " * 35 + "*" + " " * 7 + "*" + " " * 8 + "*"   # memo line 74

# The English texts of the interface rows, used to check the structure of
# the translations (comparison operators, brackets).
COMPARISONS = {9: "<", 10: "=", 11: ">", 12: ">", 13: "<", 14: "="}
LABEL_ROWS = (6, 27, 28, 30, 31, 32, 36, 37, 38)      # "&" is an accelerator

# ---------------------------------------------------------------------------
# The translations
# ---------------------------------------------------------------------------

SPANISH = {
    "file": "ovspañol",
    "help": "Diagramas",
    "english_name": "Spanish",
    "names": ["Spagnolo", "Espagnol", "Spanish", "Español"],
    "memo": {
        1: "ORVANTA - diagramas espacio-tiempo de la relatividad especial",
        2: "Programa didáctico para estudiantes de física",
        4: "Versión animada del trabajo de la prof.ª Ilaria Venturelli.",
        6: "Orvanta dibuja, sobre fondo negro, los diagramas espacio-tiempo",
        7: "de los sistemas de referencia K y K' y muestra en el panel",
        8: "lateral las relaciones entre las coordenadas de los sucesos.",
        10: "Los once temas son: el diagrama de la transformación de",
        11: "Galileo, los postulados de la relatividad especial,",
        13: "el diagrama de Brehme, los diagramas espacio-tiempo de K y K',",
        14: "la relatividad de la simultaneidad, la dilatación del tiempo",
        16: "en K y en K', dos casos de contracción de las longitudes y la",
        17: "transformación de Lorentz para la posición y para el tiempo.",
        19: "El sistema K' se mueve respecto de K con una velocidad que se",
        20: "elige en porcentaje entero de la velocidad de la luz c,",
        21: "desde el 0 % hasta el 99 % de c.",
        23: SEPARATOR,
        25: "CÓMO SE USA",
        26: "Elija un tema en la lista desplegable de la barra de",
        27: "herramientas: el diagrama se dibuja enseguida.",
        29: "Cambie la velocidad de K' con las flechas junto al campo de",
        30: "velocidad, o escriba en él un número entero de 0 a 99.",
        31: "El diagrama se vuelve a dibujar con la nueva velocidad.",
        33: "En el tema de los postulados, un frente de luz se propaga",
        34: "desde O mientras el origen O' de K' se aleja: el botón de",
        35: "pausa detiene la animación y la reanuda.",
        37: "El botón de ayuda abre la ayuda de los temas; el botón de",
        38: "información muestra esta ventana.",
        42: "IDIOMAS",
        43: "El italiano, el francés y el inglés están incluidos en el",
        44: "programa. Otros idiomas se cargan desde archivos de idioma",
        45: "como este, con el botón L, y se eligen en la lista de idiomas.",
        47: "¿QUIERE TRADUCIR ORVANTA A SU IDIOMA?",
        48: "Copie uno de los archivos de idioma que acompañan al programa",
        49: "y traduzca cada línea después de su prefijo, sin cambiarlo.",
        51: "El archivo debe tener exactamente 126 líneas en la página de",
        52: "códigos Windows-1252; la línea de marca (82) no se cambia.",
        54: "Líneas 0 a 81: el texto de esta ventana (hasta 65 caracteres",
        55: "tras el prefijo). Líneas 83 a 121: los textos de la interfaz",
        56: "(hasta 59 caracteres). Líneas 122 a 125: el nombre del idioma",
        57: "en italiano, en francés, en inglés y en el propio idioma.",
        59: "Si lo desea, añada una bandera: una imagen BMP de 16 x 16",
        60: "píxeles con el mismo nombre que el archivo de idioma y la",
        61: "extensión .bmp, en la misma carpeta.",
        63: "Compruebe la traducción cargando el archivo con el botón L.",
        66: "Envíe los dos archivos por correo electrónico con el enlace",
        67: "\"e-mail\" de esta ventana. ¡Muchas gracias!",
        70: "Archivos de idioma incluidos: ovspañol.lng, ovportuguês.lng y",
        71: "ovdeutsch.lng; al arrancar, el programa carga el que corresponde",
        72: "al idioma del sistema, si lo encuentra.",
        74: ASTERISKS,
        76: "Sugerencias y correcciones son bienvenidas: escríbanos con el",
        77: "mismo enlace \"e-mail\" de esta ventana.",
        80: "El equipo de Orvanta",
    },
    "ui": [
        "Diagramas espacio - tiempo K y K'",                        # 0
        "Relatividad de la simultaneidad",                          # 1
        "Dilatación del tiempo en el sistema de referencia K",      # 2
        "Dilatación del tiempo en el sistema de referencia K'",     # 3
        "Contracción de las longitudes 1",                          # 4
        "Contracción de las longitudes 2",                          # 5
        "Orvanta",                                                  # 6
        "[tiempo propio en K']",                                    # 7
        "[tiempo propio en K]",                                     # 8
        "tiempo propio en K < tiempo propio en K'",                 # 9
        "tiempo propio en K = tiempo propio en K'",                 # 10
        "tiempo propio en K > tiempo propio en K'",                 # 11
        "longitud en K > longitud en K'",                           # 12
        "longitud en K < longitud en K'",                           # 13
        "longitud en K = longitud en K'",                           # 14
        "[longitud en K']",                                         # 15
        "[longitud en K]",                                          # 16
        "Diagrama de Brehme para la relatividad especial",          # 17
        "Transformación de Lorentz para la posición",               # 18
        "Transformación de Lorentz para el tiempo",                 # 19
        "Diagrama de la transformación de Galileo",                 # 20
        "Postulados de la relatividad especial",                    # 21
        "pausa",                                                    # 22
        "ayuda",                                                    # 23
        "velocidad de K' en % de c",                                # 24
        "Diagramas",                                                # 25
        "Acerca de Orvanta",                                        # 26
        "versión animada del trabajo de la",                        # 27
        "prof.ª Ilaria Venturelli",                                 # 28
        "para cargar otro idioma",                                  # 29
        "El programa no puede cargar el archivo:",                  # 30
        "Traducción al español: el equipo de Orvanta",              # 31
        "Pelmora Página principal",                                 # 32
        " Italiano",                                                # 33
        " Francés",                                                 # 34
        " Inglés",                                                  # 35
        "Visite el sitio:",                                         # 36
        "Tirlandi",                                                 # 37
        "Museo virtual de instrumentos de laboratorio de Física",   # 38
    ],
}

PORTUGUESE = {
    "file": "ovportuguês",
    "help": "Relatividade",
    "english_name": "Portuguese",
    "names": ["Portoghese", "Portugais", "Portuguese", "Português"],
    "memo": {
        1: "ORVANTA - diagramas espaço-tempo da relatividade restrita",
        2: "Programa didático para estudantes de física",
        4: "Versão animada do trabalho da prof.ª Ilaria Venturelli.",
        6: "O Orvanta desenha, sobre fundo preto, os diagramas espaço-tempo",
        7: "dos referenciais K e K' e mostra no painel lateral as relações",
        8: "entre as coordenadas dos eventos.",
        10: "Os onze temas são: o diagrama da transformação de Galileu,",
        11: "os postulados da relatividade restrita, o diagrama de Brehme,",
        13: "os diagramas espaço-tempo de K e K', a relatividade da",
        14: "simultaneidade, a dilatação do tempo em K e em K',",
        16: "dois casos de contração dos comprimentos e a transformação",
        17: "de Lorentz para a posição e para o tempo.",
        19: "O referencial K' move-se em relação a K com uma velocidade",
        20: "escolhida em percentagem inteira da velocidade da luz c,",
        21: "de 0 % a 99 % de c.",
        23: SEPARATOR,
        25: "COMO USAR",
        26: "Escolha um tema na lista suspensa da barra de ferramentas:",
        27: "o diagrama é desenhado imediatamente.",
        29: "Mude a velocidade de K' com as setas ao lado do campo de",
        30: "velocidade, ou escreva nele um número inteiro de 0 a 99.",
        31: "O diagrama é redesenhado com a nova velocidade.",
        33: "No tema dos postulados, uma frente de luz propaga-se a partir",
        34: "de O enquanto a origem O' de K' se afasta: o botão de pausa",
        35: "suspende e retoma a animação.",
        37: "O botão de ajuda abre a ajuda sobre os temas; o botão de",
        38: "informações mostra esta janela.",
        42: "IDIOMAS",
        43: "O italiano, o francês e o inglês estão incluídos no programa.",
        44: "Outros idiomas são carregados de arquivos de idioma como este,",
        45: "com o botão L, e escolhidos na lista de idiomas.",
        47: "QUER TRADUZIR O ORVANTA PARA O SEU IDIOMA?",
        48: "Copie um dos arquivos de idioma fornecidos com o programa e",
        49: "traduza cada linha depois do seu prefixo, sem alterá-lo.",
        51: "O arquivo deve ter exatamente 126 linhas na página de código",
        52: "Windows-1252; a linha de marca (82) não deve ser alterada.",
        54: "As linhas 0 a 81 são o texto desta janela (no máximo 65",
        55: "caracteres após o prefixo); as linhas 83 a 121, os textos da",
        56: "interface (no máximo 59 caracteres); as linhas 122 a 125, o",
        57: "nome do idioma em italiano, francês, inglês e no próprio idioma.",
        59: "Se quiser, acrescente uma bandeira: uma imagem BMP de 16 x 16",
        60: "pixels com o mesmo nome do arquivo de idioma e a extensão",
        61: ".bmp, na mesma pasta.",
        63: "Verifique a tradução carregando o arquivo com o botão L.",
        66: "Envie os dois arquivos por e-mail, clicando em \"e-mail\"",
        67: "nesta janela. Muito obrigado!",
        70: "Arquivos de idioma fornecidos: ovspañol.lng, ovportuguês.lng e",
        71: "ovdeutsch.lng; ao iniciar, o programa carrega o que corresponde",
        72: "ao idioma do sistema, se o encontrar.",
        74: ASTERISKS,
        76: "Sugestões e correções são bem-vindas: escreva-nos clicando",
        77: "em \"e-mail\" nesta janela.",
        80: "A equipe do Orvanta",
    },
    "ui": [
        "Diagramas espaço - tempo K e K'",                          # 0
        "Relatividade da simultaneidade",                           # 1
        "Dilatação do tempo no referencial K",                      # 2
        "Dilatação do tempo no referencial K'",                     # 3
        "Contração dos comprimentos 1",                             # 4
        "Contração dos comprimentos 2",                             # 5
        "Orvanta",                                                  # 6
        "[tempo próprio em K']",                                    # 7
        "[tempo próprio em K]",                                     # 8
        "tempo próprio em K < tempo próprio em K'",                 # 9
        "tempo próprio em K = tempo próprio em K'",                 # 10
        "tempo próprio em K > tempo próprio em K'",                 # 11
        "comprimento em K > comprimento em K'",                     # 12
        "comprimento em K < comprimento em K'",                     # 13
        "comprimento em K = comprimento em K'",                     # 14
        "[comprimento em K']",                                      # 15
        "[comprimento em K]",                                       # 16
        "Diagrama de Brehme para a relatividade restrita",          # 17
        "Transformação de Lorentz para a posição",                  # 18
        "Transformação de Lorentz para o tempo",                    # 19
        "Diagrama da transformação de Galileu",                     # 20
        "Postulados da relatividade restrita",                      # 21
        "pausa",                                                    # 22
        "ajuda",                                                    # 23
        "velocidade de K' em % de c",                               # 24
        "Relatividade",                                             # 25
        "Sobre o Orvanta",                                          # 26
        "versão animada do trabalho da",                            # 27
        "prof.ª Ilaria Venturelli",                                 # 28
        "para carregar outro idioma",                               # 29
        "O programa não pode carregar o arquivo:",                  # 30
        "Tradução para o português: a equipe do Orvanta",           # 31
        "Pelmora Página inicial",                                   # 32
        " Italiano",                                                # 33
        " Francês",                                                 # 34
        " Inglês",                                                  # 35
        "Visite o site:",                                           # 36
        "Tirlandi",                                                 # 37
        "Museu virtual de instrumentos de laboratório de Física",   # 38
    ],
}

GERMAN = {
    "file": "ovdeutsch",
    "help": "Diagramme",
    "english_name": "German",
    "names": ["Tedesco", "Allemand", "German", "Deutsch"],
    "memo": {
        1: "ORVANTA - Raum-Zeit-Diagramme der speziellen Relativitätstheorie",
        2: "Ein Lernprogramm für Schüler und Studierende",
        4: "Animierte Fassung der Arbeit von Prof. Ilaria Venturelli.",
        6: "Orvanta zeichnet auf schwarzem Grund die Raum-Zeit-Diagramme",
        7: "der Bezugssysteme K und K' und zeigt in der Seitenleiste die",
        8: "Beziehungen zwischen den Koordinaten der Ereignisse.",
        10: "Die elf Themen: das Diagramm der Galilei-Transformation,",
        11: "die Postulate der speziellen Relativitätstheorie,",
        13: "das Brehme-Diagramm, die Raum-Zeit-Diagramme von K und K',",
        14: "die Relativität der Gleichzeitigkeit, die Zeitdilatation",
        16: "in K und in K', zwei Fälle der Längenkontraktion und die",
        17: "Lorentz-Transformation für den Ort und für die Zeit.",
        19: "Das System K' bewegt sich gegenüber K mit einer Geschwindigkeit,",
        20: "die in ganzen Prozent der Lichtgeschwindigkeit c gewählt wird:",
        21: "von 0 % bis 99 % von c.",
        23: SEPARATOR,
        25: "BEDIENUNG",
        26: "Wählen Sie ein Thema in der Auswahlliste der Werkzeugleiste:",
        27: "das Diagramm wird sofort gezeichnet.",
        29: "Ändern Sie die Geschwindigkeit von K' mit den Pfeilen neben dem",
        30: "Geschwindigkeitsfeld oder tippen Sie dort eine ganze Zahl von",
        31: "0 bis 99 ein. Das Diagramm wird neu gezeichnet.",
        33: "Beim Thema der Postulate breitet sich eine Lichtfront von O aus,",
        34: "während sich der Ursprung O' von K' entfernt; die Schaltfläche",
        35: "Pause hält die Animation an und setzt sie wieder fort.",
        37: "Die Schaltfläche Hilfe öffnet die Hilfe zu den Themen, die",
        38: "Schaltfläche Info zeigt dieses Fenster.",
        42: "SPRACHEN",
        43: "Italienisch, Französisch und Englisch sind eingebaut. Weitere",
        44: "Sprachen werden mit der Schaltfläche L aus Sprachdateien wie",
        45: "dieser geladen und in der Sprachliste ausgewählt.",
        47: "MÖCHTEN SIE ORVANTA IN IHRE SPRACHE ÜBERSETZEN?",
        48: "Kopieren Sie eine mitgelieferte Sprachdatei und übersetzen Sie",
        49: "jede Zeile nach ihrem Präfix; das Präfix bleibt unverändert.",
        51: "Die Datei muss genau 126 Zeilen in der Codepage Windows-1252",
        52: "haben; die Kennzeile (Zeile 82) darf nicht geändert werden.",
        54: "Zeilen 0 bis 81: der Text dieses Fensters (bis 65 Zeichen nach",
        55: "dem Präfix); Zeilen 83 bis 121: die Texte der Oberfläche (bis",
        56: "59 Zeichen); Zeilen 122 bis 125: der Name der Sprache auf",
        57: "Italienisch, Französisch, Englisch und in der Sprache selbst.",
        59: "Auf Wunsch können Sie eine Flagge beilegen: ein BMP-Bild von",
        60: "16 x 16 Pixeln mit demselben Namen wie die Sprachdatei und der",
        61: "Endung .bmp, im selben Ordner.",
        63: "Prüfen Sie die Übersetzung, indem Sie die Datei mit der",
        64: "Schaltfläche L laden.",
        66: "Senden Sie beide Dateien per E-Mail über den Link \"e-mail\"",
        67: "dieses Fensters. Vielen Dank!",
        70: "Mitgelieferte Sprachdateien: ovspañol.lng, ovportuguês.lng und",
        71: "ovdeutsch.lng; beim Start lädt das Programm die Datei, die zur",
        72: "Sprache des Systems passt, wenn es sie findet.",
        74: ASTERISKS,
        76: "Vorschläge und Korrekturen sind willkommen: Schreiben Sie uns",
        77: "über denselben Link \"e-mail\" dieses Fensters.",
        80: "Das Orvanta-Team",
    },
    "ui": [
        "Raum-Zeit-Diagramme K und K'",                             # 0
        "Relativität der Gleichzeitigkeit",                         # 1
        "Zeitdilatation im Bezugssystem K",                         # 2
        "Zeitdilatation im Bezugssystem K'",                        # 3
        "Längenkontraktion 1",                                      # 4
        "Längenkontraktion 2",                                      # 5
        "Orvanta",                                                  # 6
        "[Eigenzeit in K']",                                        # 7
        "[Eigenzeit in K]",                                         # 8
        "Eigenzeit in K < Eigenzeit in K'",                         # 9
        "Eigenzeit in K = Eigenzeit in K'",                         # 10
        "Eigenzeit in K > Eigenzeit in K'",                         # 11
        "Länge in K > Länge in K'",                                 # 12
        "Länge in K < Länge in K'",                                 # 13
        "Länge in K = Länge in K'",                                 # 14
        "[Länge in K']",                                            # 15
        "[Länge in K]",                                             # 16
        "Brehme-Diagramm der speziellen Relativitätstheorie",       # 17
        "Lorentz-Transformation für den Ort",                       # 18
        "Lorentz-Transformation für die Zeit",                      # 19
        "Diagramm der Galilei-Transformation",                      # 20
        "Postulate der speziellen Relativitätstheorie",             # 21
        "Pause",                                                    # 22
        "Hilfe",                                                    # 23
        "Geschwindigkeit von K' in % von c",                        # 24
        "Diagramme",                                                # 25
        "Über Orvanta",                                             # 26
        "animierte Fassung der Arbeit von",                         # 27
        "Prof. Ilaria Venturelli",                                  # 28
        "eine andere Sprache laden",                                # 29
        "Das Programm kann die Datei nicht laden:",                 # 30
        "Deutsche Übersetzung: das Orvanta-Team",                   # 31
        "Pelmora Startseite",                                       # 32
        " Italienisch",                                             # 33
        " Französisch",                                             # 34
        " Englisch",                                                # 35
        "Besuchen Sie die Website:",                                # 36
        "Tirlandi",                                                 # 37
        "Virtuelles Museum physikalischer Laborinstrumente",        # 38
    ],
}

LANGUAGES = [SPANISH, PORTUGUESE, GERMAN]

# ---------------------------------------------------------------------------
# Flags: 16 x 16 pictures, rows listed from the top, colours as (R, G, B)
# ---------------------------------------------------------------------------

FLAG_SIZE = 16


def flag_spain():
    red, yellow = (170, 21, 27), (241, 191, 0)
    # Red, yellow, red in the proportions 1 : 2 : 1.
    return [[yellow if 4 <= y < 12 else red for _ in range(FLAG_SIZE)]
            for y in range(FLAG_SIZE)]


def flag_portugal():
    green, red = (0, 102, 0), (255, 0, 0)
    yellow, white = (255, 204, 0), (255, 255, 255)
    # Green and red, 2 : 3, with a small yellow ring (the sphere) round a
    # red shield with a white middle, centred on the border of the colours.
    pixels = [[green if x < 6 else red for x in range(FLAG_SIZE)]
              for _ in range(FLAG_SIZE)]
    cx, cy = 6.0, 8.0
    for y in range(FLAG_SIZE):
        for x in range(FLAG_SIZE):
            d2 = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
            if d2 < 2.0 ** 2:
                pixels[y][x] = white if (5 <= x <= 6 and 7 <= y <= 8) else red
            elif d2 <= 3.2 ** 2:
                pixels[y][x] = yellow
    return pixels


def flag_germany():
    black, red, gold = (0, 0, 0), (221, 0, 0), (255, 206, 0)
    return [[black if y < 5 else red if y < 11 else gold
             for _ in range(FLAG_SIZE)] for y in range(FLAG_SIZE)]


FLAGS = {"ovspañol": flag_spain, "ovportuguês": flag_portugal,
         "ovdeutsch": flag_germany}


def bmp_bytes(pixels):
    """A 24-bit uncompressed Windows BMP (bottom-up rows, BGR order)."""
    height, width = len(pixels), len(pixels[0])
    row_size = (width * 3 + 3) // 4 * 4
    image_size = row_size * height
    offset = 14 + 40
    header = struct.pack("<2sIHHI", b"BM", offset + image_size, 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0,
                       image_size, 2835, 2835, 0, 0)
    data = bytearray()
    for row in reversed(pixels):
        for r, g, b in row:
            data += bytes((b, g, r))
        data += b"\0" * (row_size - width * 3)
    return header + info + bytes(data)


def read_bmp(data):
    """Reads back what bmp_bytes writes: rows from the top, (R, G, B)."""
    magic, size, _, _, offset = struct.unpack_from("<2sIHHI", data, 0)
    (hsize, width, height, planes, bpp, compression, image_size,
     _, _, _, _) = struct.unpack_from("<IiiHHIIiiII", data, 14)
    assert magic == b"BM" and size == len(data) and offset == 54
    assert hsize == 40 and planes == 1 and bpp == 24 and compression == 0
    row_size = (width * 3 + 3) // 4 * 4
    assert image_size == row_size * abs(height) and len(data) == 54 + image_size
    rows = []
    for i in range(height):
        start = offset + i * row_size
        rows.append([tuple(data[start + 3 * x + k] for k in (2, 1, 0))
                     for x in range(width)])
    return width, height, rows[::-1]


# ---------------------------------------------------------------------------
# Building and checking a language file
# ---------------------------------------------------------------------------


def build_lines(lang):
    lines = []
    for i in range(MEMO_LINES):
        lines.append("%02d " % i + lang["memo"].get(i, ""))
    lines.append(MARKER)
    for r, text in enumerate(lang["ui"]):
        lines.append("R%02d " % r + text)
    for k, name in enumerate(lang["names"]):
        lines.append("N%d " % k + name)
    return lines


def split_lines(data):
    """Splits file bytes into lines the way the program does: CR, LF or
    CR LF end a line, a NUL ends the text, and a line end as the last thing
    in the file does not start a further line."""
    nul = data.find(b"\0")
    if nul >= 0:
        data = data[:nul]
    lines, start, i = [], 0, 0
    while i < len(data):
        c = data[i]
        if c in (0x0D, 0x0A):
            lines.append(data[start:i])
            if c == 0x0D and i + 1 < len(data) and data[i + 1] == 0x0A:
                i += 1
            start = i + 1
        i += 1
    if start < len(data):
        lines.append(data[start:])
    return lines


def check_language(lang):
    """Asserts every rule of the format and of the translation's structure."""
    memo, ui, names = lang["memo"], lang["ui"], lang["names"]
    where = lang["english_name"]

    assert set(memo) <= set(range(MEMO_LINES)), where
    for i in MEMO_EMPTY:
        assert memo.get(i, "") == "", (where, i, "must be empty")
    assert memo.get(23) == SEPARATOR and len(SEPARATOR) == 60, where
    assert memo.get(74) == ASTERISKS, where
    assert [p for p, c in enumerate(ASTERISKS, 1) if c == "*"] == [36, 44, 53]
    for i, text in memo.items():
        assert len(text) <= MEMO_MAX, (where, i, len(text), text)

    assert len(ui) == UI_ROWS, (where, len(ui))
    for r, text in enumerate(ui):
        assert 0 < len(text) <= UI_MAX, (where, r, len(text), text)
        if r not in (33, 34, 35):
            assert text == text.strip(), (where, r, "stray blanks")
    for r in LABEL_ROWS:
        assert "&" not in ui[r], (where, r, "an & would be an accelerator")

    assert ui[6] == "Orvanta", where
    assert ui[25] == lang["help"], where
    assert ui[37] == "Tirlandi", where
    assert "Pelmora" in ui[32], where
    assert "Ilaria Venturelli" in ui[28], where
    assert "K'" in ui[24] and "%" in ui[24] and ui[24].endswith(" c"), where
    for r in (33, 34, 35):
        assert re.fullmatch(r" \S.*", ui[r]), (where, r, "one leading blank")
    assert ui[33] != ui[34] != ui[35] != ui[33], where
    for r in (0, 2, 3):
        assert ui[r].endswith("K'" if r != 2 else " K"), (where, r)
    assert ui[4][:-1] == ui[5][:-1] and ui[4].endswith("1"), where

    # Rows 9..14: "X in K < X in K'", with rows 7/8 and 15/16 as "[X in K']"
    # and "[X in K]" for the same X.
    for first, last, note_kp, note_k in ((9, 11, 7, 8), (12, 14, 15, 16)):
        quantities = set()
        for r in range(first, last + 1):
            m = re.fullmatch(r"(.+) K ([<=>]) \1 K'", ui[r])
            assert m, (where, r, ui[r])
            assert m.group(2) == COMPARISONS[r], (where, r)
            quantities.add(m.group(1))
        assert len(quantities) == 1, (where, first, quantities)
        x = quantities.pop()
        assert ui[note_kp] == "[%s K']" % x, (where, note_kp, ui[note_kp])
        assert ui[note_k] == "[%s K]" % x, (where, note_k, ui[note_k])

    assert len(names) == 4, where
    assert names[2] == lang["english_name"], where
    for k, name in enumerate(names):
        assert 0 < len(name) <= NAME_MAX and name == name.strip(), (where, k)

    lines = build_lines(lang)
    assert len(lines) == LINE_COUNT, (where, len(lines))
    for i, line in enumerate(lines):
        assert not any(ord(c) < 0x20 or ord(c) == 0x7F for c in line), (where, i)
        if i < MEMO_LINES:
            assert line[:3] == "%02d " % i and len(line) - 3 <= MEMO_MAX, (where, i)
        elif i == MARKER_LINE:
            assert len(line) >= 5 and line[4] == "m", where
        elif i < NAME_FIRST:
            assert line[:4] == "R%02d " % (i - UI_FIRST), (where, i)
            assert len(line) - 4 <= UI_MAX, (where, i)
        else:
            assert line[:3] == "N%d " % (i - NAME_FIRST), (where, i)
            assert len(line) - 3 <= NAME_MAX, (where, i)
    return lines


def encode_file(lines):
    # Strict: a character outside Windows-1252 raises UnicodeEncodeError.
    return "".join(line + "\r\n" for line in lines).encode("cp1252", "strict")


def check_file_bytes(lang, data, lines):
    """Reads the bytes back as the program does and checks what it keeps."""
    where = lang["english_name"]
    read = split_lines(data)
    assert len(read) == LINE_COUNT, (where, len(read))
    assert [b.decode("cp1252") for b in read] == lines, where
    assert b"\r\n\r\n" not in data[-4:] and data.endswith(b"\r\n"), where
    marker = read[MARKER_LINE]
    assert len(marker) >= 5 and marker[4:5] == b"m", where
    for r in range(UI_ROWS):
        # Characters 5..63 (counted from 1) are what the program stores.
        kept = read[UI_FIRST + r][4:63].decode("cp1252")
        assert kept == lang["ui"][r], (where, r)
    for k in range(4):
        kept = read[NAME_FIRST + k][3:63].decode("cp1252")
        assert kept == lang["names"][k], (where, k)
    for i in range(MEMO_LINES):
        assert len(read[i][3:]) <= MEMO_MAX, (where, i)


def check_flag(name, data):
    width, height, rows = read_bmp(data)
    assert (width, height) == (FLAG_SIZE, FLAG_SIZE), name
    assert len(data) == 54 + FLAG_SIZE * FLAG_SIZE * 3, name
    assert rows == FLAGS[name](), name


# ---------------------------------------------------------------------------
# Main
# ---------------------------------------------------------------------------


def outputs():
    """(file name, bytes) of every file this script writes."""
    stems = [lang["file"] for lang in LANGUAGES]
    assert stems == ["ovspañol", "ovportuguês", "ovdeutsch"]
    assert [lang["help"] for lang in LANGUAGES] == [
        "Diagramas", "Relatividade", "Diagramme"]
    files = []
    for lang in LANGUAGES:
        lang["file"].encode("cp1252", "strict")   # the program's own name
        lines = check_language(lang)
        data = encode_file(lines)
        check_file_bytes(lang, data, lines)
        files.append((lang["file"] + ".lng", data))
        flag = bmp_bytes(FLAGS[lang["file"]]())
        check_flag(lang["file"], flag)
        files.append((lang["file"] + ".bmp", flag))
    return files


def main(argv=None):
    if not __debug__:
        sys.exit("the checks of this script are asserts: run it without -O")
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.join(here, os.pardir, "resources", "lang")
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=default_out,
                        help="folder to write into (default: resources/lang)")
    parser.add_argument("--check", action="store_true",
                        help="compare the files on disk, write nothing")
    args = parser.parse_args(argv)

    out = os.fsencode(os.path.normpath(args.out))
    status = 0
    for name, data in outputs():
        path = os.path.join(out, name.encode("utf-8"))   # UTF-8 file names
        if args.check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                print("differs or missing: %s" % name, file=sys.stderr)
                status = 1
        else:
            os.makedirs(out, exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            print("wrote %s (%d bytes)" % (name, len(data)))
    return status


if __name__ == "__main__":
    sys.exit(main())
