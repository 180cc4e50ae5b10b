#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every text of the sources has a finished translation in every language.

Extracts the texts of the current sources with lupdate into temporary copies
of the .ts files, as `cmake --build build --target puckrush_lupdate` would, and
fails on:
- a text with no translation, or an unfinished one (a text added to the
  sources and not yet translated comes in unfinished);
- an entry of a .ts file that the sources no longer have (the files are stale);
- a translation that drops or adds a placeholder (%1, %2, ...; %n may be left
  out of a plural form), or that has a keyboard mnemonic (&) when the source has
  none, or none when the source has one;
- a language of the four missing, or an English file with more than plurals.

With `po`, checks the gettext files of the desktop entry, the AppStream
metadata and the replay file's MIME type the same way: the texts extracted from them now (xgettext), merged
into copies of data/po/*.po (msgmerge), all translated, none fuzzy, none stale,
every language of LINGUAS there and the four among them.

Usage: check_translations.py LUPDATE SRC_DIR TRANSLATIONS_DIR
       check_translations.py po XGETTEXT MSGMERGE MSGFMT DATA_DIR
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

LANGUAGES = ("de", "fr", "es", "it")
PLACEHOLDER = re.compile(r"%(\d+|n)")
MNEMONIC = re.compile(r"&(?!&)")


def messages(path: pathlib.Path):
    """(context, source, comment) -> message element, for every message of the file."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source"), message.findtext("comment") or "")
            found[key] = message
    return found


def forms(message):
    """The translation's texts: one, or one per plural form."""
    translation = message.find("translation")
    if message.get("numerus") == "yes":
        return [f.text or "" for f in translation.iter("numerusform")]
    return [translation.text or ""]


def faults_of(message, where: str) -> list[str]:
    translation = message.find("translation")
    kind = translation.get("type")
    if kind in ("unfinished", "vanished", "obsolete"):
        return [f"{where}: {kind}"]
    source = message.findtext("source")
    wanted = set(PLACEHOLDER.findall(source))
    faults = []
    for text in forms(message):
        if not text.strip():
            faults.append(f"{where}: an empty translation")
            continue
        have = set(PLACEHOLDER.findall(text))
        if message.get("numerus") == "yes":
            have.add("n")
        if have != wanted | ({"n"} if message.get("numerus") == "yes" else set()):
            faults.append(f"{where}: placeholders {sorted(have)} in {text!r}, "
                          f"the source has {sorted(wanted)}")
        if len(MNEMONIC.findall(text)) != len(MNEMONIC.findall(source)):
            faults.append(f"{where}: the mnemonic (&) of the source is not kept in {text!r}")
    return faults


def check_po(xgettext: str, msgmerge: str, msgfmt: str, data: pathlib.Path) -> list[str]:
    po = data / "po"
    faults = []
    linguas = (po / "LINGUAS").read_text(encoding="utf-8").split()
    faults += [f"LINGUAS lacks {lang}" for lang in LANGUAGES if lang not in linguas]
    with tempfile.TemporaryDirectory() as scratch:
        pots = []
        for template, options in (("org.example.puckrush.desktop.in", ["-L", "Desktop"]),
                                  ("org.example.puckrush.metainfo.xml", []),
                                  ("org.example.puckrush.xml", [])):
            pot = pathlib.Path(scratch) / (template + ".pot")
            subprocess.run([xgettext, "--from-code=UTF-8", *options, "-o", str(pot),
                            str(data / template)], check=True)
            pots.append(pot)
        merged_pot = pathlib.Path(scratch) / "puckrush.pot"
        subprocess.run([str(pathlib.Path(xgettext).with_name("msgcat")), "-o", str(merged_pot), *map(str, pots)], check=True)
        for lang in linguas:
            source = po / f"{lang}.po"
            if not source.exists():
                faults.append(f"{source.name}: missing, though LINGUAS names it")
                continue
            fresh = pathlib.Path(scratch) / source.name
            subprocess.run([msgmerge, "--quiet", "--no-fuzzy-matching", "-o", str(fresh),
                            str(source), str(merged_pot)], check=True)
            stats = subprocess.run([msgfmt, "--check", "--statistics", "-o", os.devnull,
                                    str(fresh)], capture_output=True, text=True)
            if stats.returncode != 0 or re.search(r"fuzzy|untranslated", stats.stderr):
                faults.append(f"{source.name}: {stats.stderr.strip()}")
            if "\n#~ " in "\n" + fresh.read_text(encoding="utf-8"):
                faults.append(f"{source.name}: holds texts the entry and the metadata no longer have")
            print(f"{source.name}: {stats.stderr.strip().splitlines()[-1]}")
    return faults


# What a translated manual page keeps as the English page has it: options,
# keys, file names and environment variables and signals (all-capital words).
# Argument placeholders (capital words of .I/.IR/.BI/.RI lines) and the copyright
# notice, the last section, are prose and translated.
MAN_TOKENS = re.compile(
    r'(?:^|(?<=[\s"]))\\-(?:\\-)?[a-z]+'        # -h, --size, -platform
    r'|Ctrl\+(?:\\-|\S)|\bF\d+\b|\bEscape\b|\bAlt\b'  # keys
    r'|[~.\w-]*/[\w./-]*|\b[\w-]+(?:\.[\w-]+)*\.(?:conf|sqlite|bad)\b'  # files
    r'|\b[A-Z][A-Z0-9_]{2,}\b', re.MULTILINE)       # XDG_DATA_HOME, SIGHUP, CSV


def man_tokens(text: str) -> set[str]:
    body = text[:text.rfind("\n.SH ")]
    lines = [line for line in body.splitlines() if not re.match(r"\.(?:TH|SH)\b", line)]
    placeholders = {token for line in lines if re.match(r"\.(?:I|IR|BI|RI)\b", line)
                    for token in re.findall(r"\b[A-Z]{3,}\b", line)}
    return set(MAN_TOKENS.findall("\n".join(lines))) - placeholders


def man_shape(text: str) -> tuple[int, ...]:
    return tuple(len(re.findall(rf"^\.{macro}\b", text, re.MULTILINE)) for macro in ("SH", "TP", "PP"))


def check_man(man: pathlib.Path) -> list[str]:
    """A translated page per language that names what the English one names,
    in as many sections and paragraphs (a page left behind an edit of the
    English one fails)."""
    faults = []
    for english in sorted(man.glob("*.[1-9]")):
        text = english.read_text(encoding="utf-8")
        if english.name == "puckrush-trace.1":
            continue  # a developer's tool: English only
        for lang in LANGUAGES:
            page = man / lang / english.name
            if not page.exists():
                faults.append(f"{lang}/{english.name}: missing")
                continue
            translated = page.read_text(encoding="utf-8")
            for token in sorted(man_tokens(text) - man_tokens(translated)):
                faults.append(f"{lang}/{english.name}: lacks {token}")
            if man_shape(translated) != man_shape(text):
                faults.append(f"{lang}/{english.name}: {man_shape(translated)} sections, items and "
                              f"paragraphs where the English page has {man_shape(text)}")
        print(f"{english.name}: {len(man_tokens(text))} names checked in {len(LANGUAGES)} languages")
    return faults


def report(faults, remedy) -> int:
    """Prints the faults and, if there are any, what to do about them."""
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(remedy, file=sys.stderr)
    return 1 if faults else 0


def main() -> int:
    if sys.argv[1] == "man":
        return report(check_man(pathlib.Path(sys.argv[2])),
                      "Bring data/man/<language>/ up to date with the English page "
                      "(docs/translating.md).")
    if sys.argv[1] == "po":
        return report(check_po(sys.argv[2], sys.argv[3], sys.argv[4], pathlib.Path(sys.argv[5])),
                      "Bring the files up to date with `cmake --build build --target "
                      "puckrush_msgmerge`, then translate (docs/translating.md).")
    lupdate, src, folder = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    faults = []
    files = sorted(folder.glob("puckrush_*.ts"))
    languages = {f.stem.removeprefix("puckrush_") for f in files}
    faults += [f"no translation into {lang} (puckrush_{lang}.ts)"
               for lang in LANGUAGES if lang not in languages]
    with tempfile.TemporaryDirectory() as scratch:
        for ts in files:
            language = ts.stem.removeprefix("puckrush_")
            fresh = pathlib.Path(scratch) / ts.name
            shutil.copyfile(ts, fresh)
            command = [lupdate, "-silent", "-locations", "none", "-no-obsolete",
                       "-source-language", "en", "-target-language", language]
            if language == "en":
                command.append("-pluralonly")
            subprocess.run(command + [str(src), "-ts", str(fresh)], check=True,
                           stdout=subprocess.DEVNULL)
            stored, current = messages(ts), messages(fresh)
            for key in stored.keys() - current.keys():
                faults.append(f"{ts.name}: {key[0]} {key[1]!r} is no longer in the sources")
            for key, message in current.items():
                where = f"{ts.name}: {key[0]} {key[1]!r}"
                if key not in stored:
                    faults.append(f"{where}: not translated yet")
                    continue
                if language == "en" and message.get("numerus") != "yes":
                    faults.append(f"{where}: the English file holds only plural forms")
                faults += faults_of(message, where)
            print(f"{ts.name}: {len(current)} texts")
    return report(faults, "Bring the files up to date with `cmake --build build --target "
                          "puckrush_lupdate`, then translate what is unfinished "
                          "(docs/translating.md).")


if __name__ == "__main__":
    sys.exit(main())
