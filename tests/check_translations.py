#!/usr/bin/env python3
"""Checks the translations of the program's own texts (menus, dialogs,
messages): every translation file translates every text, keeps its
placeholders, and holds exactly the texts the sources ask for (lupdate run
over the sources into copies finds nothing new and nothing gone).

usage: check_translations.py SOURCE_DIR LUPDATE
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

LANGUAGES = ["it", "fr", "es", "pt", "de"]


def messages(path):
    """(context, source) -> (translation, type) of a .ts file."""
    out = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            out[(name, message.findtext("source"))] = (translation.text or "", translation.get("type", ""))
    return out


def main():
    source_dir, lupdate = sys.argv[1], sys.argv[2]
    folder = os.path.join(source_dir, "resources", "translations")
    problems = []
    sets = {}
    for code in LANGUAGES:
        path = os.path.join(folder, "orvanta_%s.ts" % code)
        found = messages(path)
        sets[code] = set(found)
        for (context, source), (text, kind) in sorted(found.items()):
            where = "%s: %s: %r" % (code, context, source)
            if kind or not text.strip():
                problems.append(where + " is not translated")
                continue
            if sorted(re.findall(r"%\d", source)) != sorted(re.findall(r"%\d", text)):
                problems.append(where + " loses or adds a placeholder: %r" % text)
    # Every language has the same texts.
    first = sets[LANGUAGES[0]]
    for code in LANGUAGES[1:]:
        if sets[code] != first:
            problems.append("%s and %s hold different texts" % (LANGUAGES[0], code))

    # The sources ask for exactly these texts.
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, "orvanta_it.ts")
        shutil.copy(os.path.join(folder, "orvanta_it.ts"), copy)
        subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none",
                        os.path.join(source_dir, "ui"), os.path.join(source_dir, "output"),
                        os.path.join(source_dir, "app"), "-ts", copy], check=True)
        now = set(messages(copy))
        for context, source in sorted(now - first):
            problems.append("not in the translation files: %s: %r" % (context, source))
        for context, source in sorted(first - now):
            problems.append("no longer in the sources: %s: %r" % (context, source))

    for p in problems:
        print(p)
    if problems:
        return 1
    print("%d texts, translated into %s" % (len(first), ", ".join(LANGUAGES)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
