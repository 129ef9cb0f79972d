#!/usr/bin/env python3
"""Checks the layering of the source tree and the words it uses.

Fails (exit 1, one line per finding) when
  - a core folder includes a Qt header;
  - a core folder includes a header of a GUI folder (app/, view/qt, the
    Qt halves of dialogs/report/cad/tableeditor, platform/qt), or a core
    test includes a GUI test folder;
  - luminaires/ includes document/ (the document sits above it);
  - any file of the table editor (its windows, core and tests) includes the
    lighting program's shell (app/): what both programs need lives below
    them (see APART);
  - a core folder includes the core half of a window layer that sits above
    it (see UPPER_CORE);
  - a file name, code word or comment names the requirements document or
    one of its numbered sections.
Usage: check_layers.py [SOURCE_DIR]  (default: the repository of this script)
"""
import os
import re
import subprocess
import sys

# Folders whose code is plain C++ (with their tests and fuzz targets).
CORE = ["platform", "model", "dbaccess", "cipher", "luminaires", "calc", "document", "view/core",
        "app/core", "dialogs/core", "report/core", "cad", "import", "tableeditor/core", "tools",
        "testsupport", "bench"]
# Folders of the Qt layer; their subfolders belong to them unless listed in CORE.
GUI = ["app", "view/qt", "dialogs", "report", "cad/qt", "tableeditor", "platform/qt"]
# Folder -> folders it must not include, besides the GUI ones.
FORBIDDEN = {"luminaires": ["document"]}
# Programs that stand beside each other: top folder -> folders that none of
# its files, windows and tests included, may include.
APART = {"tableeditor": ["app"]}
# The core halves of the window layers sit above the libraries, lowest
# first: the main window's rules, the dialogs' rules. Each may
# include the ones before it (a dialog's rules use the shell's tree model and
# road generator: dialogs/core -> app/core is allowed, as the link runs that
# way only), never one after it; the libraries below include none of them.
# The report's core, the programs and test helpers stand on top.
UPPER_CORE = ["app/core", "dialogs/core"]
TOP_CORE = ["report/core", "tools", "bench", "testsupport"]

QT_INCLUDE = re.compile(r'^\s*#\s*include\s*<(Q[A-Za-z]+|Qt[A-Za-z]*/[^>]*|q[a-z]+\.h)>')
LOCAL_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# Built from parts so that this file does not find itself.
SPEC = "sp" + "ec"
WORDS = re.compile(r"(?<![A-Za-z])(?:%s|%ss|%sification|%sifications)(?![a-z])|(?<=[a-z0-9_])%s(?![a-z])|"
                   r"\bPart\s+\d+\.\d+" % (SPEC, SPEC, SPEC, SPEC, SPEC.capitalize()),
                   re.IGNORECASE)
# Case-sensitive parts of the word check: a type or variable named after it.
CODE_WORDS = re.compile(r"[A-Za-z0-9_]%s(?![a-z])|\b%s_|_%s\b" % (SPEC.capitalize(), SPEC, SPEC))
SOURCE_EXT = (".h", ".cpp", ".inc", ".py", ".sh", ".txt", ".cmake", ".md", ".json", ".ini", ".in")


def owner(path, folders):
    """The longest folder of `folders` that holds `path`, or None."""
    best = None
    for f in folders:
        if path == f or path.startswith(f + "/"):
            if best is None or len(f) > len(best):
                best = f
    return best


def is_core(path):
    core, gui = owner(path, CORE), owner(path, GUI)
    if core is None:
        return False
    return gui is None or len(core) > len(gui)


def is_gui(path):
    return owner(path, GUI) is not None and not is_core(path)


def reaches_above(folder, target):
    """Whether core `folder` including `target` reaches an upper core folder above it."""
    above = owner(target, UPPER_CORE)
    if above is None or folder in TOP_CORE:
        return False
    if folder not in UPPER_CORE:
        return True
    return UPPER_CORE.index(above) > UPPER_CORE.index(folder)


def tracked_files(root):
    out = subprocess.run(["git", "ls-files"], cwd=root, capture_output=True, text=True)
    if out.returncode == 0 and out.stdout:
        return out.stdout.split()
    files = []
    for d, _, names in os.walk(root):
        if "/build" in d or "/." in d:
            continue
        files += [os.path.relpath(os.path.join(d, n), root) for n in names]
    return files


def check(root):
    findings = []
    me = os.path.relpath(os.path.abspath(__file__), root)
    for path in tracked_files(root):
        if path == me:
            continue
        if WORDS.search(os.path.basename(path)) or CODE_WORDS.search(os.path.basename(path)):
            findings.append(f"{path}: the file name names the requirements document")
        if not path.endswith(SOURCE_EXT) and "/" in path:
            continue
        try:
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                lines = f.read().split("\n")
        except OSError:
            continue
        code = path.endswith((".h", ".cpp"))
        core = code and is_core(path)
        folder = owner(path, CORE) or ""
        apart = APART.get(path.split("/")[0], []) if code else []
        for n, line in enumerate(lines, 1):
            m = WORDS.search(line) or CODE_WORDS.search(line)
            if m:
                findings.append(f"{path}:{n}: names the requirements document ('{m.group(0)}')")
            inc = LOCAL_INCLUDE.match(line) if apart else None
            for other in apart:
                if inc and inc.group(1).startswith(other + "/"):
                    findings.append(f"{path}:{n}: {path.split('/')[0]}/ must not include {other}/: {inc.group(1)}")
            if not core:
                continue
            if QT_INCLUDE.match(line):
                findings.append(f"{path}:{n}: a core file includes a Qt header: {line.strip()}")
                continue
            inc = LOCAL_INCLUDE.match(line)
            if not inc:
                continue
            target = inc.group(1)
            if is_gui(target):
                findings.append(f"{path}:{n}: a core file reaches the GUI layer: {target}")
            for bad in FORBIDDEN.get(folder, []):
                if target.startswith(bad + "/"):
                    findings.append(f"{path}:{n}: {folder}/ must not include {bad}/: {target}")
            if reaches_above(folder, target):
                findings.append(f"{path}:{n}: {folder}/ reaches a layer above it: {target}")
    return findings


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    findings = check(os.path.abspath(root))
    for line in findings:
        print(line)
    if findings:
        print(f"layer check: {len(findings)} finding(s)")
        return 1
    print("layer check: clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
