#!/usr/bin/env python3
"""Writes the bundled data in data/ from the collected station and rule facts
(CSV files in UTF-8; see data/README.md for their sources).

    tools/make_data.py [FACTS_DIR] [DATA_DIR]

FACTS_DIR defaults to ../shared/data-facts beside the repository, DATA_DIR to
data/ in it. The line and rule files are written in Shift-JIS (CP932) with
CR LF line ends; the last record ends with its line end and no empty line
follows it. The index files (lines.csv, stations.csv, fixed_routes.csv) and
README.md are UTF-8 with LF line ends.
"""
import csv
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Every bundled line: the name typed (the file name before ".DAT", at most
# four full-width characters), the facts files in order along the line (a
# continuation is appended without repeating its first station), the
# official name, the name people use for it, and what the file covers.
LINES = [
    ("東海道", ["東海道本線"], "東海道本線", "東海道線", ""),
    ("山手", ["山手線"], "山手線", "山手線", "the line's own section; the loop runs on over 東北 and 東海道"),
    ("東北", ["network/tokyo-east/東北本線", "network/kanto-rest/東北本線_宇都宮黒磯"], "東北本線", "宇都宮線",
     "by 王子 (the 尾久 route is the line 尾久)"),
    ("中央", ["中央本線"], "中央本線", "中央線", "東京–塩尻 and on to 中津川"),
    ("横浜", ["横浜線"], "横浜線", "横浜線", ""),
    ("御殿場", ["御殿場線"], "御殿場線", "御殿場線", ""),
    ("相模", ["相模線"], "相模線", "相模線", ""),
    ("八高", ["network/tokyo-west/八高線"], "八高線", "八高線", ""),
    ("南武", ["南武線"], "南武線", "南武線", "no 浜川崎 branch (南武支線)"),
    ("伊東", ["伊東線"], "伊東線", "伊東線", ""),
    ("大阪環状", ["大阪環状線"], "大阪環状線", "大阪環状線", "the whole loop from 大阪 by 西九条 back to 大阪"),
    ("山陽", ["山陽本線"], "山陽本線", "山陽線", "神戸–岡山–福山 of the line"),
    ("鹿児島", ["鹿児島本線"], "鹿児島本線", "鹿児島線", "門司港–博多–南福岡 of the line"),
    # Tokyo, east and north
    ("総武", ["network/tokyo-east/総武本線", "network/kanto-rest/総武本線_佐倉銚子"], "総武本線", "総武線", ""),
    ("総武支線", ["network/tokyo-east/総武本線_支線"], "総武本線", "総武線(各駅停車)", "the branch 錦糸町–御茶ノ水"),
    ("京葉", ["network/tokyo-east/京葉線"], "京葉線", "京葉線", ""),
    ("京葉高谷", ["network/tokyo-east/京葉線_高谷支線"], "京葉線", "京葉線(高谷支線)", "the branch 市川塩浜–西船橋"),
    ("京葉二俣", ["network/tokyo-east/京葉線_二俣支線"], "京葉線", "京葉線(二俣支線)", "the branch 西船橋–南船橋"),
    ("武蔵野", ["network/tokyo-east/武蔵野線"], "武蔵野線", "武蔵野線",
     "the passenger section; km from 府中本町 (the line's own km from 鶴見 are 28.8 more)"),
    ("常磐", ["network/tokyo-east/常磐線", "network/kanto-rest/常磐線_土浦いわき"], "常磐線", "常磐線", "日暮里–いわき of the line"),
    ("埼京", ["network/tokyo-east/東北本線_埼京支線"], "東北本線", "埼京線", "the branch 赤羽–武蔵浦和–大宮"),
    ("尾久", ["network/tokyo-east/東北本線_尾久支線"], "東北本線", "東北本線(尾久経由)", "the branch 日暮里–尾久–赤羽"),
    ("赤羽", ["network/tokyo-east/赤羽線"], "赤羽線", "埼京線(赤羽線)", ""),
    ("高崎", ["network/tokyo-east/高崎線"], "高崎線", "高崎線", ""),
    ("川越", ["network/tokyo-east/川越線"], "川越線", "川越線", ""),
    # Tokyo, south and west
    ("横須賀", ["network/tokyo-west/横須賀線"], "横須賀線", "横須賀線", ""),
    ("根岸", ["network/tokyo-west/根岸線"], "根岸線", "根岸線", ""),
    ("品鶴", ["network/tokyo-west/東海道本線_品鶴線"], "東海道本線", "品鶴線", "the branch 品川–西大井–鶴見, km from 品川"),
    ("羽沢", ["network/tokyo-west/東海道本線_羽沢支線"], "東海道本線", "相鉄直通線(羽沢支線)", "the branch 鶴見–羽沢横浜国大"),
    ("青梅", ["network/tokyo-west/青梅線"], "青梅線", "青梅線", ""),
    ("五日市", ["network/tokyo-west/五日市線"], "五日市線", "五日市線", ""),
    ("南武支線", ["network/tokyo-west/南武線_浜川崎支線"], "南武線", "南武支線", "the branch 尻手–浜川崎"),
    ("鶴見", ["network/tokyo-west/鶴見線"], "鶴見線", "鶴見線", ""),
    ("海芝浦", ["network/tokyo-west/鶴見線_海芝浦支線"], "鶴見線", "鶴見線(海芝浦支線)", "the branch 浅野–海芝浦"),
    ("大川", ["network/tokyo-west/鶴見線_大川支線"], "鶴見線", "鶴見線(大川支線)", "the branch 武蔵白石–大川"),
    # The rest of Kanto
    ("外房", ["network/kanto-rest/外房線"], "外房線", "外房線", ""),
    ("内房", ["network/kanto-rest/内房線"], "内房線", "内房線", ""),
    ("成田", ["network/kanto-rest/成田線"], "成田線", "成田線", "佐倉–成田–松岸"),
    ("成田我孫", ["network/kanto-rest/成田線_我孫子支線"], "成田線", "成田線(我孫子支線)", "the branch 我孫子–成田"),
    ("成田空港", ["network/kanto-rest/成田線_空港支線"], "成田線", "成田線(空港支線)", "the branch 成田–成田空港"),
    ("東金", ["network/kanto-rest/東金線"], "東金線", "東金線", ""),
    ("鹿島", ["network/kanto-rest/鹿島線"], "鹿島線", "鹿島線", ""),
    ("久留里", ["network/kanto-rest/久留里線"], "久留里線", "久留里線", "久留里–上総亀山 closes on 2027-04-01"),
    ("水戸", ["network/kanto-rest/水戸線"], "水戸線", "水戸線", ""),
    ("水郡", ["network/kanto-rest/水郡線"], "水郡線", "水郡線", ""),
    ("水郡支線", ["network/kanto-rest/水郡線_支線"], "水郡線", "水郡線(常陸太田支線)", "the branch 上菅谷–常陸太田"),
    ("日光", ["network/kanto-rest/日光線"], "日光線", "日光線", ""),
    ("烏山", ["network/kanto-rest/烏山線"], "烏山線", "烏山線", ""),
    ("両毛", ["network/kanto-rest/両毛線"], "両毛線", "両毛線", ""),
    ("上越", ["network/kanto-rest/上越線"], "上越線", "上越線", "高崎–水上 of the line"),
    ("吾妻", ["network/kanto-rest/吾妻線"], "吾妻線", "吾妻線", ""),
    ("信越", ["network/kanto-rest/信越本線"], "信越本線", "信越線", "高崎–横川 of the line"),
    # Osaka, Kyoto, Kobe
    ("阪和", ["network/osaka/阪和線"], "阪和線", "阪和線", ""),
    ("羽衣", ["network/osaka/阪和線_支線"], "阪和線", "羽衣線", "the branch 鳳–東羽衣"),
    ("関西", ["network/osaka/関西本線"], "関西本線", "大和路線",
     "加茂–JR難波 of the line; km from 加茂 (the line's own km from 名古屋 are 120.9 more)"),
    ("片町", ["network/osaka/片町線"], "片町線", "学研都市線", ""),
    ("JR東西", ["network/osaka/JR東西線"], "JR東西線", "JR東西線", ""),
    ("福知山", ["network/osaka/福知山線"], "福知山線", "JR宝塚線", ""),
    ("桜島", ["network/osaka/桜島線"], "桜島線", "JRゆめ咲線", ""),
    ("奈良", ["network/osaka/奈良線"], "奈良線", "奈良線", "km from 木津"),
    ("大阪東", ["network/osaka/おおさか東線"], "おおさか東線", "おおさか東線", ""),
    ("湖西", ["network/osaka/湖西線"], "湖西線", "湖西線", ""),
    ("山陰", ["network/osaka/山陰本線"], "山陰本線", "嵯峨野線", "京都–園部 of the line"),
    ("関空", ["network/osaka/関西空港線"], "関西空港線", "関空線", "its 加算運賃 is not applied (amount not confirmed)"),
]

FACTS_FOLDERS = ["network/tokyo-east", "network/tokyo-west", "network/kanto-rest", "network/osaka"]

KINDS = {"幹線": "幹線", "地方交通線": "地交線"}

# Stations of the same name in different places carry the line mark that
# JR's tickets print, so that no false junction is offered and a name
# stands for one place.
LINE_RENAMES = {
    ("中央", "大久保"): "(中)大久保",
    ("山陽", "大久保"): "(陽)大久保",
    ("東海道", "柏原"): "(東)柏原",
    ("関西", "三郷"): "(関)三郷",
}
# The rule facts name the Tokyo 大久保 (on the 中央 line) and the 三郷 of
# the 関西 line bare; the readings name the 東海道 柏原 bare.
RULE_RENAMES = {"大久保": "(中)大久保", "三郷": "(関)三郷"}
READING_RENAMES = {"柏原": "(東)柏原", "三郷": "(関)三郷"}

# Zone in the facts -> zone value of the city-zone file.
ZONE_VALUES = {
    "山手線内": "山手線",
    "東京都区内": "東京",
    "横浜市内": "横浜",
    "名古屋市内": "名古屋",
    "京都市内": "京都",
    "大阪市内": "大阪",
    "大阪環状線内": "環状線",
    "神戸市内": "神戸",
    "北九州市内": "小倉",
    "福岡市内": "博多",
}
LOOP_LINE = "大阪環状"  # its 大阪市内 stations take the zone value "環状線"

# The special sections bundled: the fares of one era only.
SECTION_ERA = "2005-05"

# 経路特定区間: a journey over the whole of the first line (both its ends
# passed) is priced along the lines that follow, between the same ends.
FIXED_ROUTES = [
    ("埼京", ["東北"]),          # 赤羽–大宮: via 武蔵浦和 18.0, priced via 川口 17.1
    ("尾久", ["東北"]),          # 日暮里–赤羽: via 尾久 7.6, priced via 王子 7.4
    ("品鶴", ["東海道"]),        # 品川–鶴見: via 西大井 17.8, priced via 川崎 14.9
    ("京葉", ["総武", "外房"]),  # 東京–蘇我: 京葉線 43.0, priced via 千葉 43.0
]


def rows(path):
    with open(path, encoding="utf-8", newline="") as f:
        return [r for r in csv.reader(f) if r and not r[0].startswith("#")]


def header(path):
    with open(path, encoding="utf-8") as f:
        return f.readline().lstrip("# ").strip().split(",")


def write(path, lines):
    path.write_bytes("".join(line + "\r\n" for line in lines).encode("cp932"))


def write_utf8(path, lines):
    path.write_text("".join(line + "\n" for line in lines), encoding="utf-8")


def line_records(facts, name, sources):
    """The (km10, station) rows of a line, continuations appended, counted from its first station."""
    records = []
    for source in sources:
        part = [(round(float(km) * 10), st) for km, st in rows(facts / (source + ".csv"))]
        if records:
            assert records[-1] == part[0], (name, source)
            part = part[1:]
        records += part
    origin = records[0][0]
    return [(km10 - origin, LINE_RENAMES.get((name, st), st)) for km10, st in records]


def km_text(km10):
    return f"{km10 // 10}.{km10 % 10}"


def build_lines(facts, data):
    for old in data.glob("*.DAT"):
        old.unlink()
    lines = {}
    for name, sources, official, display, note in LINES:
        kind = KINDS[header(facts / (sources[0] + ".csv"))[1]]
        records = line_records(facts, name, sources)
        write(data / (name + ".DAT"), [kind] + [f"{km_text(km)},{st}" for km, st in records])
        lines[name] = dict(kind=kind, stations=[st for _, st in records], km10=records[-1][0],
                           official=official, display=display, note=note,
                           section=f"{records[0][1]}–{records[-1][1]}")
    return lines


def build_index(data, lines):
    out = ["name,official,display,section,kind,stations,km"]
    for name, line in lines.items():
        out.append(",".join([name, line["official"], line["display"], line["section"], line["kind"],
                             str(len(line["stations"])), km_text(line["km10"])]))
    write_utf8(data / "lines.csv", out)


def zone_rows(facts):
    found = rows(facts / "zones.csv")
    for folder in FACTS_FOLDERS:
        found += rows(facts / folder / "zones_add.csv")
    return found


def build_zones(facts, data, lines):
    loop = set(lines[LOOP_LINE]["stations"])
    listed, out = set(), []
    for station, zone in zone_rows(facts):
        station = RULE_RENAMES.get(station, station)
        if station in listed:  # a 山手線内 or 大阪環状線内 station is not listed again under its city
            continue
        value = ZONE_VALUES[zone]
        if value == "大阪" and station in loop:
            value = "環状線"
        listed.add(station)
        out.append(f"{station},{value}")
    write(data / "市内.MZR", out)
    return len(out)


def build_train_zone(facts, data):
    found = rows(facts / "train_zone.csv")
    for folder in FACTS_FOLDERS:
        found += rows(facts / folder / "train_zone_add.csv")
    out = [RULE_RENAMES.get(st, st) for st, _area in found]
    write(data / "電特.MZR", out)
    return len(out)


def build_sections(facts, data, lines):
    known = set().union(*(set(line["stations"]) for line in lines.values()))
    out = []
    for a, b, fare, era in rows(facts / "special_sections.csv"):
        if era.startswith(SECTION_ERA) and a in known and b in known:
            out.append(f"{a},{b},{fare}")
    write(data / "特定.MZR", out)
    return out


def build_stations(facts, data, lines):
    """Each station's reading and coordinates (from the station facts) and its lines."""
    folder = facts / "stations"
    readings = {READING_RENAMES.get(st, st): r for st, r in rows(folder / "readings.csv")[1:]}
    coordinates = {READING_RENAMES.get(st, st): (lat, lon) for st, lat, lon in rows(folder / "coordinates.csv")[1:]}
    on_lines = {}
    for name, line in lines.items():
        for st in line["stations"]:
            on_lines.setdefault(st, [])
            if name not in on_lines[st]:
                on_lines[st].append(name)
    out = ["station,reading,lat,lon,lines"]
    for st, names in on_lines.items():
        lat, lon = coordinates.get(st, ("", ""))
        out.append(",".join([st, readings.get(st, ""), lat, lon, " ".join(names)]))
    write_utf8(data / "stations.csv", out)
    return sum(1 for st in on_lines if st in readings), len(on_lines)


def build_fixed_routes(data):
    write_utf8(data / "fixed_routes.csv", ["line,priced_over"] + [f"{a},{' '.join(b)}" for a, b in FIXED_ROUTES])


def junctions(lines):
    """Each pair of lines (in table order) and the station names they share."""
    names = list(lines)
    found = []
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            shared = [st for st in lines[a]["stations"] if st in set(lines[b]["stations"])]
            shared = list(dict.fromkeys(shared))
            if shared:
                found.append((a, b, shared))
    return found


def main():
    facts = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT.parent / "shared" / "data-facts"
    data = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "data"
    data.mkdir(exist_ok=True)
    lines = build_lines(facts, data)
    build_index(data, lines)
    zones = build_zones(facts, data, lines)
    trains = build_train_zone(facts, data)
    sections = build_sections(facts, data, lines)
    readings = build_stations(facts, data, lines)
    build_fixed_routes(data)
    import make_data_readme
    make_data_readme.write_readme(data, lines, junctions(lines), zones, trains, sections, readings, FIXED_ROUTES)


if __name__ == "__main__":
    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
    main()
