#!/usr/bin/env python3
"""layer_includes.py SOURCE_ROOT QT_HEADERS: checks every include of the layers'
sources against the layer graph of docs/ARCHITECTURE.md, and prints each include
that breaks it.

A layer's folder holds a folder per part (surface, pointquest, gridstudio,
coordcheck). A file may include a header of its own layer or a lower one, of its
own part or of a part that part may use, and the headers of the Qt modules its layer
may use. The include paths already keep a lower library from seeing a higher
layer's folder; this check also holds the parts apart within a layer and catches a
Qt header named through its module's folder (<QtGui/QImage>)."""
import pathlib
import re
import sys

LAYERS = ["core", "drawing", "controls", "windows"]
QT_MODULES = {
    "core": {"QtCore"},
    "drawing": {"QtCore", "QtGui"},
    "controls": {"QtCore", "QtGui", "QtWidgets"},
    "windows": {"QtCore", "QtGui", "QtWidgets"},
}
# Sound plays through a module loaded at the first sound, the one user of Multimedia.
# Printing is the desk's print page's alone; the pages it prints are the drawing
# layer's, painted on any paged device.
QT_EXTRA = {"controls/surface/sound_module.cpp": {"QtMultimedia"},
            "windows/classdesk/print_page.cpp": {"QtPrintSupport"}}
# Which parts a part may use. A drawing saved as a game level keeps to the game's
# board, so the studio may use the game's rules; the checker reads, draws and plays
# both programs' files, and the teachers' desk does so through the checker (its
# About window shows the licence the studio writes, the one of the whole package).
PARTS = {
    "surface": {"surface"},
    "pointquest": {"surface", "pointquest"},
    "gridstudio": {"surface", "gridstudio", "pointquest"},
    "coordcheck": {"surface", "pointquest", "gridstudio", "coordcheck"},
    "classdesk": {"surface", "gridstudio", "coordcheck", "classdesk"},
}
# The studio's windows stay out of the game's and the other way round; only the
# checker's previews play the programs' windows, and the teachers' desk shows them.
WINDOW_PARTS = {
    "pointquest": {"surface", "pointquest"},
    "gridstudio": {"surface", "gridstudio"},
    "coordcheck": {"surface", "pointquest", "gridstudio", "coordcheck"},
    "classdesk": {"surface", "coordcheck", "classdesk"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def node(path, root):
    """The (layer, part) of a source, or None for a file outside the layers."""
    parts = path.relative_to(root).parts
    if len(parts) < 3 or parts[0] not in LAYERS:
        return None
    if parts[1] == "tests" or parts[1] == "bench":
        return parts[0], "surface"
    return parts[0], parts[1]


def allowed(source, target):
    layer, part = source
    target_layer, target_part = target
    if LAYERS.index(target_layer) > LAYERS.index(layer):
        return False
    if target_layer == "windows":
        return target_part in WINDOW_PARTS.get(part, set())
    return target_part in PARTS.get(part, set())


def qt_module(header, qt_headers):
    if "/" in header:
        module = header.split("/")[0]
        return module if module.startswith("Qt") else None
    if not header.startswith(("Q", "q")):
        return None
    for folder in qt_headers.glob("Qt*"):
        if (folder / header).is_file():
            return folder.name
    return None


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    qt_headers = pathlib.Path(sys.argv[2])
    faults = []
    checked = 0
    for layer in LAYERS:
        for path in sorted((root / layer).rglob("*")):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            source = node(path, root)
            if source is None:
                continue
            checked += 1
            name = str(path.relative_to(root))
            for kind, header in INCLUDE.findall(path.read_text(encoding="utf-8")):
                if kind == '"':
                    if (path.parent / header).is_file():
                        continue
                    in_tests = path.relative_to(root).parts[1] in ("tests", "bench")
                    if in_tests and header.startswith("tests/support/"):
                        continue
                    homes = [l for l in LAYERS if (root / l / header).is_file()]
                    if not homes:
                        faults.append(f"{name}: \"{header}\" is in no layer")
                    elif not allowed(source, (homes[0], header.split("/")[0])):
                        faults.append(f"{name}: \"{header}\" is in {homes[0]}/, which "
                                      f"{source[0]}/{source[1]} may not use")
                else:
                    module = qt_module(header, qt_headers)
                    permitted = QT_MODULES[source[0]] | QT_EXTRA.get(name, set())
                    if path.relative_to(root).parts[1] == "tests":
                        permitted = permitted | {"QtTest"}
                    if module and module not in permitted:
                        faults.append(f"{name}: <{header}> is Qt's {module}, which "
                                      f"the {source[0]} layer may not use")
    if checked == 0:
        print("no sources found under", root)
        return 2
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
