#!/usr/bin/python3
"""Photometric files through a manufacturer workbook and back, checked by a
reader of our own here that shares nothing with the program's.

For every shared test file: orvia-tool imports it into a copy of the sample
workbook and exports the new record as EULUMDAT; the export must name the
source's lamps (count, type, flux, watts) and, for an IES file, a light
output ratio within 0.5 points of what the source's candelas integrate to.
An export imported and exported again gives the same bytes (a 2.5-degree
and a 5-degree table). A file whose table integrates to more than 100 % is
imported with a warning naming the file and both figures. An older
workbook, written by another program without the columns that keep an
import's notes, gets them: the file with two lamp sets exports both, xlrd
reads the new columns, and every cell that was there reads as before.

Usage: photometry_round_trip.py ORVIA_TOOL DATA_DIR TESTDATA_DIR WORK_DIR
"""
import math
import os
import re
import shutil
import subprocess
import sys

import xlrd
import xlwt

TOOL, DATA, TESTDATA, WORK = sys.argv[1:5]
MANUFACTURER = "12"


def text_lines(path):
    with open(path, "rb") as f:
        return f.read().decode("cp1250", errors="replace").splitlines()


def number(text):
    return float(text.strip().replace(",", "."))


# ------------------------------------------------------------------ EULUMDAT

def read_ldt(path):
    lines = text_lines(path)
    ldt = {"ityp": int(lines[1]), "isym": int(lines[2]), "lorl": number(lines[22])}
    count = int(lines[25])
    sets = []
    for k in range(count):
        block = lines[26 + 6 * k: 32 + 6 * k]
        sets.append({"count": int(block[0]), "type": block[1].strip(), "flux": number(block[2]),
                     "watts": number(block[5])})
    ldt["sets"] = sets
    return ldt


# ----------------------------------------------------------------------- IES

def read_ies(path):
    lines = text_lines(path)
    keywords = {}
    i = 0
    while not lines[i].strip().startswith("TILT"):
        m = re.match(r"\[([^\]]+)\](.*)", lines[i])
        if m:
            keywords[m.group(1)] = m.group(2).strip()
        i += 1
    tilt = lines[i].split("=", 1)[1].strip()
    tokens = " ".join(lines[i + 1:]).split()
    pos = 0
    if tilt == "INCLUDE":
        pairs = int(float(tokens[pos + 1]))
        pos += 2 + 2 * pairs
    head = [float(t) for t in tokens[pos:pos + 13]]
    pos += 13
    lamps, lumens, multiplier, n_v, n_h = head[0], head[1], head[2], int(head[3]), int(head[4])
    watts = head[12]
    vertical = [float(t) for t in tokens[pos:pos + n_v]]
    pos += n_v
    horizontal = [float(t) for t in tokens[pos:pos + n_h]]
    pos += n_h
    candela = [float(t) * multiplier for t in tokens[pos:pos + n_v * n_h]]
    planes = [candela[k * n_v:(k + 1) * n_v] for k in range(n_h)]
    lamp_type = keywords.get("LAMP", "") or keywords.get("LAMPCAT", "")
    return {"lamps": int(lamps), "lumens": lumens, "watts": watts, "type": lamp_type,
            "flux": ies_flux(vertical, horizontal, planes)}


def ies_flux(vertical, horizontal, planes):
    """Lumens of the candelas: the mean over C of each gamma angle's values
    (the horizontal range the file covers stands for the whole circle by its
    symmetry; a full circle that stops short of 360 closes with C0), then
    sin-weighted over gamma with Simpson's rule on a fine grid, straight
    lines between the listed angles and no light outside them."""
    if len(horizontal) > 1 and horizontal[0] == 0 and 180 < horizontal[-1] < 360:
        horizontal = horizontal + [360.0]
        planes = planes + [planes[0]]

    def mean_over_c(j):
        if len(horizontal) == 1:
            return planes[0][j]
        total = 0.0
        for k in range(len(horizontal) - 1):
            total += (planes[k][j] + planes[k + 1][j]) / 2 * (horizontal[k + 1] - horizontal[k])
        return total / (horizontal[-1] - horizontal[0])

    means = [mean_over_c(j) for j in range(len(vertical))]

    def intensity(g):
        if g < vertical[0] or g > vertical[-1]:
            return 0.0
        for j in range(len(vertical) - 1):
            if vertical[j] <= g <= vertical[j + 1]:
                t = (g - vertical[j]) / (vertical[j + 1] - vertical[j])
                return means[j] + t * (means[j + 1] - means[j])
        return means[-1]

    steps = 7200  # 0.025 degree
    h = 180.0 / steps
    total = 0.0
    for s in range(steps + 1):
        g = s * h
        w = 1 if s in (0, steps) else (4 if s % 2 else 2)
        total += w * intensity(g) * math.sin(math.radians(g))
    return 2 * math.pi * total * math.radians(h) / 3


# ------------------------------------------------------------------ the tool

def tool(*args):
    run = subprocess.run([TOOL, *args], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("orvia-tool %s failed: %s%s" % (" ".join(args), run.stdout, run.stderr))
    return run


def import_file(path, data=None):
    run = tool("import", data or DATA_COPY, MANUFACTURER, path)
    m = re.search(r"record %s-(\d+)" % MANUFACTURER, run.stdout)
    if not m:
        sys.exit("no record number in: " + run.stdout)
    return int(m.group(1)), run.stderr


def export_record(record, out, data=None):
    tool("export", data or DATA_COPY, MANUFACTURER, str(record), out)
    return out


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


shutil.rmtree(WORK, ignore_errors=True)
DATA_COPY = os.path.join(WORK, "data")
shutil.copytree(DATA, DATA_COPY)
EXPORTS = os.path.join(WORK, "out")
os.makedirs(EXPORTS)

files = sorted(f for f in os.listdir(TESTDATA) if f.endswith((".ldt", ".ies")))
if len(files) < 13:
    sys.exit("expected the 13 shared photometric files in %s, found %d" % (TESTDATA, len(files)))

exported = {}
for name in files:
    source = os.path.join(TESTDATA, name)
    record, warnings = import_file(source)
    out = export_record(record, os.path.join(EXPORTS, name + ".ldt"))
    exported[name] = out
    got = read_ldt(out)
    if name.endswith(".ldt"):
        want = read_ldt(source)
        check(len(got["sets"]) == len(want["sets"]), "%s: %d lamp sets, source %d"
              % (name, len(got["sets"]), len(want["sets"])))
        for g, w in zip(got["sets"], want["sets"]):
            # A negative count marks absolute photometry; the export's
            # table is relative, so it gives the number of lamps.
            check(g["count"] == abs(w["count"]), "%s: %d lamps, source %d" % (name, g["count"], w["count"]))
            check(g["type"] == w["type"], "%s: lamp type %r, source %r" % (name, g["type"], w["type"]))
            check(g["flux"] == w["flux"], "%s: flux %s, source %s" % (name, g["flux"], w["flux"]))
            check(g["watts"] == w["watts"], "%s: watts %s, source %s" % (name, g["watts"], w["watts"]))
    else:
        want = read_ies(source)
        check(len(got["sets"]) == 1, "%s: %d lamp sets" % (name, len(got["sets"])))
        g = got["sets"][0]
        check(g["count"] == want["lamps"], "%s: %d lamps, source %d" % (name, g["count"], want["lamps"]))
        check(g["type"] == want["type"], "%s: lamp type %r, source %r" % (name, g["type"], want["type"]))
        check(g["watts"] == want["watts"], "%s: watts %s, source %s" % (name, g["watts"], want["watts"]))
        if want["lumens"] > 0:
            lamp_flux = want["lamps"] * want["lumens"]
            check(g["flux"] == lamp_flux, "%s: flux %s, source %s" % (name, g["flux"], lamp_flux))
            efficiency = 100 * want["flux"] / lamp_flux
        else:
            # Absolute photometry: the luminaire's own flux is its lamps'.
            check(abs(g["flux"] - want["flux"]) <= 0.005 * want["flux"],
                  "%s: flux %s, the candelas give %.1f" % (name, g["flux"], want["flux"]))
            efficiency = 100.0
        check(abs(got["lorl"] - efficiency) <= 0.5,
              "%s: light output ratio %s, the candelas give %.2f" % (name, got["lorl"], efficiency))
    # More light than the lamps give: the synthetic absolute file (its
    # candelas against its lamp flux) and any IES file whose candelas say so.
    if name == "ldt-sym1-absolute-photometry-synthetic.ldt":
        check(name in warnings and "180.9 %" in warnings and "100.0 %" in warnings,
              "%s: no warning of the efficiency above 100 %%: %r" % (name, warnings))
    elif name.endswith(".ies") and efficiency > 100.5:
        check(name in warnings and "%.1f %%" % efficiency in warnings,
              "%s: no warning of the efficiency %.1f %%: %r" % (name, efficiency, warnings))
    else:
        check("warning" not in warnings, "%s: unexpected warning %r" % (name, warnings))

# An export, imported and exported again, is the same file.
for name in ("ldt-sym4-two-lamp-sets.ldt", "ldt-sym4-fluorescent-two-lamps.ldt"):
    first = exported[name]
    record, _ = import_file(first)
    again = export_record(record, os.path.join(EXPORTS, "again-" + name))
    with open(first, "rb") as a, open(again, "rb") as b:
        same = a.read() == b.read()
    check(same, "%s: the second export differs from the first (diff %s %s)" % (name, first, again))

# An older workbook: the sample as xlwt writes it, bold headings, without
# the note columns.
NOTES = ["Datum", "ImportLamp", "ImportFile"]
OLDER = os.path.join(WORK, "older")
shutil.copytree(DATA, OLDER)
BOOK = os.path.join(OLDER, "KVX-00%s.xls" % MANUFACTURER)
sample = xlrd.open_workbook(os.path.join(DATA, os.path.basename(BOOK)))
older = xlwt.Workbook(encoding="utf-8")
bold = xlwt.easyxf("font: bold on")
for sheet in sample.sheets():
    out = older.add_sheet(sheet.name)
    kept = [c for c in range(sheet.ncols) if sheet.name != "Luminaires" or sheet.cell_value(0, c) not in NOTES]
    for r in range(sheet.nrows):
        for i, c in enumerate(kept):
            if sheet.cell_value(r, c) != "":
                out.write(r, i, sheet.cell_value(r, c), bold if r == 0 else xlwt.Style.default_style)
older.save(BOOK)


def cells(path):
    book = xlrd.open_workbook(path)
    return {s.name: [s.row_values(r) for r in range(s.nrows)] for s in book.sheets()}


name = "ldt-sym4-two-lamp-sets.ldt"
before = cells(BOOK)
record, warnings = import_file(os.path.join(TESTDATA, name), OLDER)
check("warning" not in warnings, "older workbook: unexpected warning %r" % warnings)
after = cells(BOOK)
lum = xlrd.open_workbook(BOOK, formatting_info=True).sheet_by_name("Luminaires")
width = len(before["Luminaires"][0])
check(lum.row_values(0)[width:] == NOTES, "older workbook: headings %r" % lum.row_values(0)[width:])
check(all(lum.cell_xf_index(0, c) == lum.cell_xf_index(0, width - 1) for c in range(width, width + 3)),
      "older workbook: the new headings do not look like the others")
lamp_cell = lum.cell_value(lum.nrows - 1, width + 1)
check(lamp_cell.count("\n") == 1, "older workbook: ImportLamp %r" % lamp_cell)
check(lum.cell_value(lum.nrows - 1, width + 2) == os.path.join(TESTDATA, name),
      "older workbook: ImportFile %r" % lum.cell_value(lum.nrows - 1, width + 2))
for sheet, rows in before.items():
    now = after[sheet]
    added = 1 if sheet == "Luminaires" else 0
    kept = [row[:len(rows[0])] for row in now[:len(rows)]]
    check(kept == rows, "older workbook: sheet %s changed" % sheet)
    if sheet != "Luminaires" and not sheet.startswith("Tab"):
        check(now == rows, "older workbook: sheet %s changed" % sheet)
    elif sheet == "Luminaires":
        check(len(now) == len(rows) + added, "older workbook: %d rows, before %d" % (len(now), len(rows)))
got = read_ldt(export_record(record, os.path.join(EXPORTS, "older-" + name), OLDER))["sets"]
want = read_ldt(os.path.join(TESTDATA, name))["sets"]
check(len(want) == 2 and got == [dict(w, count=abs(w["count"])) for w in want],
      "older workbook: lamp sets %r, source %r" % (got, want))

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
