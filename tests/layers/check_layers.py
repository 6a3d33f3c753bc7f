#!/usr/bin/env python3
"""Holds the includes of src/ to the layers ARCHITECTURE.md describes.

Core sees neither the paint module nor the windows; the paint module and vexbook see no
window; every include that names a folder says its library; and the window library's folders
include only their own folder and the folders below them, so they form no loop.
Prints each include that breaks a rule and exits 1 when there is one.
"""
import pathlib
import re
import sys

# The window library's folders, lowest first. A folder may include the ones before it;
# folders of one rank (settings, output) do not include each other.
GUI_RANKS = {
    "platform": 0,
    "state": 1,
    "dialogs": 2,
    "solve": 3,
    "building": 4,
    "settings": 5,
    "output": 5,
    "shell": 6,
}
# What each library may name, by the first word of the include.
LIBRARY_SEES = {
    "core": {"core"},
    "paint": {"core", "paint"},
    "cli": {"core", "paint"},
    "gui": {"core", "paint", "gui"},
    "app": {"core", "paint", "gui"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def problems(src: pathlib.Path):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        rel = path.relative_to(src)
        library = rel.parts[0]
        folder = rel.parts[1] if library == "gui" and len(rel.parts) > 2 else None
        for name in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if "/" not in name:
                continue  # the file's own header or a neighbour, beside it
            first = name.split("/")[0]
            if first not in ("core", "paint", "gui"):
                yield f"{rel}: \"{name}\" does not say its library (core/, paint/, gui/)"
            elif first not in LIBRARY_SEES[library]:
                yield f"{rel}: {library} must not include \"{name}\""
            elif folder and first == "gui":
                target = name.split("/")[1]
                if target == folder:
                    continue
                if target not in GUI_RANKS or folder not in GUI_RANKS:
                    yield f"{rel}: \"{name}\": gui/{folder if folder not in GUI_RANKS else target}/ has no place in the layers"
                elif GUI_RANKS[target] >= GUI_RANKS[folder]:
                    yield f"{rel}: gui/{folder}/ must not include \"{name}\" (not below it)"


def self_test():
    """The rules catch what they are for, in a small tree made for it."""
    import tempfile

    tree = {
        "core/storage/a.cpp": '#include "a.h"\n#include "gui/shell/mainform.h"\n',
        "core/storage/b.cpp": '#include "storage/a.h"\n',
        "paint/paint/c.cpp": '#include "gui/state/desktop.h"\n#include "core/common/x.h"\n',
        "gui/platform/d.cpp": '#include "gui/shell/mainform.h"\n#include "gui/platform/e.h"\n',
        "gui/solve/f.cpp": '#include "gui/dialogs/modalform.h"\n#include "gui/building/g.h"\n',
        "gui/settings/h.cpp": '#include "gui/output/i.h"\n#include "gui/solve/f.h"\n',
        "gui/newplace/j.cpp": '#include "gui/state/desktop.h"\n',
    }
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in tree.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        found = [line.split(":")[0] for line in problems(root)]
    expected = ["core/storage/a.cpp", "core/storage/b.cpp", "gui/newplace/j.cpp",
                "gui/platform/d.cpp", "gui/settings/h.cpp", "gui/solve/f.cpp",
                "paint/paint/c.cpp"]
    if found != expected:
        print(f"self-test: found {found}, expected {expected}")
        return 1
    return 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    found = list(problems(src))
    for line in found:
        print(line)
    if not any(src.rglob("*.cpp")):
        print(f"no sources under {src}")
        return 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
