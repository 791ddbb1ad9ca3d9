#!/usr/bin/env python3
"""Writes the era files in data/eras/ from the collected fare facts (the CSV
files of the fare-eras facts folder), and the test data that checks them
against the fares the railways and the press published.

    tools/make_eras.py [FACTS_DIR]

FACTS_DIR defaults to /work/shared/data-facts/fare-eras;
the network facts (../network) give the train-zone stations of the lines
being added; an era names only stations of the line files in data/. Every file is UTF-8 with LF line ends (the
format: data/README.md, "Fare eras").

Six eras are written. 2019-10 holds every table; each later era is written
on the one before it (`base`) and lists only the tables it replaces (and
`drop`s the ones abolished). Rows keep the facts' marks: published, derived,
and the facts' UNVERIFIED as inferred:KIND, KIND saying why (fitted, candidate,
gap, assumed). Where the facts give no figure at all for a band of a table an
era needs (JR East's 2026 地方交通線 at 4-10 km and over 100 km), the row is
inferred by the gap rule (gap_fare below) and marked inferred:gap.
"""
import csv
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "data"
FACTS = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path("/work/shared/data-facts/fare-eras")
NETWORK = FACTS.parent / "network"

ERAS = ["2019-10", "2023-03", "2023-04", "2024-04", "2025-04", "2026-03"]
FIRST_DAY = {"2019-10": "2019-10-01", "2023-03": "2023-03-18", "2023-04": "2023-04-01",
             "2024-04": "2024-04-01", "2025-04": "2025-04-01", "2026-03": "2026-03-14"}
LAST_DAY = {"2019-10": "2023-03-17", "2023-03": "2023-03-31", "2023-04": "2024-03-31",
            "2024-04": "2025-03-31", "2025-04": "2026-03-13", "2026-03": ""}
TODAY = "2027-01-03"  # the day the checks call today (MIZOR_TODAY in the tests)

# Why the facts' UNVERIFIED rows of each table are unverified.
UNVERIFIED_KIND = {
    "honshu_local_2019-10.csv": "fitted",
    "jre_trunk_2026-03.csv": "fitted",
    "jre_kasan_2026-03.csv": "fitted",
    "jre_local_2026-03.csv": "candidate",
    "kyushu_kasan_2025-04.csv": "candidate",
    "special_sections.csv": "assumed",
}

# Era table -> (facts file, fare column, mark column, title), by the era that
# introduces it.
TABLES = {
    "2019-10": {
        "trunk": ("honshu_trunk_2019-10.csv", "ticket", "ticket_mark",
                  "本州3社 幹線 (JR東日本 2019-10-01..2026-03-13, JR東海・JR西日本 2019-10-01 から)"),
        "local": ("honshu_local_2019-10.csv", "ticket", "ticket_mark",
                  "本州3社 地方交通線 (JR東日本 2019-10-01..2026-03-13, JR東海・JR西日本 2019-10-01 から)"),
        "tokyo_train_zone": ("tokyo_densha_2019-10.csv", "ticket", "ticket_mark", "東京 電車特定区間 (2019-10-01..2023-03-17)"),
        "tokyo_loop": ("tokyo_yamanote_2019-10.csv", "ticket", "ticket_mark", "東京山手線内 (2019-10-01..2023-03-17)"),
        "osaka_train_zone": ("osaka_densha_2019-10.csv", "ticket", "ticket_mark", "大阪 電車特定区間 (2019-10-01..2023-03-31)"),
        "osaka_loop": ("osaka_kanjo_2019-10.csv", "ticket", "ticket_mark", "大阪環状線内 (2019-10-01..2023-03-31)"),
        "jr_kyushu_trunk": ("kyushu_trunk_2019-10.csv", "ticket", "ticket_mark", "JR九州 幹線 (2019-10-01..2025-03-31)"),
        "jr_kyushu_addition": ("kyushu_kasan_2019-10.csv", "kasan", "mark",
                               "JR九州 加算額 C表, JR九州内のキロによる (2019-10-01..2025-03-31)"),
    },
    "2023-03": {
        "tokyo_train_zone": ("tokyo_densha_2023-03.csv", "ticket", "ticket_mark",
                             "東京 電車特定区間, バリアフリー料金 10 円込み (2023-03-18..2026-03-13)"),
        "tokyo_loop": ("tokyo_yamanote_2023-03.csv", "ticket", "ticket_mark",
                       "東京山手線内, バリアフリー料金 10 円込み (2023-03-18..2026-03-13)"),
    },
    "2023-04": {
        "osaka_train_zone": ("osaka_densha_2023-04.csv", "ticket", "ticket_mark",
                             "大阪 電車特定区間, バリアフリー料金 10 円込み (2023-04-01..2025-03-31)"),
        "osaka_loop": ("osaka_kanjo_2023-04.csv", "ticket", "ticket_mark",
                       "大阪環状線内, バリアフリー料金 10 円込み (2023-04-01..2025-03-31)"),
    },
    "2024-04": {},
    "2025-04": {
        "osaka_train_zone": ("osaka_densha_2025-04.csv", "ticket", "ticket_mark",
                             "大阪 電車特定区間 (拡大), バリアフリー料金 10 円込み (2025-04-01 から)"),
        "jr_kyushu_trunk": ("kyushu_trunk_2025-04.csv", "ticket", "ticket_mark", "JR九州 幹線 (2025-04-01 から)"),
        "jr_kyushu_addition": ("kyushu_kasan_2025-04.csv", "kasan", "mark",
                               "JR九州 加算額 C表 (2025-04-01 から; 候補値)"),
    },
    "2026-03": {
        "jr_east_trunk": ("jre_trunk_2026-03.csv", "ticket", "ticket_mark",
                          "JR東日本 幹線 (2026-03-14 から; 電車特定区間・山手線内を含む)"),
        "jr_east_local": ("jre_local_2026-03.csv", "ticket", "mark", "JR東日本 地方交通線 (2026-03-14 から)"),
        "jr_east_addition": ("jre_kasan_2026-03.csv", "kasan", "mark",
                             "JR東日本 加算額, JR東日本内のキロによる (2026-03-14 から)"),
    },
}

DROPS = {"2025-04": ["osaka_loop"], "2026-03": ["tokyo_train_zone", "tokyo_loop", "tokyo_train_zone_stations"]}

COVERS = {
    "2019-10": "本州3社の幹線・地方交通線、東京と大阪の電車特定区間・山手線内・大阪環状線内、JR九州の幹線と加算額、2019年10月の特定区間運賃",
    "2023-03": "JR東日本: 東京の電車特定区間・山手線内とその中の特定区間にバリアフリー料金 10 円",
    "2023-04": "JR西日本: 大阪の電車特定区間・大阪環状線内とその中の特定区間にバリアフリー料金 10 円",
    "2024-04": "JR東海: 名古屋地区の区間だけを通る乗車券にバリアフリー料金 10 円",
    "2025-04": "JR西日本: 大阪の電車特定区間を拡大・改定、大阪環状線内を廃止; JR九州の運賃改定",
    "2026-03": "JR東日本: 自社の幹線・地方交通線の表、電車特定区間と山手線内を幹線に統合、他社にまたがる乗車券は基準額と加算額",
}

# Which column of special_sections.csv each company's sections take in each era.
SECTION_COLUMNS = {
    "2019-10": {"JR East": "2019_10", "JR West": "2019_10", "JR Central": "2019_10"},
    "2023-03": {"JR East": "2023", "JR West": "2019_10", "JR Central": "2019_10"},
    "2023-04": {"JR East": "2023", "JR West": "2023", "JR Central": "2019_10"},
    "2024-04": {"JR East": "2023", "JR West": "2023", "JR Central": "2023"},
    "2025-04": {"JR East": "2023", "JR West": "2025_2026", "JR Central": "2023"},
    "2026-03": {"JR East": "2025_2026", "JR West": "2025_2026", "JR Central": "2023"},
}

# The facts name some stations without the line marks the line files use.
LINE_RENAMES = {("中央", "大久保"): "(中)大久保", ("山陽", "大久保"): "(陽)大久保"}
OSAKA_RENAMES = {"大久保": "(陽)大久保", "三郷": "(関)三郷"}

# JR East's lines and parts of lines from 2026-03-14 (company_boundaries.csv):
# the line files of the bundled lines and of the lines being added beside them.
JR_EAST_PARTS = [("東海道", "東京", "熱海"), ("中央", "東京", "塩尻")]
JR_EAST_LINES = ["山手", "東北", "横浜", "相模", "八高", "南武", "伊東",
                 "総武", "総武支線", "京葉", "京葉高谷", "京葉二俣", "武蔵野", "常磐", "埼京", "尾久", "赤羽", "高崎",
                 "川越", "横須賀", "根岸", "品鶴", "羽沢", "青梅", "五日市", "南武支線", "鶴見", "海芝浦", "大川",
                 "外房", "内房", "成田", "成田我孫", "成田空港", "東金", "鹿島", "久留里", "水戸", "水郡", "水郡支線",
                 "日光", "烏山", "両毛", "上越", "吾妻", "信越"]

SURCHARGES_TEXT = """\
# 名古屋地区のバリアフリー料金 (JR東海, 2024-04-01 から; barrier_free_rules.csv, ADDITIONS-2027.md):
# この区間の中で乗り降りし、この区間だけを通る乗車券に 10 円。
# amount, line, part's two ends, mark, source keys
10 東海道 豊橋 大垣 published SITEPRINT-JRC;TD2785;TCJRC;PRESSNET45831
10 中央 名古屋 多治見 published SITEPRINT-JRC;TD2785;TCJRC;PRESSNET45831
"""


def read_csv(path):
    with open(path, encoding="utf-8", newline="") as f:
        lines = [line for line in f if not line.startswith("#")]
    return list(csv.DictReader(lines))


def facts(name):
    return read_csv(FACTS / name)


def read_line(path):
    text = path.read_bytes().decode("cp932").replace("\r\n", "\n")
    return [row.split(",", 1)[1] for row in text.split("\n")[1:] if row]


LINES = {p.stem: read_line(p) for p in sorted(DATA.glob("*.DAT"))}
BUNDLED = {s for stations in LINES.values() for s in stations}


# The stations an era's lists and sections may name: those of the line files
# in data/ (run again once more lines are added: the network facts' lists
# already hold their stations, and the rule tables' row limits must admit them).
KNOWN = BUNDLED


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


def mark_of(file, mark):
    if mark in ("published", "derived"):
        return mark
    if mark == "UNVERIFIED":
        return "inferred:" + UNVERIFIED_KIND[file]
    return None


def first_number(text):
    found = re.match(r"\s*(\d+)", text)
    return int(found.group(1)) if found else None


def fact_rows(source_table):
    """(lower, upper, fare, mark, source) of a facts table; a row without a
    figure is None in fare and mark."""
    file, fare_column, mark_column, _ = source_table
    rows = []
    for row in facts(file):
        fare = first_number(row[fare_column]) if row[fare_column].strip() else None
        mark = mark_of(file, row[mark_column].strip()) if fare is not None else None
        source = row["source"].split("|")[0].strip().replace(" ", "") or "-"
        rows.append((int(row["lower_km"]), int(row["upper_km"]), fare, mark, source))
    return rows


def fare_at(rows, km):
    for lower, upper, fare, *_ in rows:
        if lower <= km <= upper:
            return fare
    return None


def gap_fare(km, upper, trunk_2026):
    """A band of JR East's 2026 地方交通線 with no figure in the facts: the 2026
    幹線 fare at the band's upper km plus what the 2019-10 地方交通線 band cost
    over the 2019-10 幹線 fare at that km (the relation the 2019 tables show)."""
    local_2019 = fact_rows(TABLES["2019-10"]["local"])
    trunk_2019 = fact_rows(TABLES["2019-10"]["trunk"])
    return fare_at(trunk_2026, upper) + fare_at(local_2019, upper) - fare_at(trunk_2019, upper)


def jr_east_local_rows():
    """The facts' rows to 100 km with the gaps filled, then the 2019-10 local
    bands above 100 km, each by the gap rule."""
    trunk_2026 = fact_rows(TABLES["2026-03"]["jr_east_trunk"])
    rows = []
    for lower, upper, fare, mark, source in fact_rows(TABLES["2026-03"]["jr_east_local"]):
        if fare is None:
            fare, mark, source = gap_fare(lower, upper, trunk_2026), "inferred:gap", "R77-5;TD3287"
        rows.append((lower, upper, fare, mark, source))
    for lower, upper, fare, mark, _ in fact_rows(TABLES["2019-10"]["local"]):
        if lower > 100 and mark is not None:
            value = max(gap_fare(lower, upper, trunk_2026), rows[-1][2])
            rows.append((lower, upper, value, "inferred:gap", "R77-5;TD3287"))
    return rows


def shipped_rows(era, table):
    if era == "2026-03" and table == "jr_east_local":
        return jr_east_local_rows()
    rows = []
    for row in fact_rows(TABLES[era][table]):
        if row[2] is None or row[3] is None:
            break  # a table ends before its first row without a figure
        rows.append(row)
    return rows


def table_text(era, table):
    file, _, _, title = TABLES[era][table]
    rows = shipped_rows(era, table)
    out = [f"# {title}", f"# from {file}: lower km, upper km, fare in yen, mark, source keys",
           f"bands 1-{rows[-1][1]}"]
    out += [f"{lower} {upper} {fare} {mark} {source}" for lower, upper, fare, mark, source in rows]
    return "\n".join(out) + "\n"


def added_stations(folder, file, renames=None):
    path = NETWORK / folder / file
    if not path.exists():
        return []
    names = []
    for line in path.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            name = (renames or {}).get(line.split(",", 1)[0].strip(), line.split(",", 1)[0].strip())
            if name in KNOWN:
                names.append(name)
    return names


def osaka_stations_2019():
    area = {(row["line"], row["section"]): row["in_2019_10_area"].startswith("yes")
            for row in facts("osaka_densha_area.csv")}
    bundled = {"東海道": ("東海道本線 (JR京都線・JR神戸線)", "京都", "神戸"),
               "山陽": ("山陽本線 (JR神戸線)", "神戸", "西明石"), "大阪環状": ("大阪環状線", None, None)}
    names = []
    for line, (facts_line, first, last) in bundled.items():
        if not area[(facts_line, f"{first}-{last}" if first else "全線")]:
            continue
        stations = LINES[line]
        a = stations.index(first) if first else 0
        b = stations.index(last) if last else len(stations) - 1
        names += [s for s in stations[a:b + 1] if s not in names]
    names += [s for s in added_stations("osaka", "train_zone_add.csv", OSAKA_RENAMES) if s not in names]
    return names


def osaka_stations_2025():
    names = []
    for s in added_stations("osaka", "train_zone_2025_add.csv", OSAKA_RENAMES):
        if s not in names:
            names.append(s)
    return names


def tokyo_stations(osaka):
    text = (DATA / "電特.MZR").read_bytes().decode("cp932")
    names = [s for s in text.replace("\r\n", "\n").split("\n") if s and s not in osaka]
    for folder in ("tokyo-east", "tokyo-west", "kanto-rest"):
        names += [s for s in added_stations(folder, "train_zone_add.csv") if s not in names and s not in osaka]
    return names


def stations_text(title, names):
    return "\n".join([f"# {title}"] + names) + "\n"


def special_sections(era):
    """The sections of an era whose two stations are known, and those left out."""
    rows, left_out = [], []
    for row in facts("special_sections.csv"):
        section, company = row["section"], row["company"]
        if "–" not in section or "内方調整" in section or company not in SECTION_COLUMNS[era]:
            continue
        a, b = (bundled_name(s) for s in section.split("–"))
        if a not in KNOWN or b not in KNOWN:
            continue
        column = SECTION_COLUMNS[era][company]
        fare = row[f"ticket_{column}"].strip()
        mark = mark_of("special_sections.csv", row[f"mark_{column}"].strip())
        abolished = column == "2025_2026" and "abolished" in row["status"]
        if mark and fare and not abolished:
            rows.append((a, b, int(fare), mark, row["source"].replace(" ", "")))
        elif not abolished:
            left_out.append(f"{a}–{b}")
    return rows, left_out


def sections_text(era, rows):
    out = [f"# 特定区間運賃 {era} (JR東日本, JR西日本, JR東海 それぞれのその日の運賃)",
           "# from special_sections.csv: station, station, fare in yen, mark, source keys"]
    out += [f"{a} {b} {fare} {mark} {source}" for a, b, fare, mark, source in rows]
    return "\n".join(out) + "\n"


COMPANIES_2019 = """\
# Lines of the bundled data, or parts of them between two stations, priced on
# a company's own tables: company, line, and optionally the part's two ends.
# 鹿児島本線 門司港-南福岡 is wholly JR九州 (company_boundaries.csv [S4-JRK]).
jr_kyushu 鹿児島
"""


def companies_2026():
    out = [COMPANIES_2019.rstrip("\n"),
           "# JR東日本 from 2026-03-14: 東海道本線 東京-熱海, 中央本線 東京-塩尻 (company_boundaries.csv),",
           "# and every line file wholly on JR東日本; 御殿場線 and the lines of the Osaka area are not.",
           *[f"jr_east {line} {a} {b}" for line, a, b in JR_EAST_PARTS],
           *[f"jr_east {line}" for line in JR_EAST_LINES]]
    return "\n".join(out) + "\n"


def era_text(era):
    tables = list(TABLES[era])
    out = [f"# 運賃の時代 {era}: {COVERS[era]}", f"name {era}", f"from {FIRST_DAY[era]}"]
    if LAST_DAY[era]:
        out.append(f"to {LAST_DAY[era]}")
    out.append(f"covers {COVERS[era]}")
    index = ERAS.index(era)
    extra = {"2019-10": ["tokyo_train_zone_stations", "osaka_train_zone_stations", "special_sections", "companies"],
             "2024-04": ["special_sections", "surcharges"],
             "2025-04": ["osaka_train_zone_stations", "special_sections"],
             "2026-03": ["special_sections", "companies"]}.get(era, ["special_sections"])
    if index > 0:
        out.append(f"base {ERAS[index - 1]}")
    out.append("tables " + " ".join(tables + extra))
    if era in DROPS:
        out.append("drop " + " ".join(DROPS[era]))
    if index == 0:
        out += ["city_zones 市内.MZR", "rule short_mixed_on_local"]
    return "\n".join(out) + "\n"


def write_eras():
    left_out = {}
    osaka_2019 = osaka_stations_2019()
    for era in ERAS:
        folder = DATA / "eras" / era
        for old in folder.glob("*.txt"):
            old.unlink()
        write(folder / "era.txt", era_text(era))
        for table in TABLES[era]:
            write(folder / f"{table}.txt", table_text(era, table))
        sections, left_out[era] = special_sections(era)
        write(folder / "special_sections.txt", sections_text(era, sections))
    first = DATA / "eras" / "2019-10"
    write(first / "tokyo_train_zone_stations.txt",
          stations_text("東京 電車特定区間の駅 (電特.MZR のうち大阪の区間にない駅と、加わる線の駅)", tokyo_stations(osaka_2019)))
    write(first / "osaka_train_zone_stations.txt",
          stations_text("大阪 電車特定区間の駅 (2019-10 の区間; osaka_densha_area.csv)", osaka_2019))
    write(first / "companies.txt", COMPANIES_2019)
    write(DATA / "eras" / "2024-04" / "surcharges.txt", SURCHARGES_TEXT)
    write(DATA / "eras" / "2025-04" / "osaka_train_zone_stations.txt",
          stations_text("大阪 電車特定区間の駅 (2025-04-01 から; network/osaka/train_zone_2025_add.csv)", osaka_stations_2025()))
    write(DATA / "eras" / "2026-03" / "companies.txt", companies_2026())
    return left_out


# --- the published checks -------------------------------------------------

# A facts table -> (the era whose table it is, the era table).
FACTS_TABLES = {source[0][:-4]: (era, table) for era, tables in TABLES.items() for table, source in tables.items()}
FACTS_TABLES["第86条 + honshu_trunk_2019-10"] = ("2019-10", "trunk")
# The era a check's date falls in.
CHECK_ERA = {"2019-10-01": "2019-10", "2023-03-18": "2023-03", "2023-03": "2024-04", "2023-04-01": "2023-04",
             "2025-04-01": "2025-04", "2026-03-14": "2026-03"}
# The day a check's fare took effect (the Nagoya surcharge: 2024-04-01, ADDITIONS-2027.md).
CHECK_DATE = {"2023-03": "2024-04-01"}


def km10_of(text):
    whole, _, tenth = text.strip().partition(".")
    return int(whole) * 10 + int((tenth or "0")[:1])


def table_checks():
    """Per era: (era table or 'section', km10 or stations, fare, name)."""
    checks = {era: [] for era in ERAS}
    for row in facts("published_checks.csv"):
        era = CHECK_ERA.get(row["era"])
        ticket = row["ticket"].strip()
        if era is None or not ticket or row["caution"].startswith("CAUTION") or row["amount"] != "fare":
            continue
        name = f"#{row['id']} {row['pair']} [{row['source']}]"
        if row["table"] == "special_sections":
            a, b = (bundled_name(s) for s in row["pair"].split("–"))
            sections = {frozenset((x, y)) for x, y, *_ in special_sections(era)[0]}
            if frozenset((a, b)) in sections:
                checks[era].append(("section", f"{a} {b}", ticket, name))
            continue
        if row["table"] not in FACTS_TABLES or not row["band_km"]:
            continue
        table_era, table = FACTS_TABLES[row["table"]]
        low, high = (int(k) for k in row["band_km"].split("-"))
        if high > shipped_rows(table_era, table)[-1][1]:
            continue
        for km10 in (max(low - 1, 0) * 10 + 1, high * 10):
            checks[era].append((table, str(km10), ticket, name))
    return checks


def station_of(text):
    """The bundled station a check's end names: 東京山手線内 and 東京都区内 are
    priced from 東京; the checks' 大久保 is 山陽本線's; a note in brackets is
    the route's."""
    name = text.split(" (")[0].strip()
    return {"東京山手線内": "東京", "東京都区内": "東京", "大久保": "(陽)大久保"}.get(name, bundled_name(name))


# Checks whose route the bundled lines give only with lines named.
DERIVED_LINES = {"東海道本線 在来線": ["東海道"], "中央本線": ["中央"], "東海道本線・山陽本線 在来線": ["東海道", "山陽"]}


# Dated checks whose names stand for other stations on the bundled lines.
DATED_LEFT_OUT = {
    "236": "郡山 and 福島 of 東北本線 lie beyond the bundled 東北 (to 黒磯); the bundled 郡山 (関西本線) and 福島 "
           "(大阪環状線) are other stations",
}


def journey_checks():
    """Through fares: from, to, lines (;), date asked, whether also today, fare, name."""
    rows = []
    for row in facts("published_checks.csv"):
        era = CHECK_ERA.get(row["era"])
        if era in (None, "2019-10") or not row["ticket"].strip() or row["amount"] != "fare":
            continue
        if row["caution"].startswith("CAUTION") or "–" not in row["pair"] or row["pair"].startswith("("):
            continue
        if "新幹線" in row["route_note"] or row["table"] == "special_sections" or row["pair"].count("–") != 1:
            continue
        if row["id"] in DATED_LEFT_OUT:
            continue
        a, b = (station_of(s) for s in row["pair"].split("–"))
        if a in BUNDLED and b in BUNDLED:
            rows.append([a, b, "", CHECK_DATE.get(row["era"], row["era"]), era == "2026-03", row["ticket"],
                         f"#{row['id']} {row['pair']} [{row['source']}] (published_checks)"])
    for row in facts("published_checks_2027.csv"):
        if "新幹線" in row["notes"] and ("via" in row["notes"] or "only" in row["notes"]):
            continue
        a, b = station_of(row["from"]), station_of(row["to"])
        if a in BUNDLED and b in BUNDLED:
            rows.append([a, b, "", row["era_date"], True, row["fare"],
                         f"{row['from']}–{row['to']} [{row['source']}] (published_checks_2027)"])
    for row in facts("derived_checks_2027.csv"):
        note = re.search(r"\((.*)\)", row["to"])
        lines = DERIVED_LINES.get(note.group(1) if note else "")
        a, b = station_of(row["from"]), station_of(row["to"])
        if lines and a in BUNDLED and b in BUNDLED and all(l in LINES for l in lines):
            rows.append([a, b, ";".join(lines), "2026-03-14", True, row["fare"],
                         f"{row['from']}–{row['to']} [{row['source']}] (derived_checks_2027)"])
    return rows


def main():
    left_out = write_eras()
    checks = table_checks()
    for era in ERAS[1:]:
        out = [f"# The published fares of {era} that the era's tables cover, written by tools/make_eras.py:",
               "# table (or 'section'), km10 (or the section's two stations), fare, the check's name"]
        out += [f"{t}\t{d}\t{fare}\t{name}" for t, d, fare, name in checks[era]]
        write(ROOT / "tests" / "fare" / "era_checks" / f"published_{era}.tsv", "\n".join(out) + "\n")
    journeys = journey_checks()
    out = ["# Published (and derived 2027) through fares whose stations both lie on the bundled lines, written",
           "# by tools/make_eras.py: from, to, lines (; none: the shortest route), date asked, also today (1/0),",
           f"# fare, the check's name. Today is {TODAY}."]
    out += [",".join([a, b, lines, date, "1" if today else "0", fare, '"' + name.replace('"', "'") + '"'])
            for a, b, lines, date, today, fare, name in journeys]
    write(ROOT / "tests" / "cli" / "era_journeys" / "dated.csv", "\n".join(out) + "\n")
    for era in ERAS:
        print(f"{era}: {sum(1 for c in checks[era])} table checks; special sections left out: "
              + ", ".join(left_out[era]))
    print(f"{len(journeys)} through-fare checks")


if __name__ == "__main__":
    main()
