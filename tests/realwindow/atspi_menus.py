#!/usr/bin/env python3
"""Reads the menu bar of the program through the accessibility bus in the language of its
locale (run it under german.sh): German for a German locale, English for a language it has no
translation for. The German windows are opened by their German names and photographed for a
person to look at.

Usage: atspi_menus.py PROGRAM_DIR WORK_DIR SCREENSHOT_DIR
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

bin_dir, work, shots = sys.argv[1:4]
program = None


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    subprocess.run(["import", "-window", "root", os.path.join(shots, "german-failed.png")])
    stderr = os.path.join(work, "stderr")
    if os.path.exists(stderr):
        print("--- the program said:\n" + open(stderr).read(), file=sys.stderr)
    if program is not None:
        program.kill()
    sys.exit(1)


def pump(seconds):
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(what, test, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        pump(0.1)
        found = test()
        if found:
            return found
    fail("waited %d s for %s" % (seconds, what))


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def window(pattern):
    # xdotool matches the title byte by byte: ".+" stands for a letter such as "ä".
    def search():
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                             capture_output=True, text=True).stdout.split()
        return out[0] if out else None
    return wait_for("a window named " + pattern, search)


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
    global program
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               XDG_RUNTIME_DIR=os.path.join(work, "run"), LANGUAGE=language, LANG=lang)
    env.pop("LC_ALL", None)
    env.pop("LC_MESSAGES", None)
    program = subprocess.Popen([os.path.join(bin_dir, "vexillograndiana"), "--appdir", work,
                                *arguments],
                               env=env, stderr=open(os.path.join(work, "stderr"), "w"))


def stop():
    global program
    program.terminate()
    if program.wait(20) != 0:
        fail("the program ended with %d" % program.returncode)
    program = None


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
