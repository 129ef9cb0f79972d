#!/usr/bin/python3
"""The luminaire import through a file, end to end, with ezdxf (an
independent DXF reader and writer) in the place of a CAD program:

1. `orvia-tool dxf` writes the example office; ezdxf audits it without
   errors, reads $INSUNITS (millimetres) and finds one luminaire block per
   luminaire, its first attribute "SVITIDLO";
2. ezdxf edits the drawing as a designer would: one luminaire moved, one
   copied, one deleted;
3. `orvia-tool cad-import` reads the edited drawing back into the room: its
   systems hold the moved and the copied luminaire and not the deleted one,
   each with the luminaire and light source it had, aimed as before;
4. the same blocks written as a CAD program's attribute-extraction output
   (SDF by our template) import to the same luminaires;
5. with a second lighting mode in the room, every luminaire that comes back
   (moved or not) keeps its factors in both modes, the copied one gets the
   factors of a new luminaire, and the log names what was imported;
6. 10 500 blocks of one luminaire at one height as a DXF drawing, or 12 000
   lines of them as an extraction output, exceed the luminaires a system may
   hold: exit 1, the limit named, no project written.

Usage: check_dxf_round_trip.py TOOL SOURCE_DIR WORK_DIR
Without ezdxf the check fails when CI is set and is skipped (exit 77) otherwise.
"""
import json
import math
import os
import subprocess
import sys

try:
    import ezdxf
except ImportError:
    print("python3-ezdxf is not installed (scripts/install-deps.sh installs it)")
    sys.exit(1 if os.environ.get("CI") else 77)

MOVE = (300.0, 200.0, 0.0)  # millimetres
COPY = (0.0, 400.0, 0.0)


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def run(*args):
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0:
        fail(f"{' '.join(args)}: {done.returncode}\n{done.stdout}\n{done.stderr}")
    return done.stdout


def luminaires(tool, project):
    """(x, y, z in mm, system numbers, C0 axis) of every luminaire of room 0."""
    room = json.loads(run(tool, "dump", project))["Rooms"][0]
    out = []
    for s in room["LampSystems"]:
        numbers = (s["LuminaireDatabase"], s["LuminaireRecord"], s["LampDatabase"], s["LampRecord"])
        for one in s["Luminaires"]:
            p, c0 = one["Position"], one["C0Axis"]
            out.append(((p["x"] * 1000, p["y"] * 1000, p["z"] * 1000), numbers, (c0["x"], c0["y"], c0["z"])))
    return room, out


def shifted(p, d):
    return tuple(a + b for a, b in zip(p, d))


def same(expected, got, what):
    """Both lists matched one to one by position (0.01 mm), numbers and axes equal."""
    left = list(got)
    for p, numbers, c0 in expected:
        match = [g for g in left if all(abs(a - b) < 0.01 for a, b in zip(g[0], p))]
        if not match:
            fail(f"{what}: no luminaire at {p}; got {[g[0] for g in got]}")
        g = match[0]
        if g[1] != numbers:
            fail(f"{what}: luminaire at {p} has {g[1]}, not {numbers}")
        if any(abs(a - b) > 1e-5 for a, b in zip(g[2], c0)):  # turn angles pass through degrees
            fail(f"{what}: luminaire at {p} aimed {g[2]}, not {c0}")
        left.remove(g)
    if left:
        fail(f"{what}: extra luminaires {[g[0] for g in left]}")


def main(tool, source, work):
    os.makedirs(work, exist_ok=True)
    project = os.path.join(source, "examples", "office-and-outdoor.orv")
    data = os.path.join(source, "data")
    exported = os.path.join(work, "office.dxf")
    run(tool, "dxf", project, "--data", data, exported)

    doc = ezdxf.readfile(exported)
    auditor = doc.audit()
    if auditor.has_errors:
        fail(f"audit: {[str(e) for e in auditor.errors]}")
    if doc.header.get("$INSUNITS") != 4 or doc.header.get("$MEASUREMENT") != 1:
        fail(f"units {doc.header.get('$INSUNITS')}, measurement {doc.header.get('$MEASUREMENT')}")
    msp = doc.modelspace()
    inserts = [e for e in msp.query("INSERT") if e.attribs and e.attribs[0].dxf.tag == "SVITIDLO"]
    room, before = luminaires(tool, project)
    if len(inserts) != len(before) or len(before) < 3:
        fail(f"{len(inserts)} luminaire blocks for {len(before)} luminaires")
    origin = room["Origin"]

    # The edit: the first moved, the second copied, the third deleted.
    at = lambda e: tuple(e.dxf.insert)
    moved_from, copied_from, deleted = at(inserts[0]), at(inserts[1]), at(inserts[2])
    inserts[0].dxf.insert = shifted(moved_from, MOVE)
    copy = inserts[1].copy()
    msp.add_entity(copy)
    copy.dxf.insert = shifted(copied_from, COPY)
    msp.delete_entity(inserts[2])
    edited = os.path.join(work, "edited.dxf")
    doc.saveas(edited)

    expected = []
    for p, numbers, c0 in before:
        if all(abs(a - b) < 0.01 for a, b in zip(p, deleted)):
            continue
        if all(abs(a - b) < 0.01 for a, b in zip(p, moved_from)):
            p = shifted(p, MOVE)
        elif all(abs(a - b) < 0.01 for a, b in zip(p, copied_from)):
            expected.append((shifted(p, COPY), numbers, c0))
        expected.append((p, numbers, c0))

    imported = os.path.join(work, "imported.orv")
    run(tool, "cad-import", project, "--data", data, "--room", "0", edited, imported)
    same(expected, luminaires(tool, imported)[1], "DXF")

    # The extraction output of the same drawing: the attribute in 48
    # columns, then x, y, z and the rotation in 16 each; a CAD program's
    # drawing has the room's origin added.
    lines = []
    for e in ezdxf.readfile(edited).modelspace().query("INSERT"):
        x, y, z = e.dxf.insert
        text = e.attribs[0].dxf.text
        lines.append(f"{text:<48.48}{x + origin['x'] * 1000:16.0f}{y + origin['y'] * 1000:16.0f}"
                     f"{z + origin['z'] * 1000:16.0f}{e.dxf.rotation:16.5f}")
    extraction = os.path.join(work, "OrviaExt.txt")
    with open(extraction, "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")
    from_extraction = os.path.join(work, "extracted.orv")
    run(tool, "cad-import", project, "--data", data, "--room", "0", extraction, from_extraction)
    same(expected, luminaires(tool, from_extraction)[1], "extraction")
    check_modes(tool, project, data, work, moved_from, copied_from, deleted)
    check_limits(tool, project, data, work, room)
    print(f"ok: {len(before)} luminaires exported, {len(expected)} imported from the edited DXF and the extraction")


def factors_by_position(tool, project):
    """{(x, y, z) in mm rounded: mode factors} of room 0."""
    room = json.loads(run(tool, "dump", project))["Rooms"][0]
    return {tuple(round(one["Position"][a] * 1000, 1) for a in "xyz"): one["ModeFactors"]
            for s in room["LampSystems"] for one in s["Luminaires"]}


def check_modes(tool, project, data, work, moved_from, copied_from, deleted):
    dumped = json.loads(run(tool, "dump", project))
    room = dumped["Rooms"][0]
    second = dict(room["Modes"][0])
    second["Name"] = "Noc"
    room["Modes"] = [room["Modes"][0], second]
    k = 0
    for s in room["LampSystems"]:
        for one in s["Luminaires"]:
            one["ModeFactors"] = [1.0, round(0.05 + 0.01 * k, 2)]
            k += 1
    source = os.path.join(work, "modes.json")
    with open(source, "w") as f:
        json.dump(dumped, f)
    modes = os.path.join(work, "modes.orv")
    run(tool, "load-json", source, modes)
    had = factors_by_position(tool, modes)
    drawing = os.path.join(work, "modes.dxf")
    run(tool, "dxf", modes, "--data", data, drawing)

    doc = ezdxf.readfile(drawing)
    msp = doc.modelspace()
    inserts = [e for e in msp.query("INSERT") if e.attribs and e.attribs[0].dxf.tag == "SVITIDLO"]
    at = lambda e: tuple(round(c, 1) for c in e.dxf.insert)
    if (at(inserts[0]), at(inserts[1]), at(inserts[2])) != tuple(
            tuple(round(c, 1) for c in p) for p in (moved_from, copied_from, deleted)):
        fail("modes: the drawing's first blocks are not those of the example")
    inserts[0].dxf.insert = shifted(moved_from, MOVE)
    copy = inserts[1].copy()
    msp.add_entity(copy)
    copy.dxf.insert = shifted(copied_from, COPY)
    msp.delete_entity(inserts[2])
    edited = os.path.join(work, "modes-edited.dxf")
    doc.saveas(edited)

    imported = os.path.join(work, "modes-imported.orv")
    log = run(tool, "cad-import", modes, "--data", data, "--room", "0", edited, imported)
    got = factors_by_position(tool, imported)
    key = lambda p: tuple(round(c, 1) for c in p)
    expected = dict(had)
    del expected[key(deleted)]
    expected[key(shifted(moved_from, MOVE))] = expected.pop(key(moved_from))
    expected[key(shifted(copied_from, COPY))] = [1.0, 1.0]
    if got != expected:
        wrong = {p: (expected.get(p), got.get(p)) for p in set(got) | set(expected) if got.get(p) != expected.get(p)}
        fail(f"modes: factors (expected, got) {wrong}")
    n = len(expected)
    said = f"načtené soustavy: {len(json.loads(run(tool, 'dump', imported))['Rooms'][0]['LampSystems'])} (svítidla: {n})"
    if "Import svítidel (modes-edited.dxf): " + said not in log or f"svítidla, která si ponechala své činitele režimů osvětlení: {n - 1}," not in log:
        fail(f"modes: the log does not tell the import: {log!r}")


def refused(tool, project, data, drawing, output, says):
    done = subprocess.run([tool, "cad-import", project, "--data", data, "--room", "0", drawing, output],
                          capture_output=True, text=True)
    if done.returncode != 1 or says not in done.stderr or os.path.exists(output):
        fail(f"{os.path.basename(drawing)}: exit {done.returncode}, output left {os.path.exists(output)}, "
             f"stderr {done.stderr[:300]!r}")


def check_limits(tool, project, data, work, room):
    exported = os.path.join(work, "office.dxf")
    doc = ezdxf.readfile(exported)
    msp = doc.modelspace()
    first = next(e for e in msp.query("INSERT") if e.attribs and e.attribs[0].dxf.tag == "SVITIDLO")
    z = first.dxf.insert[2]
    length, width = room["Length"] * 1000, room["Width"] * 1000
    spot = lambda k, n: ((k % 100 + 0.5) * length / 100, (k // 100 + 0.5) * width / (n // 100 + 1), z)
    for k in range(10500):
        c = first.copy()
        msp.add_entity(c)
        c.dxf.insert = spot(k, 10500)
    many = os.path.join(work, "many.dxf")
    doc.saveas(many)
    says = "program dovoluje nejvýše 10000 svítidel v soustavě"
    refused(tool, project, data, many, os.path.join(work, "many.orv"), says)

    origin = room["Origin"]
    text = first.attribs[0].dxf.text
    lines = []
    for k in range(12000):
        x, y, _ = spot(k, 12000)
        lines.append(f"{text:<48.48}{x + origin['x'] * 1000:16.0f}{y + origin['y'] * 1000:16.0f}"
                     f"{z + origin['z'] * 1000:16.0f}{0:16.5f}")
    extraction = os.path.join(work, "many.txt")
    with open(extraction, "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")
    refused(tool, project, data, extraction, os.path.join(work, "many-lines.orv"), says)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
