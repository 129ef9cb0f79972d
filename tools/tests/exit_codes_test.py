#!/usr/bin/env python3
"""Every orvia-tool command, given a missing input, a missing data folder or an
output it cannot write, exits 1 (2 for a usage error) with the reason on
stderr, and leaves no output file behind.

usage: exit_codes_test.py ORVIA_TOOL SOURCE_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

TOOL, SOURCE = sys.argv[1], sys.argv[2]
DATA = os.path.join(SOURCE, "data")
EXAMPLE = os.path.join(SOURCE, "examples", "office-and-outdoor.orv")
LDT = os.path.join(SOURCE, "luminaires", "tests", "data")

failures = []


def run(label, args, expected, output=None, says=None, cwd=None):
    result = subprocess.run([TOOL] + args, capture_output=True, text=True, cwd=cwd, timeout=300)
    problems = []
    if result.returncode != expected:
        problems.append("exit %d, expected %d" % (result.returncode, expected))
    if expected != 0 and not result.stderr.strip():
        problems.append("no reason on stderr")
    if says and says not in result.stderr:
        problems.append("stderr does not say %r" % says)
    if output and os.path.lexists(output):
        problems.append("left %s behind" % output)
        if os.path.isfile(output):
            os.remove(output)
        else:
            shutil.rmtree(output, ignore_errors=True)
    if problems:
        failures.append("%s (%s): %s\n    stderr: %s" % (label, " ".join(args), "; ".join(problems),
                                                        result.stderr.strip()[:300]))


def main():
    scratch = tempfile.mkdtemp(prefix="orvia-exit-codes-")
    try:
        # An output below a regular file cannot be written, even as root.
        blocker = os.path.join(scratch, "a-file")
        open(blocker, "w").close()
        unwritable = lambda name: os.path.join(blocker, name)
        out = lambda name: os.path.join(scratch, name)
        missing = os.path.join(scratch, "missing")
        # A private copy of the data, so that the import cases change nothing shipped.
        data = os.path.join(scratch, "data")
        shutil.copytree(DATA, data)
        # A project whose manufacturer workbook is missing: the data folder without workbooks.
        junk = os.path.join(scratch, "junk.txt")
        with open(junk, "w", encoding="utf-8") as f:
            f.write("hello world… this is no drawing\n")
        bare = os.path.join(scratch, "bare-data")
        os.mkdir(bare)
        ldt = None
        if os.path.isdir(LDT):
            names = sorted(n for n in os.listdir(LDT) if n.lower().endswith(".ldt"))
            ldt = os.path.join(LDT, names[0]) if names else None

        table = [
            # label, args, expected exit, output that must not exist afterwards
            ("usage", [], 2, None),
            ("unknown command", ["no-such-command"], 2, None),
            ("new: unwritable", ["new", "interior", unwritable("n.orv")], 1, None),
            ("new: bad kind", ["new", "cellar", out("n.orv")], 2, out("n.orv")),
            ("dump: missing", ["dump", missing + ".orv"], 1, None),
            ("load-json: missing", ["load-json", missing + ".json", out("j.orv")], 1, out("j.orv")),
            ("db-tables: missing", ["db-tables", missing + ".xls"], 1, None),
            ("db-dump: missing", ["db-dump", missing + ".xls", "Luminaires$"], 1, None),
            ("db-tables: type from the name", ["db-tables", os.path.join(DATA, "KVX-0012.xls")], 0, None),
            ("db-dump: missing table", ["db-dump", os.path.join(DATA, "KVX-0012.xls"), "Nothing$"], 1, None),
            ("calc: missing", ["calc", missing + ".orv", "--data", DATA], 1, None),
            ("calc: missing data", ["calc", EXAMPLE, "--data", missing], 1, None),
            ("calc: unwritable", ["calc", EXAMPLE, "--data", DATA, "--out", unwritable("c.orv")], 1, None),
            ("layout: missing", ["layout", missing + ".orv", "--data", DATA, "--optimize"], 1, None),
            ("layout: missing data", ["layout", EXAMPLE, "--data", missing, "--optimize"], 1, None),
            ("ldt-show: missing", ["ldt-show", missing + ".ldt"], 1, None),
            ("verify: missing", ["verify", missing], 1, None),
            ("serial: missing", ["serial", missing, "12"], 1, None),
            ("show: missing data", ["show", missing, "12", "1"], 1, None),
            ("show: missing record", ["show", DATA, "12", "999999"], 1, None),
            ("rebuild-index: missing", ["rebuild-index", missing], 1, None),
            ("import: missing file", ["import", data, "12", missing + ".ldt"], 1, None),
            ("import: missing data", ["import", missing, "12", ldt or EXAMPLE], 1, None),
            ("export: missing data", ["export", missing, "12", "1", out("e.ldt")], 1, out("e.ldt")),
            ("export: unwritable", ["export", DATA, "12", "1", unwritable("e.ldt")], 1, None),
            ("gen-example: unwritable", ["gen-example", unwritable("ex")], 1, None),
            ("table list: missing", ["table", "list", missing + ".xls"], 1, None),
            ("table dump: missing", ["table", "dump", missing + ".xls", "Luminaires$"], 1, None),
            ("table export: missing", ["table", "export", missing + ".xls", "Luminaires$", "--text",
                                       out("t.txt")], 1, out("t.txt")),
            ("table export: unwritable", ["table", "export", os.path.join(DATA, "KVX-0012.xls"), "Luminaires$",
                                          "--text", unwritable("t.txt")], 1, None),
            ("table import: missing", ["table", "import", missing + ".txt", out("t.xls")], 1, out("t.xls")),
            ("import-old: missing", ["import-old", missing + ".inw", "--data", DATA, out("o.orv")], 1, out("o.orv")),
            ("html: missing", ["html", missing + ".orv", "--data", DATA, out("h.htm")], 1, out("h.htm")),
            ("html: missing data", ["html", EXAMPLE, "--data", missing, out("h.htm")], 1, out("h.htm")),
            ("html: unwritable", ["html", EXAMPLE, "--data", DATA, unwritable("h.htm")], 1, None),
            ("dxf: missing", ["dxf", missing + ".orv", "--data", DATA, out("d.dxf")], 1, out("d.dxf")),
            ("dxf: missing data", ["dxf", EXAMPLE, "--data", missing, out("d.dxf")], 1, out("d.dxf")),
            ("dxf: no workbooks", ["dxf", EXAMPLE, "--data", bare, out("d.dxf")], 1, out("d.dxf")),
            ("dxf: unwritable", ["dxf", EXAMPLE, "--data", DATA, unwritable("d.dxf")], 1, None),
            ("dxf: room out of range", ["dxf", EXAMPLE, "--data", DATA, "--room", "9", out("d.dxf")], 1,
             out("d.dxf")),
            ("script: missing data", ["script", EXAMPLE, "--data", missing, out("s.scr")], 1, out("s.scr")),
            ("cad-import: missing drawing", ["cad-import", EXAMPLE, "--data", DATA, missing + ".dxf", out("i.orv")],
             1, out("i.orv")),
            ("cad-import: missing", ["cad-import", missing + ".orv", "--data", DATA, EXAMPLE, out("i.orv")], 1,
             out("i.orv")),
            ("cad-import: not a drawing", ["cad-import", EXAMPLE, "--data", DATA, EXAMPLE, out("i.orv")], 1,
             out("i.orv")),
            ("cad-import: not an extraction output", ["cad-import", EXAMPLE, "--data", DATA, junk, out("i.orv")], 1,
             out("i.orv"), "Soubor junk.txt není čitelný výstup extrakce atributů (řádek 1)."),
            ("cad-import: room out of range", ["cad-import", EXAMPLE, "--data", DATA, "--room", "9", EXAMPLE,
                                               out("i.orv")], 1, out("i.orv")),
            ("cad-import: usage", ["cad-import", EXAMPLE, "--data", DATA, out("i.orv")], 2, out("i.orv")),
        ]
        for case in table:
            run(*case)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for f in failures:
        print("FAIL " + f)
    print("%d passed, %d failed" % (len(table) - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    table = []
    sys.exit(main())
