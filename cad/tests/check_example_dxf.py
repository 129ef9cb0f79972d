#!/usr/bin/python3
"""Reads the DXF file of the example office with ezdxf, an independent DXF
reader, and checks what it holds against the project (its JSON dump) and
the luminaire's catalogue size (0.597 x 0.597 x 0.045 m):

- the drawing's unit in the header: millimetres, metric; no audit errors;
- only INSERT, LINE and TEXT entities, on the layers KVX_LUMINAIRES and KVX_IZO;
- one luminaire block inserted per luminaire, its attributes SVITIDLO and
  POPIS; the block's 12 lines of colour 4, as placed by the insertion,
  have their corners half the length and width around the luminaire, at
  its height and 45 mm above;
- isolines: lines of colour 3 at height 0, level labels of colour 7,
  centred, 100 high (twice DxfScale), whose texts are levels of the area,
  one every fifth segment of an area.

Usage: check_example_dxf.py OUT.dxf PROJECT.json
Without ezdxf the check fails when CI is set and is skipped (exit 77) otherwise.
"""
import json
import os
import sys
from collections import Counter

try:
    import ezdxf
except ImportError:
    print("python3-ezdxf is not installed (scripts/install-deps.sh installs it)")
    sys.exit(1 if os.environ.get("CI") else 77)


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def main(dxf_path, json_path):
    doc = ezdxf.readfile(dxf_path)
    if doc.audit().has_errors:
        fail("audit errors")
    if doc.header.get("$INSUNITS") != 4 or doc.header.get("$MEASUREMENT") != 1:
        fail("the header does not name millimetres")
    msp = doc.modelspace()
    project = json.load(open(json_path, encoding="utf-8"))
    room = project["Rooms"][0]

    kinds = Counter((e.dxftype(), e.dxf.layer) for e in msp)
    allowed = {("INSERT", "KVX_LUMINAIRES"), ("LINE", "KVX_IZO"), ("TEXT", "KVX_IZO")}
    if set(kinds) != allowed:
        fail(f"entities {dict(kinds)}")

    positions = [l["Position"] for s in room["LampSystems"] for l in s["Luminaires"]]
    inserts = list(msp.query("INSERT"))
    if len(inserts) != len(positions):
        fail(f"{len(inserts)} luminaire blocks for {len(positions)} luminaires")
    for e in inserts:
        if [a.dxf.tag for a in e.attribs] != ["SVITIDLO", "POPIS"]:
            fail(f"attributes {[a.dxf.tag for a in e.attribs]}")
    boxes = [v for e in inserts for v in e.virtual_entities()]
    if any((v.dxftype(), v.dxf.layer, v.dxf.color) != ("LINE", "KVX_LUMINAIRES", 4) for v in boxes):
        fail("a block holds more than the outline's lines")
    if len(boxes) != 12 * len(positions):
        fail(f"{len(boxes)} outline lines for {len(positions)} luminaires")
    corners = set()
    for e in boxes:
        for p in (e.dxf.start, e.dxf.end):
            corners.add((round(p[0], 1), round(p[1], 1), round(p[2], 1)))
    expected = set()
    for p in positions:  # millimetres: the new project's unit
        x, y, z = p["x"] * 1000, p["y"] * 1000, p["z"] * 1000
        for dx in (-298.5, 298.5):
            for dy in (-298.5, 298.5):
                for dz in (0, 45):
                    expected.add((round(x + dx, 1), round(y + dy, 1), round(z + dz, 1)))
    if corners != expected:
        fail(f"outline corners differ: {sorted(corners ^ expected)[:6]}")

    levels = {t for a in room["WorkSystems"] for key in ("IzoE", "IzoO", "IzoJ", "IzoG")
              for t in a["ViewSettings"][key]}
    isolines = [e for e in msp if e.dxftype() == "LINE"]
    labels = [e for e in msp if e.dxftype() == "TEXT"]
    if any(e.dxf.color != 3 for e in isolines) or any(t.dxf.color != 7 for t in labels):
        fail("isoline colours")
    if not isolines or not labels:
        fail("no isolines")
    if any(e.dxf.start[2] != 0 or e.dxf.end[2] != 0 for e in isolines):
        fail("isolines off the plan")
    for t in labels:
        if t.dxf.text not in levels or t.dxf.height != 100 or t.dxf.halign != 1:
            fail(f"label {t.dxf.text!r} height {t.dxf.height} justification {t.dxf.halign}")
    # One label every fifth segment, counted afresh in each task area.
    areas = len(room["WorkSystems"])
    if not len(isolines) // 5 - areas < len(labels) <= len(isolines) // 5:
        fail(f"{len(labels)} labels for {len(isolines)} segments in {areas} areas")
    print(f"ok: {len(positions)} boxes, {len(isolines)} isoline segments, {len(labels)} labels")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
