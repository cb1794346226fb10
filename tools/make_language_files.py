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

# Line numbers here count from 0, as the program does. A translator counts
# from 1, as a text editor does: the memo is lines 1 to 82, the marker line
# is line 83, the interface texts lines 84 to 122, the names 123 to 126.
LINE_COUNT = 126
MEMO_LINES = 82            # lines 0..81: the about box's memo
MARKER_LINE = 82           # no prefix; fifth character "m"
UI_FIRST = 83              # lines 83..121: interface texts, rows 0..38
UI_ROWS = 39
NAME_FIRST = 122           # lines 122..125: the language's name

MEMO_MAX = 65              # characters after the 3-character prefix
UI_MAX = 59                # the program keeps characters 5..63
NAME_MAX = 60              # the program keeps characters 4..63

MARKER = "#83 m Orvanta language file"   # line 83 in a text editor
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
        2: "Un programa didáctico para estudiantes de física",
        4: "Le recomendamos leer estas notas antes de empezar.",
        6: "Orvanta dibuja los diagramas espacio-tiempo de la relatividad",
        7: "especial para quien se inicia en la teoría: el sistema K en",
        8: "reposo y K', que se mueve a lo largo de x de 0 a 99 % de c.",
        10: "Hay once temas. Los tres primeros comparan la cinemática antigua",
        11: "y la nueva: diagrama de Galileo, postulados, diagrama de Brehme.",
        13: "Siguen los diagramas espacio-tiempo de K y K', la relatividad de",
        14: "la simultaneidad y la dilatación del tiempo vista desde K y K'.",
        16: "Dos temas muestran la contracción de la longitud; los dos últimos",
        17: "construyen la transformación de Lorentz para posición y tiempo.",
        19: "Junto al diagrama, un panel da las coordenadas de los sucesos y",
        20: "las relaciones entre ellas, por ejemplo qué tiempo propio es",
        21: "mayor; los temas de Lorentz muestran cómo surgen las fórmulas.",
        23: SEPARATOR,
        25: "CÓMO SE USA",
        26: "Elija un tema en la lista de la barra de herramientas: el",
        27: "diagrama se dibuja enseguida para la velocidad actual de K'.",
        29: "Cambie la velocidad de K' con las flechas junto a la casilla de",
        30: "velocidad, un 1 % de c por clic, o escriba un entero de 0 a 99.",
        31: "El diagrama se vuelve a dibujar con cada cambio.",
        33: "El botón de ayuda abre la ayuda en el idioma actual; el botón",
        34: "«Acerca de» muestra esta ventana. Al dejar el ratón sobre un",
        35: "botón aparece una sugerencia.",
        37: "El tema de los postulados es una animación: un frente de luz se",
        38: "extiende en círculo desde O mientras el origen O' de K' se mueve",
        39: "a lo largo de x. El botón de pausa detiene la animación y la",
        40: "reanuda; al elegir otra vez el tema, empieza desde el principio.",
        42: "IDIOMAS",
        43: "Orvanta habla italiano, francés e inglés, que se eligen en la",
        44: "lista de idiomas. Un cuarto idioma se puede leer de un archivo",
        45: "de idioma con el botón L. Al arrancar, usa el idioma del sistema.",
        47: "TRADUZCA ORVANTA A SU IDIOMA",
        48: "Las traducciones son bienvenidas. Copie uno de los archivos de",
        49: "idioma del programa, p. ej. ovdeutsch.lng, y cámbiele el nombre.",
        51: "Traduzca cada línea después de su prefijo (sus 3 o 4 primeros",
        52: "caracteres) y deje los prefijos como están.",
        54: "El archivo debe tener exactamente 126 líneas, en la página de",
        55: "códigos Windows-1252. Contando desde 1, como un editor de texto,",
        56: "la línea 83 es de control: déjela como está o el archivo será",
        57: "rechazado. Interfaz (líneas 84 a 122): máximo 59 caracteres.",
        59: "Si quiere, dibuje una bandera de 16 x 16 píxeles y guárdela junto",
        60: "al archivo de idioma, con el mismo nombre y la extensión .bmp",
        61: "(por ejemplo ovdeutsch.bmp).",
        63: "Para comprobarlo, cargue el archivo con el botón L: el nuevo",
        64: "idioma aparece en cuarto lugar en la lista, con su bandera.",
        66: "Luego envíe los dos archivos con el enlace e-mail de abajo: su",
        67: "traducción entrará en la próxima versión y su nombre aparecerá",
        68: "en esta ventana.",
        70: "Muchas gracias a los profesores y estudiantes que ya han enviado",
        71: "correcciones, ideas y traducciones: gracias a ellos Orvanta",
        72: "mejora para todos.",
        74: ASTERISKS,
        76: "Orvanta está pensado para la clase y para el estudio en casa.",
        77: "El profesor puede proyectarlo y luego dejar que los estudiantes",
        78: "prueben por su cuenta otros temas y otras velocidades.",
        80: "¡Disfrute de la relatividad!",
        81: "El enlace e-mail y los sitios web están justo debajo.",
    },
    "ui": [
        "Diagramas espacio-tiempo de K y K'",                       # 0
        "Relatividad de la simultaneidad",                          # 1
        "Dilatación del tiempo en el sistema de referencia K",      # 2
        "Dilatación del tiempo en el sistema de referencia K'",     # 3
        "Contracción de la longitud 1",                             # 4
        "Contracción de la longitud 2",                             # 5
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
        "profesora Ilaria Venturelli",                              # 28
        "para cargar otro idioma",                                  # 29
        "El programa no puede cargar el archivo:",                  # 30
        "Traducción al español: el equipo de Orvanta",              # 31
        "Pelmora Página principal",                                 # 32
        " Italiano",                                                # 33
        " Francés",                                                 # 34
        " Inglés",                                                  # 35
        "Visite el sitio web:",                                     # 36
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
        2: "Um programa didático para estudantes de física",
        4: "Recomendamos ler estas notas antes de começar.",
        6: "O Orvanta desenha os diagramas espaço-tempo da relatividade",
        7: "restrita para quem está conhecendo a teoria: o referencial K em",
        8: "repouso e K', que se move ao longo de x, de 0 a 99 % de c.",
        10: "São onze temas. Os três primeiros comparam a cinemática antiga",
        11: "e a nova: diagrama de Galileu, postulados, diagrama de Brehme.",
        13: "Depois vêm os diagramas espaço-tempo de K e K', a relatividade",
        14: "da simultaneidade e a dilatação do tempo vista de K e de K'.",
        16: "Dois temas mostram a contração do comprimento, e os dois últimos",
        17: "constroem a transformação de Lorentz para a posição e o tempo.",
        19: "Ao lado do diagrama, um painel dá as coordenadas dos eventos e",
        20: "as relações entre elas, por exemplo qual tempo próprio é maior;",
        21: "nos temas de Lorentz, ele mostra também como surgem as fórmulas.",
        23: SEPARATOR,
        25: "COMO USAR",
        26: "Escolha um tema na lista da barra de ferramentas: o diagrama é",
        27: "desenhado na hora para a velocidade atual de K'.",
        29: "Mude a velocidade de K' com as setas ao lado da caixa, um por",
        30: "cento de c por clique, ou digite um número inteiro de 0 a 99.",
        31: "O diagrama é redesenhado a cada mudança.",
        33: "O botão de ajuda abre a ajuda no idioma atual; o botão \"Sobre\"",
        34: "mostra esta janela. Uma dica aparece quando o mouse fica parado",
        35: "sobre um botão.",
        37: "O tema dos postulados é uma animação: uma frente de luz se",
        38: "espalha a partir de O como um círculo, enquanto a origem O' de K'",
        39: "se move ao longo de x. O botão de pausa para a animação e a deixa",
        40: "continuar; escolhendo o tema de novo, ela recomeça do início.",
        42: "IDIOMAS",
        43: "O Orvanta fala italiano, francês e inglês, escolhidos na lista",
        44: "de idiomas. Um quarto idioma pode ser lido de um arquivo de",
        45: "idioma com o botão L. Ao iniciar, o Orvanta segue o sistema.",
        47: "TRADUZA O ORVANTA PARA O SEU IDIOMA",
        48: "Traduções são bem-vindas. Copie um dos arquivos de idioma que",
        49: "acompanham o programa, por exemplo ovdeutsch.lng, e renomeie-o.",
        51: "Traduza cada linha depois do seu prefixo (os 3 ou 4 primeiros",
        52: "caracteres) e deixe os prefixos como estão.",
        54: "O arquivo deve manter exatamente 126 linhas, na página de código",
        55: "Windows-1252. Contando a partir de 1, como um editor de texto, a",
        56: "linha 83 é de controle: não a altere, ou o arquivo será recusado.",
        57: "Textos da interface (linhas 84 a 122): no máximo 59 caracteres.",
        59: "Se quiser, desenhe uma bandeira de 16 x 16 pixels e salve-a ao",
        60: "lado do arquivo de idioma, com o mesmo nome e a extensão .bmp",
        61: "(por exemplo ovdeutsch.bmp).",
        63: "Carregue o arquivo com o botão L para conferi-lo: o novo idioma",
        64: "aparece como o quarto item da lista de idiomas, com sua bandeira.",
        66: "Depois envie os dois arquivos pelo link de e-mail abaixo: sua",
        67: "tradução entrará na próxima versão, e seu nome aparecerá nesta",
        68: "janela.",
        70: "Muito obrigado aos professores e alunos que já enviaram",
        71: "correções, ideias e traduções: eles tornam o Orvanta",
        72: "melhor para todos.",
        74: ASTERISKS,
        76: "O Orvanta foi feito para a sala de aula e para o estudo em casa.",
        77: "O professor pode projetá-lo e depois deixar que os alunos",
        78: "experimentem sozinhos outros temas e outras velocidades.",
        80: "Bom trabalho com a relatividade!",
        81: "O link de e-mail e os sites estão logo abaixo.",
    },
    "ui": [
        "Diagramas espaço-tempo de K e K'",                         # 0
        "Relatividade da simultaneidade",                           # 1
        "Dilatação do tempo no referencial K",                      # 2
        "Dilatação do tempo no referencial K'",                     # 3
        "Contração do comprimento 1",                               # 4
        "Contração do comprimento 2",                               # 5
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
        "professora Ilaria Venturelli",                             # 28
        "para carregar outro idioma",                               # 29
        "O programa não consegue carregar o arquivo:",              # 30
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
        2: "Ein Lernprogramm für Schüler und Studierende der Physik",
        4: "Bitte lesen Sie diese Hinweise, bevor Sie beginnen.",
        6: "Orvanta zeichnet für alle, die der Theorie zum ersten Mal",
        7: "begegnen, die Raum-Zeit-Diagramme der speziellen Relativität:",
        8: "Das System K ruht, K' bewegt sich längs x mit 0 bis 99 % von c.",
        10: "Es gibt elf Themen. Die ersten drei vergleichen die alte und die",
        11: "neue Kinematik: Galilei-Diagramm, Postulate, Brehme-Diagramm.",
        13: "Dann folgen die Raum-Zeit-Diagramme von K und K', die Relativität",
        14: "der Gleichzeitigkeit sowie die Zeitdilatation in K und in K'.",
        16: "Zwei Themen zeigen die Längenkontraktion, und die letzten beiden",
        17: "leiten die Lorentz-Transformation für Ort und Zeit her.",
        19: "Neben dem Diagramm nennt eine Seitenleiste die Koordinaten der",
        20: "Ereignisse und ihre Beziehungen, etwa welche Eigenzeit länger",
        21: "ist; bei den Lorentz-Themen zeigt sie, wie die Formeln entstehen.",
        23: SEPARATOR,
        25: "BEDIENUNG",
        26: "Wählen Sie ein Thema in der Liste der Werkzeugleiste: Das",
        27: "Diagramm wird sofort für die Geschwindigkeit von K' gezeichnet.",
        29: "Ändern Sie die Geschwindigkeit von K' mit den Pfeilen neben dem",
        30: "Feld, um ein Prozent von c je Klick, oder tippen Sie eine ganze",
        31: "Zahl von 0 bis 99 ein. Jede Änderung zeichnet das Diagramm neu.",
        33: "Die Schaltfläche Hilfe öffnet die Hilfe in der aktuellen Sprache,",
        34: "die Schaltfläche „Über Orvanta“ zeigt dieses Fenster. Ruht die",
        35: "Maus auf einer Schaltfläche, erscheint ein Hinweis.",
        37: "Das Thema der Postulate ist eine Animation: Eine Lichtfront",
        38: "breitet sich kreisförmig von O aus, während sich der Ursprung O'",
        39: "von K' längs x bewegt. Die Pause-Schaltfläche hält sie an und",
        40: "lässt sie weiterlaufen; bei erneuter Themenwahl beginnt sie neu.",
        42: "SPRACHEN",
        43: "Orvanta spricht Italienisch, Französisch und Englisch, wählbar in",
        44: "der Sprachliste. Eine vierte Sprache lädt die Schaltfläche L aus",
        45: "einer Sprachdatei. Beim Start folgt Orvanta der Systemsprache.",
        47: "ÜBERSETZEN SIE ORVANTA IN IHRE SPRACHE",
        48: "Übersetzungen sind willkommen. Kopieren Sie eine mitgelieferte",
        49: "Sprachdatei, etwa ovdeutsch.lng, und benennen Sie sie um.",
        51: "Übersetzen Sie jede Zeile nach ihrem Präfix (den ersten 3 oder 4",
        52: "Zeichen) und lassen Sie die Präfixe, wie sie sind.",
        54: "Die Datei muss genau 126 Zeilen haben (Codepage Windows-1252).",
        55: "Zählt man ab 1 wie ein Texteditor, ist Zeile 83 eine Kennzeile:",
        56: "Lassen Sie sie unverändert, sonst wird die Datei abgelehnt. Die",
        57: "Oberflächentexte (Zeilen 84 bis 122) haben höchstens 59 Zeichen.",
        59: "Wenn Sie möchten, zeichnen Sie eine Flagge von 16 x 16 Pixeln",
        60: "und speichern Sie sie neben der Sprachdatei unter demselben Namen",
        61: "mit der Endung .bmp (zum Beispiel ovdeutsch.bmp).",
        63: "Laden Sie die Datei zur Prüfung mit der Schaltfläche L: Die neue",
        64: "Sprache erscheint mit ihrer Flagge als vierter Eintrag der Liste.",
        66: "Senden Sie dann beide Dateien über den E-Mail-Link unten: Ihre",
        67: "Übersetzung kommt in die nächste Version, und Ihr Name erscheint",
        68: "in diesem Fenster.",
        70: "Vielen Dank an die Lehrkräfte und Lernenden, die bereits",
        71: "Korrekturen, Ideen und Übersetzungen geschickt haben: Dank ihnen",
        72: "wird Orvanta für alle besser.",
        74: ASTERISKS,
        76: "Orvanta ist für den Unterricht und das Lernen zu Hause gedacht.",
        77: "Lehrkräfte können es mit dem Beamer zeigen und die Lernenden dann",
        78: "selbst andere Themen und Geschwindigkeiten ausprobieren lassen.",
        80: "Viel Freude mit der Relativitätstheorie!",
        81: "Der E-Mail-Link und die Websites stehen gleich darunter.",
    },
    "ui": [
        "Raum-Zeit-Diagramme von K und K'",                         # 0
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
