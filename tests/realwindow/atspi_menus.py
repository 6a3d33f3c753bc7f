#!/usr/bin/env python3
"""Reads the menu bar of the program through the accessibility bus in the language of its
locale (run it under atspi.sh): German for a German locale, English for a language it has no
translation for. The German windows are opened by their German names and photographed for a
person to look at.

Usage: atspi_menus.py PROGRAM_DIR WORK_DIR SCREENSHOT_DIR
"""
import os
import subprocess
import sys

import pyatspi

from atspi_check import Check, xdotool

bin_dir, work, shots = sys.argv[1:4]
check = Check(work, shots, "german", wait_seconds=20)
check.write_profile(["Get Puzzle At Beg=False"])
fail, pump, wait_for, window = check.fail, check.pump, check.wait_for, check.window


def shoot(name):
    pump(0.5)
    path = os.path.join(shots, name)
    subprocess.run(["import", "-window", "root", path], check=True)
    print("screenshot: " + path)


def menu_titles():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "vexillograndiana":
            bar = pyatspi.findDescendant(
                app, lambda a: a is not None and a.getRole() == pyatspi.ROLE_MENU_BAR)
            if bar is not None and bar.childCount > 0:
                return [bar.getChildAtIndex(i).name for i in range(bar.childCount)]
    return None


def start(language, lang, *arguments):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               XDG_RUNTIME_DIR=os.path.join(work, "run"), LANGUAGE=language, LANG=lang)
    env.pop("LC_ALL", None)
    env.pop("LC_MESSAGES", None)
    check.program = subprocess.Popen(
        [os.path.join(bin_dir, "vexillograndiana"), "--appdir", work, *arguments],
        env=env, stderr=open(os.path.join(work, "stderr"), "w"))


def stop():
    program, check.program = check.program, None
    program.terminate()
    if program.wait(20) != 0:
        fail("the program ended with %d" % program.returncode)


def expect_menus(expected):
    titles = wait_for("the menu bar on the bus", menu_titles)
    if titles != expected:
        fail("the menu bar reads %r, expected %r" % (titles, expected))
    print("menu bar: " + ", ".join(titles))


def dialog(keys, title, shot, close="Escape"):
    """Opens a window by keys on the main window, waits for its German title, photographs it
    and closes it."""
    xdotool("windowactivate", "--sync", main)
    for k in keys:
        xdotool("key", "--clearmodifiers", k)
        pump(0.5)
    found = window(title)
    shoot(shot)
    xdotool("windowactivate", "--sync", found, "key", "--clearmodifiers", close)
    wait_for("the window %s to close" % title, lambda: not subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", title],
        capture_output=True, text=True).stdout.split())


# ---- German, with a puzzle open
start("de", "de_DE.UTF-8", os.path.join(work, "sample.pbk"))
chooser = window("^R.+tsel w.+hlen")
shoot("german-choose.png")
xdotool("windowactivate", "--sync", chooser, "key", "--clearmodifiers", "Return")
main = window("^Vexillograndiana! v")
expect_menus(["Datei", "Anzeigen", "Optionen", "Erstellen", "Hilfe"])
xdotool("windowactivate", "--sync", main)
shoot("german-main.png")
xdotool("key", "--clearmodifiers", "alt+d")
pump(1)
shoot("german-file-menu.png")
xdotool("key", "--clearmodifiers", "Escape")
pump(0.5)
# A question: Show Entire Puzzle asks first; Escape answers no.
dialog(["ctrl+e"], "^Ganzes R.+tsel zeigen$", "german-question.png")
# Optionen, then Pfade festlegen by its German accelerator.
dialog(["alt+o", "p"], "^Pfade festlegen$", "german-paths.png")
dialog(["ctrl+t"], "^Zeitvorgabe einstellen$", "german-timer.png")
dialog(["ctrl+u"], "^Kl.+nge festlegen$", "german-sounds.png")
dialog(["ctrl+f"], "^R.+tselschrift$", "german-font.png")
stop()

# ---- German, no puzzle: the building dialogs and the file chooser
start("de", "de_DE.UTF-8")
main = window("^Vexillograndiana! v")
dialog(["alt+d", "f"], "^R.+tselbuch w.+hlen$", "german-open.png")
dialog(["ctrl+d"], "^R.+tsel erstellen - mit dem W.+rterbuch$", "german-random.png")
dialog(["ctrl+b"], "^Neues R.+tsel erstellen$", "german-build.png")
stop()

# ---- a language without a translation: the English the program is written in
start("xx", "C")
window("^Vexillograndiana! v")
expect_menus(["File", "Show", "Options", "Build", "Help"])
stop()
print("German and English menus read from the bus")
