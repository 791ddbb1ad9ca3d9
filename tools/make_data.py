#!/usr/bin/env python3
"""Writes the bundled sample data in data/ from the collected station and rule
facts (CSV files in UTF-8, one directory; see data/README.md for their sources).

    tools/make_data.py [FACTS_DIR] [DATA_DIR]

FACTS_DIR defaults to ../shared/data-facts beside the repository, DATA_DIR to
data/ in it. Every file is written in Shift-JIS (CP932) with CR LF line ends;
the last record ends with its line end and no empty line follows it.
"""
import csv
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Line name typed at the prompt (file name before ".DAT") -> facts file.
LINES = {
    "東海道": "東海道本線",
    "山手": "山手線",
    "東北": "東北本線",
    "中央": "中央本線",
    "横浜": "横浜線",
    "御殿場": "御殿場線",
    "相模": "相模線",
    "八高": "八高線",
    "南武": "南武線",
    "伊東": "伊東線",
    "大阪環状": "大阪環状線",
    "山陽": "山陽本線",
    "鹿児島": "鹿児島本線",
}

KINDS = {"幹線": "幹線", "地方交通線": "地交線"}

# Stations of the same name in different places carry the line mark that
# JR's tickets print, so that no false junction is offered.
LINE_RENAMES = {
    ("中央", "大久保"): "(中)大久保",
    ("山陽", "大久保"): "(陽)大久保",
}
# The zone and train-zone facts name the Tokyo 大久保 (on the 中央 line).
RULE_RENAMES = {"大久保": "(中)大久保"}

# Zone in the facts -> zone value of the city-zone file.
ZONE_VALUES = {
    "山手線内": "山手線",
    "東京都区内": "東京",
    "横浜市内": "横浜",
    "名古屋市内": "名古屋",
    "京都市内": "京都",
    "大阪市内": "大阪",
    "神戸市内": "神戸",
    "北九州市内": "小倉",
    "福岡市内": "博多",
}
LOOP_LINE = "大阪環状"  # its 大阪市内 stations take the zone value "環状線"

# The special sections bundled: the fares of one era only.
SECTION_ERA = "2005-05"
# Sections whose own route is not on the bundled lines: the fare would be
# applied to the other route the data offers between the two stations.
SECTION_EXCLUDED = {("新宿", "拝島")}  # runs over the 青梅線, not bundled


def rows(path):
    with open(path, encoding="utf-8", newline="") as f:
        return [r for r in csv.reader(f) if r and not r[0].startswith("#")]


def header(path):
    with open(path, encoding="utf-8") as f:
        return f.readline().lstrip("# ").strip().split(",")


def write(path, lines):
    path.write_bytes("".join(line + "\r\n" for line in lines).encode("cp932"))


def build_lines(facts, data):
    stations = {}
    for name, source in LINES.items():
        path = facts / (source + ".csv")
        kind = KINDS[header(path)[1]]
        records = [(km, LINE_RENAMES.get((name, st), st)) for km, st in rows(path)]
        write(data / (name + ".DAT"), [kind] + [f"{km},{st}" for km, st in records])
        stations[name] = [st for _, st in records]
    return stations


def build_zones(facts, data, stations):
    loop = set(stations[LOOP_LINE])
    listed, out = set(), []
    for station, zone in rows(facts / "zones.csv"):
        station = RULE_RENAMES.get(station, station)
        if station in listed:  # a 山手線内 station is not listed again under 東京
            continue
        value = ZONE_VALUES[zone]
        if value == "大阪" and station in loop:
            value = "環状線"
        listed.add(station)
        out.append(f"{station},{value}")
    write(data / "市内.MZR", out)


def build_train_zone(facts, data):
    out = [RULE_RENAMES.get(st, st) for st, _area in rows(facts / "train_zone.csv")]
    write(data / "電特.MZR", out)


def build_sections(facts, data, stations):
    known = set().union(*stations.values())
    out = []
    for a, b, fare, era in rows(facts / "special_sections.csv"):
        if not era.startswith(SECTION_ERA) or (a, b) in SECTION_EXCLUDED:
            continue
        if a in known and b in known:
            out.append(f"{a},{b},{fare}")
    write(data / "特定.MZR", out)


def main():
    facts = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT.parent / "shared" / "data-facts"
    data = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "data"
    data.mkdir(exist_ok=True)
    stations = build_lines(facts, data)
    build_zones(facts, data, stations)
    build_train_zone(facts, data)
    build_sections(facts, data, stations)


if __name__ == "__main__":
    main()
