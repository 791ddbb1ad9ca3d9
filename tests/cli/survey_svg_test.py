#!/usr/bin/env python3
"""The heat map of `mizor survey --svg`: well-formed XML whose cells are the
survey's journeys, each with its <title>, coloured by its saving, with the
station names on both axes and names that need escaping kept intact; and
(with `png`) a picture that rsvg-convert renders (skipped, status 77,
without rsvg-convert).

Usage: survey_svg_test.py MIZOR SOURCE_ROOT xml|png"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

MIZOR, ROOT, MODE = sys.argv[1], sys.argv[2], sys.argv[3]
SVG = "{http://www.w3.org/2000/svg}"
NO_SAVING, BEYOND_TABLE = "#d9d9d9", "#8c8c8c"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def survey_svg(directory, *arguments):
    out = os.path.join(tempfile.mkdtemp(), "survey.svg")
    result = subprocess.run([MIZOR, "survey", *arguments, "--svg", out, "-d", directory], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"survey failed: {result.stderr}")
    return out


def cells(root):
    return [r for r in root.iter(SVG + "rect") if r.find(SVG + "title") is not None]


def texts(root):
    return ["".join(t.itertext()) for t in root.iter(SVG + "text")]


def check_fixture():
    root = ET.parse(survey_svg(f"{ROOT}/tests/cli/survey_line", "-l", "本線")).getroot()
    titles = {r.find(SVG + "title").text: r.get("fill") for r in cells(root)}
    check(len(titles) == 15, f"{len(titles)} cells, expected 15")
    fills = {t.split(" ")[0]: f for t, f in titles.items()}
    check(fills.get("甲→乙") == NO_SAVING, "甲→乙 saves nothing: the neutral tint")
    check(fills.get("甲→己") == BEYOND_TABLE, "甲→己 is beyond the fare table")
    check(len({fills.get(j) for j in ("甲→丁", "甲→戊", "乙→丁", "乙→戊")}) == 4, "four savings, four colours")
    check(any("甲→丁 40.0 km" in t and "節約 110 円 17.2 %" in t for t in titles), "甲→丁's title tells its saving")
    labels = texts(root)
    for name in "甲乙丙丁戊":
        check(name in labels, f"departure {name} named")
    check(labels.count("丙") == 2 and "己" in labels, "丙 on both axes, 己 among the arrivals")
    heading = " ".join(labels[:2])
    check("本線" in heading and "割引なし" in heading and "制限なし" in heading, "the title names line and conditions")


def check_junction_route():
    root = ET.parse(survey_svg(f"{ROOT}/data", "-l", "東海道", "-l", "御殿場", "-k", "3")).getroot()
    check(len(cells(root)) == 160 * 159 // 2, "every journey of 東海道 + 御殿場 a cell")
    bold = [("".join(t.itertext())) for t in root.iter(SVG + "text") if t.get("font-weight") == "bold"]
    check(bold.count("国府津") == 2, "the junction named on both axes")
    heading = " ".join(texts(root)[:2])
    check("東海道 ＋ 御殿場" in heading and "3 枚まで" in heading, "the title names the lines and the limit")


def check_inferred_cells():
    """In 2026-03 the journeys on 八高 rest on inferred rows: their cells are outlined and say so; those on
    中央 alone, on published rows, are not."""
    root = ET.parse(survey_svg(f"{ROOT}/data", "-l", "中央", "-l", "八高", "--era", "2026-03")).getroot()
    outlined = {r.find(SVG + "title").text.split(" ")[0] for r in cells(root) if r.get("stroke-dasharray")}
    check("八王子→高麗川" in outlined, "八王子→高麗川 (八高, inferred) is outlined")
    check("東京→新宿" not in outlined, "東京→新宿 (published rows) is not outlined")
    check(all("推定" in r.find(SVG + "title").text for r in cells(root) if r.get("stroke-dasharray")),
          "an outlined cell's title says its fare is inferred")
    root = ET.parse(survey_svg(f"{ROOT}/data", "-l", "中央", "-l", "八高", "--era", "内蔵")).getroot()
    check(not any(r.get("stroke-dasharray") for r in cells(root)), "the built-in era outlines no cell")


def check_escaping():
    directory = tempfile.mkdtemp()
    for rule in ("特定.MZR", "市内.MZR", "電特.MZR"):
        open(os.path.join(directory, rule), "wb").close()
    with open(os.path.join(directory, "記号.DAT"), "wb") as line:
        line.write("幹線\r\n0.0,A&B\r\n10.0,<C>\r\n20.0,D'E\r\n".encode("cp932"))
    root = ET.parse(survey_svg(directory, "-l", "記号")).getroot()
    labels = texts(root)
    check("A&B" in labels and "<C>" in labels and "D'E" in labels, "names with & < > ' kept")
    check(any(r.find(SVG + "title").text.startswith("A&B→<C>") for r in cells(root)), "titles escaped")
    return root


def check_from_station():
    """The network from 相模原: a titled dot for every journey of the CSV,
    coloured as it saves, the departure ringed; with a schematic layout
    where the data has no coordinates (the old thirteen lines)."""
    import csv
    import io
    for directory in (f"{ROOT}/data", f"{ROOT}/tests/data13"):
        root = ET.parse(survey_svg(directory, "--from", "相模原")).getroot()
        rows = list(csv.DictReader(io.StringIO(subprocess.run(
            [MIZOR, "survey", "--from", "相模原", "--csv", "-", "-d", directory], capture_output=True, text=True).stdout)))
        dots = [c for c in root.iter(SVG + "circle") if c.find(SVG + "title") is not None]
        titles = {c.find(SVG + "title").text.split(" ")[0]: c for c in dots}
        check(len(dots) == len(rows) + 1, f"{directory}: a dot a journey and the departure: {len(dots)}, {len(rows)} rows")
        for row in rows:
            dot = titles.get(f"相模原→{row['arrival']}")
            if dot is None:
                check(False, f"{directory}: no dot for {row['arrival']}")
                continue
            saves = row["saving"] not in ("", "0")
            check((dot.get("fill") not in (NO_SAVING, BEYOND_TABLE)) == saves, f"{directory}: {row['arrival']} coloured")
        check(any("相模原（発駅）" in (c.find(SVG + "title").text or "") for c in dots), f"{directory}: the departure ringed")
        xs = [float(c.get("cx")) for c in dots]
        check(min(xs) >= 0 and max(xs) <= float(root.get("width")), f"{directory}: every dot inside the picture")


def render():
    converter = shutil.which("rsvg-convert")
    if not converter:
        print("rsvg-convert is not installed (Debian: librsvg2-bin)")
        sys.exit(77)
    for svg in (survey_svg(f"{ROOT}/tests/cli/survey_line", "-l", "本線"),
                survey_svg(f"{ROOT}/data", "-l", "東海道", "--student"),
                survey_svg(f"{ROOT}/data", "--from", "東京")):
        png = svg[:-4] + ".png"
        result = subprocess.run([converter, "-o", png, svg], capture_output=True, text=True)
        check(result.returncode == 0, f"rsvg-convert failed: {result.stderr}")
        with open(png, "rb") as picture:
            check(picture.read(8) == b"\x89PNG\r\n\x1a\n", "a PNG written")


if MODE == "png":
    render()
else:
    check_fixture()
    check_junction_route()
    check_inferred_cells()
    check_escaping()
    check_from_station()
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
