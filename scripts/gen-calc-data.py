#!/usr/bin/env python3
"""Writes the calculation data files of data/ from public lighting figures.

    KVX_Z.dat     maintenance: luminaire dirt depreciation and room-surface decay
    KVX-PI.dat    position index for UGR
    KVX_JV<n>.dat reduced luminance coefficients of road surface class n
    kvx_str.dat   zonal multipliers of the lumen method

Usage: scripts/gen-calc-data.py [--road-dir DIR] [--out-dir DIR]

The road tables are read from the CIE r-table CSVs (default: the shared test
data beside the work tree, ../shared/testdata/road). Everything else is
computed here from the constants below, so the files can be regenerated and
checked line by line. The output is deterministic: the same bytes every run.

Every figure carries its provenance:
  [cited]      taken from a public source named beside it;
  [derived]    computed here from cited figures;
  [unverified] from a single weak source, to be checked before shipping.

The files are written in Windows-1250 with CR LF line ends, as the files of
earlier installations were; the readers accept LF as well.
"""

import argparse
import csv
import math
import os
import sys

ENCODING = "cp1250"
EOL = "\r\n"


def write_lines(path, lines):
    """Writes lines as Windows-1250 text with CR LF line ends."""
    data = "".join(line + EOL for line in lines).encode(ENCODING)
    with open(path, "wb") as f:
        f.write(data)


def fmt(value, decimals):
    """Fixed-point text with a decimal point; never '-0.00'."""
    text = "%.*f" % (decimals, value)
    if text.startswith("-") and float(text) == 0.0:
        text = text[1:]
    return text


def fmt_trimmed(value, decimals):
    """Fixed-point text without trailing zeros, keeping one decimal (420.0, 465.714)."""
    text = fmt(value, decimals).rstrip("0")
    return text + "0" if text.endswith(".") else text


# ---------------------------------------------------------------------------
# KVX_Z.dat: LMF = exp(-A * m^B) with m the cleaning interval in months, and
# RSMF = p + (1 - p) * exp(-s / tau_p) with s the surface renewal interval.
# ---------------------------------------------------------------------------

# [cited, unverified] IES luminaire dirt depreciation, LDD = exp(-A * t^B) with
# t in years, maintenance categories I..VI (I bare/open strip .. VI fully
# enclosed) and five atmospheres from very clean to very dirty. Source: the
# table of A and B in public copies of a NOM-025 lighting calculator, copied
# there from the IES Lighting Handbook figure; a second, independent public
# program ("fig 9-6 data, 1981 IES Lighting Handbook") uses the same model.
# The whole table rests on this one source family; check it against an IES
# Lighting Handbook, especially B of category V, which also drives the
# room-surface fit below.
DIRT_B = [0.69, 0.62, 0.70, 0.72, 0.83, 0.88]
DIRT_A_YEAR = [  # rows: categories I..VI; columns: very clean, clean, medium, dirty, very dirty
    [0.038, 0.071, 0.111, 0.162, 0.301],
    [0.033, 0.068, 0.102, 0.147, 0.188],
    [0.079, 0.106, 0.143, 0.184, 0.236],
    [0.070, 0.131, 0.214, 0.314, 0.452],
    [0.078, 0.128, 0.190, 0.249, 0.321],
    [0.076, 0.145, 0.218, 0.284, 0.396],
]
CATEGORY_FOR_SURFACES = 4  # category V (index 4): the same curve serves as room-surface dirt depreciation [cited]
SURFACE_FIT_MONTHS = 60    # fit range 0..60 months in 1-month steps


def dirt_a_month(a_year, b):
    """[derived] exp(-A_y * (m/12)^B) = exp(-(A_y * 12^-B) * m^B): A per month."""
    return a_year * 12.0 ** (-b)


def surface_fit_error(target, tau):
    """Least-squares residual of p + (1-p)e^(-s/tau) against target, p in closed form."""
    decay = [math.exp(-s / tau) for s in range(len(target))]
    u = [1.0 - e for e in decay]
    v = [y - e for y, e in zip(target, decay)]
    p = sum(a * b for a, b in zip(u, v)) / sum(a * a for a in u)
    residual = sum((p * a + e - y) ** 2 for a, e, y in zip(u, decay, target))
    return residual, p


def fit_room_surface(a_year, b):
    """[derived] Fits p and tau_p (months) to exp(-A_y * (s/12)^B), s = 0..60.

    A stretched exponential has no floor, so p is weakly determined: read it as
    the lowest share reached within five years. tau is scanned geometrically,
    then refined by golden-section search on ln tau.
    """
    target = [math.exp(-a_year * (s / 12.0) ** b) for s in range(SURFACE_FIT_MONTHS + 1)]
    best_tau, best_err = None, None
    tau = 1.0
    while tau < 1000.0:
        err, _ = surface_fit_error(target, tau)
        if best_err is None or err < best_err:
            best_tau, best_err = tau, err
        tau *= 1.01
    lo, hi = math.log(best_tau / 1.01), math.log(best_tau * 1.01)
    g = (math.sqrt(5.0) - 1.0) / 2.0
    for _ in range(80):
        a = hi - g * (hi - lo)
        c = lo + g * (hi - lo)
        if surface_fit_error(target, math.exp(a))[0] < surface_fit_error(target, math.exp(c))[0]:
            hi = c
        else:
            lo = a
    tau = math.exp((lo + hi) / 2.0)
    err, p = surface_fit_error(target, tau)
    return p, tau, math.sqrt(err / len(target))


def maintenance_lines():
    lines = [
        "@ KVX_Z.dat  maintenance factors",
        "@ LMF = exp(-A*m^B), m = cleaning interval in months; A(month) = A(year)*12^-B [derived]",
        "@ categories 1..6 = IES maintenance categories I..VI (I open .. VI enclosed);",
        "@ classes 1..5 = very clean, clean, medium, dirty, very dirty",
        "@ A(year), B [cited, unverified]: IES luminaire dirt depreciation (Lighting Handbook figure,",
        "@ public copies of one source family); to be checked against the handbook before shipping",
        "@ GAMA: B1..B6",
        ",".join(fmt(b, 2) for b in DIRT_B),
        "@ TAU_S: class, A1..A6 (per month)",
    ]
    for cls in range(5):
        values = [fmt(dirt_a_month(DIRT_A_YEAR[cat][cls], DIRT_B[cat]), 6) for cat in range(6)]
        lines.append(",".join([str(cls + 1)] + values))
    lines += [
        "@ TAU_P: class, p, tau_p [months]",
        "@ [derived] fitted to the category V dirt curve of each class over 0..60 months;",
        "@ p is the lowest share reached within five years, not a true floor",
    ]
    for cls in range(5):
        p, tau, _ = fit_room_surface(DIRT_A_YEAR[CATEGORY_FOR_SURFACES][cls], DIRT_B[CATEGORY_FOR_SURFACES])
        lines.append("%d,%s,%s" % (cls + 1, fmt(p, 4), fmt(tau, 2)))
    return lines


# ---------------------------------------------------------------------------
# KVX-PI.dat: Guth position index on the grid T/R 0.0..3.0 (rows) by
# H/R 0.0..1.9 (columns), TAB separated. The file allows no comment lines,
# so its provenance lives only here.
# ---------------------------------------------------------------------------

# [cited] Levin's closed form of the Guth position index (JIES 1975,
# "Position index in VCP calculations"), as implemented in the public
# Radiance source (src/util/glarendx.c, posindex):
#   ln P = (35.2 - 0.31889 tau - 1.22 e^(-2 tau/9)) 1e-3 sigma
#        + (21 + 0.26667 tau - 0.002963 tau^2) 1e-5 sigma^2
# sigma = angle between the line of sight and the source, tau = angle between
# the vertical and the plane through the line of sight and the source, both in
# degrees. CIE 117 prefers its printed table; the formula agrees with it near
# the line of sight and runs up to about 9 % high at T/R = 3 (conservative).
# Cells the brow hides in the CIE table keep the formula value [derived].
PI_ROWS = 31     # T/R 0.0 .. 3.0
PI_COLUMNS = 20  # H/R 0.0 .. 1.9
PI_CORNER_LABEL = "T/R\\H/R"


def position_index(t_over_r, h_over_r):
    """[derived] Guth position index for a source at lateral T/R and vertical H/R."""
    if t_over_r == 0.0 and h_over_r == 0.0:
        return 1.0
    sigma = math.degrees(math.atan(math.hypot(t_over_r, h_over_r)))
    tau = math.degrees(math.atan2(t_over_r, h_over_r))
    ln_p = ((35.2 - 0.31889 * tau - 1.22 * math.exp(-2.0 * tau / 9.0)) * 1e-3 * sigma
            + (21.0 + 0.26667 * tau - 0.002963 * tau * tau) * 1e-5 * sigma * sigma)
    return math.exp(ln_p)


def position_index_lines():
    header = [PI_CORNER_LABEL] + [fmt(h / 10.0, 1) for h in range(PI_COLUMNS)]
    lines = ["\t".join(header)]
    for t in range(PI_ROWS):
        row = [fmt(t / 10.0, 1)] + [fmt(position_index(t / 10.0, h / 10.0), 2) for h in range(PI_COLUMNS)]
        lines.append("\t".join(row))
    return lines


# ---------------------------------------------------------------------------
# KVX_JV<n>.dat: reduced luminance coefficients of one road surface class.
# ---------------------------------------------------------------------------

# Class numbers are installation data; this numbering keeps room for the
# Nordic (7..10) and wet (11..14) classes once their tables are public.
# Q0 [cited]: W. van Bommel, Road Lighting: Fundamentals, Technology and
# Application (2015), Tables 12.2 and 12.3. S1 [cited]: the nominal specular
# factor of each standard table, used here to check the input.
ROAD_CLASSES = [
    # number, name, CSV, Q0, nominal S1, caption description (Czech)
    (1, "R1", "r1.csv", 0.10, 0.25, "beton nebo asfalt se světlým kamenivem, převážně difúzní"),
    (2, "R2", "r2.csv", 0.07, 0.58, "asfalt s hrubou texturou, difúzní i zrcadlový"),
    (3, "R3", "r3.csv", 0.07, 1.11, "asfalt s tmavým kamenivem, mírně zrcadlový"),
    (4, "R4", "r4.csv", 0.08, 1.55, "litý asfalt, hladký, převážně zrcadlový"),
    (5, "C1", "c1.csv", 0.10, 0.24, "převážně difúzní povrch"),
    (6, "C2", "c2.csv", 0.07, 0.97, "mírně zrcadlový povrch"),
]
ROAD_SOURCES = {  # [cited] where each CSV's values come from
    "R1": "CIE R1 table (public transcriptions, two agree cell for cell)",
    "R2": "CIE R2 table (one public transcription, not cross-checked)",
    "R3": "CIE R3 table (public transcription; three cells differ from a second one)",
    "R4": "CIE R4 table (public transcription; beta 180 column as in the source file)",
    "C1": "CIE C1 table (one public transcription)",
    "C2": "CIE C2 table (one public transcription; beta 0 at tan g 11.5 kept as published)",
}
ROAD_BETAS = [0, 2, 5, 10, 15, 20, 25, 30, 35, 40, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180]
ROAD_TAN_GAMMAS = [i * 0.25 for i in range(9)] + [2.5 + i * 0.5 for i in range(20)]
S1_TOLERANCE = 0.03


def read_road_csv(path):
    """The CIE table as rows of r*1e4; blank cells (no standard value) as None."""
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    header, body = rows[0], rows[1:]
    betas = [float(x) for x in header[1:]]
    if betas != [float(b) for b in ROAD_BETAS]:
        sys.exit("%s: unexpected beta columns" % path)
    if len(body) != len(ROAD_TAN_GAMMAS):
        sys.exit("%s: %d rows, expected %d" % (path, len(body), len(ROAD_TAN_GAMMAS)))
    table = []
    for row, key in zip(body, ROAD_TAN_GAMMAS):
        if abs(float(row[0]) - key) > 1e-9 or len(row) != len(ROAD_BETAS) + 1:
            sys.exit("%s: bad row %s" % (path, row[0]))
        table.append([float(x) if x.strip() else None for x in row[1:]])
    return table


def road_lines(number, name, q0, nominal_s1, description, table):
    # [derived] The engine forms L = I/h^2 * r_file * Q0 * 1e-3 (I in cd), while
    # the standard gives L = I * r / h^2 with r = R * 1e-4, R the printed value.
    # Hence r_file = R / (10 * Q0): the table normalised to Q0, times 1000.
    # Blank cells are written as 0, as the published tables store them: the
    # values fall steeply toward them, and holding the last value instead
    # would light the road behind far-off luminaires.
    s1 = table[ROAD_TAN_GAMMAS.index(2.0)][0] / table[0][0]
    if abs(s1 / nominal_s1 - 1.0) > S1_TOLERANCE:
        sys.exit("%s: S1 %.3f differs from the nominal %.2f" % (name, s1, nominal_s1))
    lines = [
        "@ KVX_JV%d.dat  CIE %s, r-table normalised to Q0: value = r*1e4/(10*Q0) [derived]" % (number, name),
        "@$ %s - %s (Q0 = %s)" % (name, description, fmt(q0, 2)),
        "@ values [cited]: " + ROAD_SOURCES[name],
        "@ Q0 [cited]: standard value of the class (van Bommel, Road Lighting, 2015)",
        "@ S1 = r(0,2)/r(0,0) = %s; cells without a standard value are 0" % fmt(s1, 3),
        "@ header: ignored, then beta [deg]; rows: tan gamma, then r per beta",
        ",".join(["0"] + [str(b) for b in ROAD_BETAS]),
    ]
    for key, row in zip(ROAD_TAN_GAMMAS, table):
        values = [fmt_trimmed((r or 0.0) / (10.0 * q0), 3) for r in row]
        lines.append(",".join([fmt_trimmed(key, 2)] + values))
    return lines


# ---------------------------------------------------------------------------
# kvx_str.dat: share of each downward 10-degree zone's flux that reaches the
# working plane directly, for room cavity ratios 1..10.
# ---------------------------------------------------------------------------

# [cited] IES LM-57 zonal multipliers, Kz = exp(-A_z * RCR^B_z), as coded in
# the public IESNA.C v1.00D (1998) of I. Ashdown; the same code's form factor
# is the lumen method's. LM-57 does not depend on the spacing-to-height ratio,
# so each zone's line is written for all three spacings 0.4, 0.7 and 1.0.
ZONE_A = [0.000, 0.041, 0.070, 0.100, 0.136, 0.190, 0.315, 0.640, 2.100]
ZONE_B = [0.00, 0.98, 1.05, 1.12, 1.16, 1.25, 1.25, 1.25, 0.80]
SPACINGS = ["0.4", "0.7", "1.0"]


def zonal_multiplier(zone, rcr):
    """[derived] LM-57 zonal multiplier of a zone (0 = 0..10 deg) at a room cavity ratio."""
    return math.exp(-ZONE_A[zone] * rcr ** ZONE_B[zone])


def zonal_lines():
    lines = [
        "@ kvx_str.dat  share of each 10 deg zone's flux reaching the working plane directly",
        "@ IES LM-57 zonal multipliers Kz = exp(-A*RCR^B) [cited: public IESNA.C v1.00D, 1998];",
        "@ the values are computed from it [derived]",
        "@ per zone 0..8 (gamma 10z..10z+10 deg) three lines, spacing/height 0.4, 0.7, 1.0;",
        "@ LM-57 does not depend on the spacing, so the three lines are equal",
        "@ columns: room cavity ratio 1..10",
    ]
    for zone in range(9):
        values = ",".join(fmt(zonal_multiplier(zone, rcr), 4) for rcr in range(1, 11))
        for spacing in SPACINGS:
            lines.append("@ zone %d-%d deg, s = %s" % (10 * zone, 10 * zone + 10, spacing))
            lines.append(values)
    return lines


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    tree = os.path.dirname(here)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--road-dir", default=os.path.join(tree, "..", "shared", "testdata", "road"))
    parser.add_argument("--out-dir", default=os.path.join(tree, "data"))
    args = parser.parse_args()

    if not os.path.isdir(args.road_dir):
        sys.exit("road tables not found: %s" % args.road_dir)
    os.makedirs(args.out_dir, exist_ok=True)

    write_lines(os.path.join(args.out_dir, "KVX_Z.dat"), maintenance_lines())
    write_lines(os.path.join(args.out_dir, "KVX-PI.dat"), position_index_lines())
    write_lines(os.path.join(args.out_dir, "kvx_str.dat"), zonal_lines())
    for number, name, csv_name, q0, s1, description in ROAD_CLASSES:
        source = os.path.join(args.road_dir, csv_name)
        if not os.path.isfile(source):
            print("no table for %s (%s); KVX_JV%d.dat not written" % (name, source, number), file=sys.stderr)
            continue
        table = read_road_csv(source)
        write_lines(os.path.join(args.out_dir, "KVX_JV%d.dat" % number),
                    road_lines(number, name, q0, s1, description, table))


if __name__ == "__main__":
    main()
