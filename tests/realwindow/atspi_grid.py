#!/usr/bin/env python3
"""Reads a puzzle through the accessibility bus as a screen reader does (run it under
atspi.sh): the grid is a table of the puzzle's size whose cells read its letters, arrow keys
move the focused cell, and a word found and a selection refused are announced.

Usage: atspi_grid.py PROGRAM_DIR WORK_DIR SCREENSHOT_DIR
"""
import os
import re
import subprocess
import sys

import pyatspi

from atspi_check import Check, xdotool

bin_dir, work, shots = sys.argv[1:4]
events = []
check = Check(work, shots, "atspi")
check.write_profile()
fail, pump, wait_for, window = check.fail, check.pump, check.wait_for, check.window


def find(root, role, name=None):
    return pyatspi.findDescendant(
        root, lambda a: a is not None and a.getRole() == role
        and (name is None or a.name == name))


# ---- what the book holds, from the command-line twin
shown = subprocess.run([os.path.join(bin_dir, "vexbook"), "show",
                        os.path.join(work, "sample.pbk"), "1"],
                       capture_output=True, text=True, check=True).stdout
width, height = map(int, re.search(r"^Size: (\d+) x (\d+)", shown, re.M).groups())
grid_rows = re.search(r"^Grid:\n((?:  \S+\n)+)", shown, re.M).group(1).split()
words = {m.group(1): tuple(map(int, m.groups()[1:])) for m in
         re.finditer(r"^  (\S+) +\((\d+),(\d+)\)-\((\d+),(\d+)\)$", shown, re.M)}

# ---- the program, with a puzzle open
env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_RUNTIME_DIR=work + "/run")
program = check.program = subprocess.Popen(
    [os.path.join(bin_dir, "vexillograndiana"), "--appdir", work,
     os.path.join(work, "sample.pbk")],
    env=env, stderr=open(os.path.join(work, "stderr"), "w"))
try:
    chooser = window("^Choose a Puzzle")
    xdotool("windowactivate", "--sync", chooser, "key", "--clearmodifiers", "Return")
    window("^Vexillograndiana! v")

    def grid_table():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "vexillograndiana":
                return find(app, pyatspi.ROLE_TABLE, "Puzzle grid")
        return None

    grid = wait_for("the puzzle grid on the bus", grid_table, 20)
    app = grid.getApplication()
    table = grid.queryTable()
    if (table.nRows, table.nColumns) != (height, width):
        fail("the table is %d x %d, the puzzle %d x %d"
             % (table.nColumns, table.nRows, width, height))
    if grid.childCount != width * height:
        fail("the table has %d cells" % grid.childCount)
    for col in range(width):
        name = table.getAccessibleAt(0, col).name
        if name != grid_rows[0][col]:
            fail("cell (1,%d) reads %r, the grid has %r" % (col + 1, name, grid_rows[0][col]))
    print("table %d x %d, first row %s" %
          (table.nColumns, table.nRows,
           "".join(table.getAccessibleAt(0, c).name for c in range(width))))

    word_list = find(app, pyatspi.ROLE_LIST, "Words to find")
    if word_list is None:
        fail("no list named 'Words to find'")

    def record(event):
        events.append((event.type, event.source, event.source.name))

    pyatspi.Registry.registerEventListener(
        record, "object:state-changed:focused", "object:property-change:accessible-name")
    pump(1)

    # The grid takes the focus as a user's click gives it; the click's mark is taken back.
    cell = table.getAccessibleAt(0, 0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(cell.x + cell.width // 2), str(cell.y + cell.height // 2),
            "click", "3")
    wait_for("the first cell focused",
             lambda: table.getAccessibleAt(0, 0).getState().contains(pyatspi.STATE_FOCUSED))

    def focused_cell():
        for e in reversed(events):
            if e[0] == "object:state-changed:focused" and e[1].getRole() == pyatspi.ROLE_TABLE_CELL:
                i = e[1].getIndexInParent()
                return (table.getRowAtIndex(i), table.getColumnAtIndex(i), e[2])
        return None

    for key, place in (("Right", (0, 1)), ("Down", (1, 1)), ("Left", (1, 0)), ("Up", (0, 0))):
        del events[:]
        xdotool("key", "--clearmodifiers", key)
        got = wait_for("the focus event after " + key, focused_cell)
        want = (place[0], place[1], grid_rows[place[0]][place[1]])
        if got != want:
            fail("after %s the focused cell is %r, not %r" % (key, got, want))
        print("%s: focused cell row %d column %d reads %s" % ((key,) + got))

    # Find the word as a keyboard user does: to its first letter, Space, to its last, Space.
    word = "KNEW"
    r1, c1, r2, c2 = words[word]
    if r1 != 1 or r2 != 1:
        fail("the sample puzzle changed: %s is not on the first row" % word)
    del events[:]
    xdotool("key", "--clearmodifiers", *(["Right"] * (c1 - 1)), "space",
            *(["Right"] * (c2 - c1)), "space")
    want = "%s found, %d words left" % (word, len(words) - 1)

    def announced():
        return any(e[0] == "object:property-change:accessible-name" and e[2] == want
                   and e[1].getRole() == pyatspi.ROLE_STATUS_BAR for e in events)
    wait_for("the announcement '%s'" % want, announced)
    print("announced: " + want)
    found = [e[2] for e in events
             if e[0] == "object:property-change:accessible-name" and e[2].endswith(", found")]
    if len(found) != len(word) or "".join(n[0] for n in found) != word:
        fail("the word's cells were renamed %r" % found)
    print("cells renamed: " + ", ".join(found))
    if word in [word_list.getChildAtIndex(i).name for i in range(word_list.childCount)]:
        fail("the word list still holds " + word)
    subprocess.run(["import", "-window", "root", os.path.join(shots, "atspi-found.png")],
                   check=True)

    # Two letters that make no word: refused, with the text the message box shows.
    del events[:]
    xdotool("key", "--clearmodifiers", "space", "Left", "space")
    want = "There is no word at the coordinates you selected!"
    wait_for("the announcement '%s'" % want, announced)
    print("announced: " + want)
    box = window("^Solving a Puzzle")
    subprocess.run(["import", "-window", "root", os.path.join(shots, "atspi-refused.png")],
                   check=True)
    xdotool("windowactivate", "--sync", box, "key", "--clearmodifiers", "Return")
finally:
    program.kill()
    program.wait()
print("ok")
