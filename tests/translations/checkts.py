#!/usr/bin/env python3
"""Checks that the translations cover the window program's texts as the sources have them now:
lupdate brings a copy of each .ts file up to date with the sources (the files in the tree stay
as they are), and every text must then have a finished translation that keeps the source's
placeholders and file patterns and, where the source has a keyboard accelerator, exactly one
of its own.

Usage: checkts.py LUPDATE SOURCE_DIR TS_FILE...
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

lupdate, source_dir, ts_files = sys.argv[1], sys.argv[2], sys.argv[3:]
if not ts_files:
    sys.exit("checkts.py: no translation files given")


def placeholders(text):
    return sorted(set(re.findall(r"%\d+", text)))


def patterns(text):
    # A file chooser reads the file pattern of a type out of its parentheses.
    return sorted(re.findall(r"\(\*[^)]*\)", text))


def accelerators(text):
    # "&&" is a literal ampersand; "&" before a letter marks the accelerator.
    return len(re.findall(r"&(?!&)\w", text.replace("&&", "")))


problems = []
with tempfile.TemporaryDirectory() as work:
    for ts in ts_files:
        copy = os.path.join(work, os.path.basename(ts))
        shutil.copyfile(ts, copy)
        run = subprocess.run([lupdate, "-no-obsolete", "-locations", "none",
                              os.path.join(source_dir, "src", "gui"),
                              os.path.join(source_dir, "src", "app"),
                              os.path.join(source_dir, "src", "core"), "-ts", copy],
                             capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("lupdate failed on %s:\n%s%s" % (ts, run.stdout, run.stderr))
        name = os.path.basename(ts)
        for context in ET.parse(copy).getroot().iter("context"):
            where = context.findtext("name")
            for message in context.iter("message"):
                source = message.findtext("source") or ""
                translation = message.find("translation")
                text = translation.text or "" if translation is not None else ""
                label = "%s: %s: %r" % (name, where, source)
                if translation is None or translation.get("type") in ("unfinished", "vanished",
                                                                      "obsolete") or not text:
                    problems.append(label + " has no finished translation")
                    continue
                if placeholders(source) != placeholders(text):
                    problems.append("%s keeps %s as %r" % (label, placeholders(source), text))
                if patterns(source) != patterns(text):
                    problems.append("%s keeps the file patterns %s as %r"
                                    % (label, patterns(source), text))
                if accelerators(source) and accelerators(text) != 1:
                    problems.append("%s needs one accelerator in %r" % (label, text))

for p in problems:
    print(p)
if problems:
    print("%d problem(s); run the update_translations build target and translate the new "
          "texts" % len(problems))
    sys.exit(1)
print("every text is translated in %s" % ", ".join(os.path.basename(t) for t in ts_files))
