#!/usr/bin/env python3
"""Finishes the built web site (scripts/web_build.sh runs it).

  web_site.py message TABLE INDEX
      Puts the message that a page opened from a file shows into INDEX, in
      place of "<!-- file-message -->": the words NeedsServer,
      ServerWithPython and ServerChromebook of TABLE (the program's one table
      of words) in every language, each in an element with its lang
      attribute. It has to stand in the HTML itself: a browser that refuses
      the page's modules from a file runs no module that could read words.js.

  web_site.py stamp SITE TEMPLATE
      Writes SITE/sw.js from TEMPLATE (web/sw.js) with the list of the site's
      files and a version: a digest of all of them, so that any change to the
      site makes a new service worker and a new offline copy.
"""

import hashlib
import html
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_words  # noqa: E402

MARK = "<!-- file-message -->"
SKIPPED = {"obj", "sw.js"}


def message(table, index):
    words = dict(make_words.read_table(table))
    problems = make_words.check(list(words.items()))
    if problems:
        raise SystemExit("web_site: %s" % "; ".join(problems))
    code = lambda text: "<code>%s</code>" % html.escape(text)
    parts = []
    for language in make_words.LANGUAGES:
        text = lambda name: html.escape(words[name][language])
        how = text("ServerWithPython").replace("%1", code("python3 -m http.server")).replace(
            "%2", code("http://localhost:8000/"))
        parts.append('<div lang="%s" hidden><p>%s</p><p>%s</p><p>%s</p></div>'
                     % (language, text("NeedsServer"), how, text("ServerChromebook")))
    with open(index, encoding="utf-8") as f:
        page = f.read()
    if MARK not in page:
        raise SystemExit("web_site: %s has no %s" % (index, MARK))
    with open(index, "w", encoding="utf-8") as f:
        f.write(page.replace(MARK, "\n".join(parts)))


def site_files(site):
    files = []
    for folder, dirs, names in os.walk(site):
        rel = os.path.relpath(folder, site)
        dirs[:] = sorted(d for d in dirs if not (rel == "." and d in SKIPPED))
        for name in sorted(names):
            path = os.path.normpath(os.path.join(rel, name)).replace(os.sep, "/")
            if path not in SKIPPED:
                files.append(path)
    return sorted(files)


def stamp(site, template):
    files = site_files(site)
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.encode("utf-8") + b"\0")
        with open(os.path.join(site, path), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(template, encoding="utf-8") as f:
        worker = f.read()
    listed = ", ".join("'%s'" % p.replace("\\", "\\\\").replace("'", "\\'") for p in files)
    for mark, value in (("'@VERSION@'", "'%s'" % digest.hexdigest()[:16]), ("['@FILES@']", "[%s]" % listed)):
        if mark not in worker:
            raise SystemExit("web_site: %s has no %s" % (template, mark))
        worker = worker.replace(mark, value)
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)


def main(argv):
    if len(argv) == 4 and argv[1] == "message":
        message(argv[2], argv[3])
    elif len(argv) == 4 and argv[1] == "stamp":
        stamp(argv[2], argv[3])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
