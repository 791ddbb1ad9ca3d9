#!/usr/bin/env python3
"""Writes the era files in data/eras/ from the collected fare facts (the CSV
files of the fare-eras facts folder), and the test data that checks them
against the fares the railways and the press published.

    tools/make_eras.py [FACTS_DIR]

FACTS_DIR defaults to ../shared/data-facts/fare-eras beside the repository.
Every file is UTF-8 with LF line ends (the format: data/README.md, "Fare
eras"). Only rows marked published or derived are written: a table ends
before its first UNVERIFIED (or missing) row, and a special section whose
fare is not known is left out. Station names are those of the bundled line
files, so a station list or a special section holds only stations that lie
on the bundled lines.
"""
import csv
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "data"
FACTS = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT.parent / "shared" / "data-facts" / "fare-eras"

ERA = "2019-10"
SHIPPED_MARKS = {"published", "derived"}

# Era table -> (facts file, fare column, mark column). The first row of a
# fare table covers every distance up to its upper km.
TABLES = {
    "trunk": ("honshu_trunk_2019-10.csv", "ticket", "ticket_mark"),
    "local": ("honshu_local_2019-10.csv", "ticket", "ticket_mark"),
    "tokyo_train_zone": ("tokyo_densha_2019-10.csv", "ticket", "ticket_mark"),
    "tokyo_loop": ("tokyo_yamanote_2019-10.csv", "ticket", "ticket_mark"),
    "osaka_train_zone": ("osaka_densha_2019-10.csv", "ticket", "ticket_mark"),
    "osaka_loop": ("osaka_kanjo_2019-10.csv", "ticket", "ticket_mark"),
    "jr_kyushu_trunk": ("kyushu_trunk_2019-10.csv", "ticket", "ticket_mark"),
    "jr_kyushu_addition": ("kyushu_kasan_2019-10.csv", "kasan", "mark"),
}
TABLE_TITLES = {
    "trunk": "本州3社 幹線 (JR東日本 2019-10-01..2026-03-13, JR東海・JR西日本 2019-10-01 から)",
    "local": "本州3社 地方交通線 (JR東日本 2019-10-01..2026-03-13, JR東海・JR西日本 2019-10-01 から)",
    "tokyo_train_zone": "東京 電車特定区間 (JR東日本 2019-10-01..2023-03-17)",
    "tokyo_loop": "東京山手線内 (JR東日本 2019-10-01..2023-03-17)",
    "osaka_train_zone": "大阪 電車特定区間 (JR西日本 2019-10-01..2023-03-31)",
    "osaka_loop": "大阪環状線内 (JR西日本 2019-10-01..2023-03-31)",
    "jr_kyushu_trunk": "JR九州 幹線 (2019-10-01..2025-03-31)",
    "jr_kyushu_addition": "JR九州 加算額 C表, JR九州内のキロによる (2019-10-01..2025-03-31)",
}

# Line file -> the facts' line names of the Osaka 電車特定区間 sections on it,
# as (first, last) station of the bundled line's part (None: the whole line).
OSAKA_AREA_ON_BUNDLED = {
    "東海道": ("東海道本線 (JR京都線・JR神戸線)", "京都", "神戸"),
    "山陽": ("山陽本線 (JR神戸線)", "神戸", "西明石"),
    "大阪環状": ("大阪環状線", None, None),
}

# The facts name the stations without the line marks the bundled files use.
LINE_RENAMES = {("中央", "大久保"): "(中)大久保", ("山陽", "大久保"): "(陽)大久保"}

ERA_TEXT = """\
# 運賃の時代 2019-10: 消費税 10 % (2019-10-01) から、東京の電車特定区間・山手線内に
# バリアフリー料金が加わる前 (2023-03-17) まで。各部分の有効期間は data/README.md。
name 2019-10
from 2019-10-01
to 2023-03-17
covers 本州3社の幹線・地方交通線、東京と大阪の電車特定区間・山手線内・大阪環状線内、JR九州の幹線と加算額、2019年10月の特定区間運賃
tables trunk local tokyo_train_zone tokyo_loop osaka_train_zone osaka_loop jr_kyushu_trunk jr_kyushu_addition tokyo_train_zone_stations osaka_train_zone_stations special_sections companies
city_zones 市内.MZR
rule short_mixed_on_local
"""


def read_csv(name):
    with open(FACTS / name, encoding="utf-8", newline="") as f:
        lines = [line for line in f if not line.startswith("#")]
    return list(csv.DictReader(lines))


def read_line(path):
    text = path.read_bytes().decode("cp932").replace("\r\n", "\n")
    rows = text.split("\n")
    stations = []
    for row in rows[1:]:
        if row:
            stations.append(row.split(",", 1)[1])
    return stations


LINES = {p.stem: read_line(p) for p in sorted(DATA.glob("*.DAT"))}
BUNDLED = {s for stations in LINES.values() for s in stations}


def bundled_name(name, line=None):
    if line and (line, name) in LINE_RENAMES:
        return LINE_RENAMES[(line, name)]
    if name in BUNDLED:
        return name
    for (l, n), renamed in LINE_RENAMES.items():
        if n == name and line in (None, l):
            return renamed
    return name


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8", newline="\n")


def shipped_rows(table):
    """The rows up to the first that is not published or derived."""
    file, fare_column, mark_column = TABLES[table]
    rows = []
    for row in read_csv(file):
        mark = row[mark_column].strip()
        if mark not in SHIPPED_MARKS or not row[fare_column].strip():
            break
        source = row["source"].split("|")[0].strip().replace(" ", "")
        rows.append((int(row["upper_km"]), int(row[fare_column]), mark, source or "-"))
    return rows


def table_text(table):
    file = TABLES[table][0]
    out = [f"# {TABLE_TITLES[table]}", f"# from {file}: upper km, fare in yen, mark, source keys"]
    for km, fare, mark, source in shipped_rows(table):
        out.append(f"{km} {fare} {mark} {source}")
    return "\n".join(out) + "\n"


def osaka_stations():
    area = {(row["line"], row["section"]): row["in_2019_10_area"].startswith("yes")
            for row in read_csv("osaka_densha_area.csv")}
    names = []
    for line, (facts_line, first, last) in OSAKA_AREA_ON_BUNDLED.items():
        if not area[(facts_line, f"{first}-{last}" if first else "全線")]:
            continue
        stations = LINES[line]
        a = stations.index(first) if first else 0
        b = stations.index(last) if last else len(stations) - 1
        for s in stations[a:b + 1]:
            if s not in names:
                names.append(s)
    return names


def train_zone_stations_of_rule_file():
    text = (DATA / "電特.MZR").read_bytes().decode("cp932")
    return [s for s in text.replace("\r\n", "\n").split("\n") if s]


def stations_text(title, names):
    return "\n".join([f"# {title}"] + names) + "\n"


def special_sections():
    rows, left_out = [], []
    for row in read_csv("special_sections.csv"):
        section = row["section"]
        if "–" not in section or "内方調整" in section:
            continue
        a, b = (bundled_name(s) for s in section.split("–"))
        if a not in BUNDLED or b not in BUNDLED:
            continue
        mark = row["mark_2019_10"].strip()
        fare = row["ticket_2019_10"].strip()
        if mark in SHIPPED_MARKS and fare:
            source = row["source"].replace(" ", "")
            rows.append((a, b, int(fare), mark, source))
        elif row["status"] and "加算運賃" not in row["status"]:
            left_out.append(f"{a}–{b} ({mark or 'no 2019-10 fare'})")
    return rows, left_out


def sections_text(rows):
    out = ["# 特定区間運賃 2019-10 (JR東日本 ..2023-03-17, JR西日本 ..2023-03-31, JR東海 ..2023-03)",
           "# from special_sections.csv: station, station, fare in yen, mark, source keys"]
    for a, b, fare, mark, source in rows:
        out.append(f"{a} {b} {fare} {mark} {source}")
    return "\n".join(out) + "\n"


COMPANIES_TEXT = """\
# Lines of the bundled data, or parts of them between two stations, priced on
# a company's own tables: company, line, and optionally the part's two ends.
# 鹿児島本線 門司港-南福岡 is wholly JR九州 (company_boundaries.csv [S4-JRK]).
jr_kyushu 鹿児島
"""


# --- the published checks -------------------------------------------------

FACTS_TO_ERA = {TABLES[t][0][:-4]: t for t in TABLES}
FACTS_TO_ERA["第86条 + honshu_trunk_2019-10"] = "trunk"


def km10_of(text):
    whole, _, tenth = text.strip().partition(".")
    return int(whole) * 10 + int((tenth or "0")[:1])


def era_limits():
    return {t: shipped_rows(t)[-1][0] * 10 for t in TABLES}


def published_checks(sections):
    """(covered rows, left-out rows with the reason) of the 2019-10 checks."""
    limits = era_limits()
    section_fares = {frozenset((a, b)): fare for a, b, fare, _, _ in sections}
    covered, left_out = [], []
    for row in read_csv("published_checks.csv"):
        if row["era"] != "2019-10-01":
            continue
        name = f"#{row['id']} {row['pair']} [{row['source']}]"
        table, ticket = row["table"], row["ticket"].strip()
        if not ticket:
            left_out.append((name, "IC fare only; the era holds ticket fares"))
            continue
        if row["caution"].startswith("CAUTION"):
            left_out.append((name, "marked CAUTION in the facts"))
            continue
        if table == "special_sections":
            a, b = (bundled_name(s) for s in row["pair"].split("–"))
            if frozenset((a, b)) in section_fares:
                covered.append(("section", f"{a} {b}", ticket, name))
            else:
                left_out.append((name, "a station off the bundled lines"))
            continue
        if table not in FACTS_TO_ERA:
            left_out.append((name, f"table '{table}' is not one of the era's"))
            continue
        era_table = FACTS_TO_ERA[table]
        if row["band_km"]:
            low, high = (int(k) for k in row["band_km"].split("-"))
            distances = [max(low - 1, 0) * 10 + 1, high * 10]
        elif row["km"]:
            distances = [km10_of(row["km"])]
        else:
            left_out.append((name, "no distance published"))
            continue
        if max(distances) > limits[era_table]:
            left_out.append((name, "beyond the shipped table"))
            continue
        for km10 in distances:
            covered.append((era_table, str(km10), ticket, name))
    return covered, left_out


def lines_holding(station):
    return [line for line, stations in LINES.items() if station in stations]


def route_of(a, b):
    for line, stations in LINES.items():
        if a in stations and b in stations:
            return [line]
    for l1 in lines_holding(a):
        for l2 in lines_holding(b):
            if set(LINES[l1]) & set(LINES[l2]):
                return [l1, l2]
    return None


# Checks whose published route the bundled lines cannot give.
JOURNEYS_LEFT_OUT = {
    "40": "via 中央本線 塩尻–名古屋, which the bundled 中央 does not reach",
    "51": "by 山陽新幹線, not a bundled line",
    "28": "新宿 lies in 東京山手線内 and 塩崎 142.7 km from 東京: 第87条 prices it from 東京 (2640), "
          "the published 2310 is on the station's own 132.4 km",
}


# Checks whose published route runs over more than two bundled lines: the
# lines in travel order, as the route note names them.
JOURNEY_ROUTES = {
    "44": ["山手", "赤羽", "埼京", "川越"],  # 新宿–川越 by 埼京線・川越線
}


def candidates(name, company):
    """The bundled names a facts name may stand for: for 大久保, the one of the
    check's company (JR West: 山陽本線)."""
    if name == "大久保":
        return [LINE_RENAMES[("山陽" if "JR West" in company else "中央", name)]]
    return [name] if name in BUNDLED else []


def journey_checks():
    rows = []
    for row in read_csv("published_checks.csv"):
        if row["era"] != "2019-10-01" or not row["ticket"].strip() or row["amount"] != "fare":
            continue
        if row["caution"].startswith("CAUTION") or "–" not in row["pair"] or row["pair"].startswith("("):
            continue
        if row["table"].startswith("第86条 + 規程") or row["id"] in JOURNEYS_LEFT_OUT:
            continue
        a, b = row["pair"].split("–")
        if row["id"] in JOURNEY_ROUTES:
            route = JOURNEY_ROUTES[row["id"]]
            rows.append([a, b, ";".join(route), row["ticket"], row["id"], row["table"], row["source"]])
            continue
        found = [(x, y, route_of(x, y)) for x in candidates(a, row["company"]) for y in candidates(b, row["company"])]
        found = [f for f in found if f[2] is not None]
        if not found:
            continue
        x, y, route = min(found, key=lambda f: len(f[2]))
        rows.append([x, y, ";".join(route), row["ticket"], row["id"], row["table"], row["source"]])
    return rows


def main():
    era_dir = DATA / "eras" / ERA
    write(era_dir / "era.txt", ERA_TEXT)
    for table in TABLES:
        write(era_dir / f"{table}.txt", table_text(table))
    osaka = osaka_stations()
    tokyo = [s for s in train_zone_stations_of_rule_file() if s not in osaka]
    write(era_dir / "tokyo_train_zone_stations.txt",
          stations_text("東京 電車特定区間の駅 (電特.MZR のうち大阪の区間にない駅)", tokyo))
    write(era_dir / "osaka_train_zone_stations.txt",
          stations_text("大阪 電車特定区間の駅 (osaka_densha_area.csv の 2019-10 の区間のうち同梱の線の駅)", osaka))
    sections, sections_left_out = special_sections()
    write(era_dir / "special_sections.txt", sections_text(sections))
    write(era_dir / "companies.txt", COMPANIES_TEXT)

    covered, left_out = published_checks(sections)
    out = ["# The published fares of 2019-10 that the era's tables cover, written by tools/make_eras.py:",
           "# table (or 'section'), km10 (or the section's two stations), fare, the check's name"]
    out += [f"{t}\t{d}\t{fare}\t{name}" for t, d, fare, name in covered]
    write(ROOT / "tests" / "fare" / "era_checks" / f"published_{ERA}.tsv", "\n".join(out) + "\n")
    out = ["# The published fares of 2019-10 not tested on the era's tables, and why"]
    out += [f"{name}\t{why}" for name, why in left_out]
    write(ROOT / "tests" / "fare" / "era_checks" / f"not_covered_{ERA}.tsv", "\n".join(out) + "\n")

    journeys = journey_checks()
    out = ["# Published through fares of 2019-10 whose stations both lie on the bundled lines, written by",
           "# tools/make_eras.py: from, to, lines (;), fare, check id, facts table, source keys"]
    out += [",".join(r) for r in journeys]
    write(ROOT / "tests" / "cli" / "era_journeys" / f"{ERA}.csv", "\n".join(out) + "\n")

    print(f"{len(covered)} table checks ({len({n for *_, n in covered})} published fares), "
          f"{len(left_out)} not covered, {len(journeys)} journeys")
    print("special sections left out:", ", ".join(sections_left_out))


if __name__ == "__main__":
    main()
