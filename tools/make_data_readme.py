"""The part of data/README.md that tools/make_data.py writes: every section
before "## Fare eras" (that section and those after it are kept as they are)."""

KEPT_FROM = "## Fare eras"

KIND_TEXT = {"幹線": "幹線", "地交線": "地交線"}


def km_text(km10):
    return f"{km10 // 10}.{km10 % 10}"


def lines_table(lines):
    out = ["| type | official name | known as | section | kind | stations | km |", "|---|---|---|---|---|---|---|"]
    for name, line in lines.items():
        section = line["section"] + (f"; {line['note']}" if line["note"] else "")
        out.append(f"| {name} | {line['official']} | {line['display']} | {section} | {KIND_TEXT[line['kind']]} "
                   f"| {len(line['stations'])} | {km_text(line['km10'])} |")
    return out


def junctions_table(junctions):
    out = ["| lines | junctions |", "|---|---|"]
    for a, b, shared in junctions:
        out.append(f"| {a} + {b} | {', '.join(shared)} |")
    return out


def fixed_routes_table(fixed):
    names = {
        "埼京": ("赤羽–大宮", "by 武蔵浦和, 18.0 km", "by 川口 on 東北, 17.1 km"),
        "尾久": ("日暮里–赤羽", "by 尾久, 7.6 km", "by 王子 on 東北, 7.4 km"),
        "品鶴": ("品川–鶴見", "by 西大井, 17.8 km", "by 川崎 on 東海道, 14.9 km"),
        "京葉": ("東京–蘇我", "by 京葉, 43.0 km", "by 千葉 on 総武 and 外房, 43.0 km"),
    }
    out = ["| section | the longer route | priced on |", "|---|---|---|"]
    for line, _over in fixed:
        section, longer, shorter = names[line]
        out.append(f"| {section} | {longer} | {shorter} |")
    return out


def head(lines, junctions, zones, trains, sections, readings, fixed):
    text = f"""# The bundled data

`make run` starts the program in this folder. It holds {len(lines)} JR line files
of the Tokyo and Osaka areas (and three lines of Kyushu and western Honshu),
the three rule files that the program reads at start-up, and three index
files in UTF-8 that the command line and the server read: `lines.csv` (each
line's official name, the name it is known by and its section),
`stations.csv` (each station's reading, coordinates and lines) and
`fixed_routes.csv` (the 経路特定区間). The line and rule files are Shift-JIS
(CP932) text with CR LF line ends. Nothing here is written by the program.
Every file is written by `tools/make_data.py` from the collected facts.

## Line names you can type

At the prompts `線名1` and `線名2`, type one of these names. The program opens
the name followed by `.DAT`. A line name may have at most four full-width
characters. On the command line, `-l` also takes the official name
(`東海道本線`, or `東海道線` without 本) or the name a line is known by, and
`mizor lines` lists the lines.

""".splitlines()
    text += lines_table(lines)
    text += f"""
Each distance counts from that line's own origin, the first station of its
file. 東海道, 中央, 東北 and 総武 count from 東京, 常磐 from 日暮里. A line
whose passenger section starts inside it counts from that section's first
station (武蔵野, 関西), so that every file starts at 0.0. A 地交線 is a
地方交通線: pair it with a 幹線 to see the fare-calculation distance, for
example 中央 + 八高 joined at 八王子.

The lines meet at these stations, and the junction search offers these and no
others:

""".splitlines()
    text += junctions_table(junctions)
    text += f"""
Points to know when you type station names:

- Stations of the same name in different places carry the line mark JR's
  tickets print, written with half-width parentheses: `(中)大久保` on 中央
  and `(陽)大久保` on 山陽, `(武蔵)三郷` on 武蔵野 and `(関)三郷` on 関西,
  `(東)柏原` on 東海道, `(関)柏原` on 関西 and `(福)柏原` on 福知山,
  `(北)野崎` on 東北. 片町's 野崎 is written bare: the mark JR prints for it
  was not confirmed. On the command line a name typed without its mark is
  taken when only one of the marked stations lies on the lines asked for
  (`-l`), and refused naming the candidates otherwise.
- 大阪環状 lists 大阪 twice, first at 0.0 and last at 21.7, which closes the
  loop. With 東海道 + 大阪環状 the junction 大阪 is offered twice. Accept the
  first offer to travel by 福島 and 西九条, or answer N and accept the second to
  travel by 天満 and 京橋. A station typed by name is always found at its first
  place, so a trip on 大阪環状 alone runs from 大阪 by 西九条.
- Names are written as JR writes them: ケ in 茅ケ崎, 市ケ谷, 姉ケ崎 and
  袖ケ浦; half-width JR in JR総持寺 and JR難波; 空港第2ビル with a half-width
  2. The dialogue matches names byte for byte. The command line and the
  server also find a name typed with full-width letters, digits or brackets,
  with ヶ or ヵ, with a trailing 駅 or blanks around it, or in kana (its
  reading, in hiragana or katakana), and suggest the nearest names of an
  unknown one.
- The station lists are those of about 2020, with the stations opened since:
  高輪ゲートウェイ, 御厨, JR総持寺, 羽沢横浜国大, 幕張豊砂 (2023), the
  おおさか東線 stations of 2019, and 龍ケ崎市 and 寝屋川公園 under their new
  names. スペースワールド keeps its 2019 name.
- **久留里 closes in part:** JR East will abolish 久留里線 久留里–上総亀山
  (9.6 km: 平山, 上総松丘, 上総亀山) on **2027-04-01**. The file still holds
  the whole line to 上総亀山 (32.2 km); from that day only 木更津–久留里
  (22.6 km) runs.

## 経路特定区間

A journey that passes both ends of one of these sections is charged over the
second route, whichever of the two it rides (旅客営業規則 第69条). The shortest
route is that route already; a route forced over the longer one (by `--via`
or `-l`) is priced, and shown, over the shorter one. `fixed_routes.csv` names
the longer route's line and the lines of the route it is priced on.

""".splitlines()
    text += fixed_routes_table(fixed)
    text += f"""
## Rule files and their era

| file | record | rows | era |
|---|---|---|---|
| 特定.MZR | stationA,stationB,fare | {len(sections)} | fares of May 2005 (5 % consumption tax) |
| 市内.MZR | station,zone | {zones} | the 特定都区市内, 山手線内 and 大阪環状線内 as defined before 2026 |
| 電特.MZR | station | {trains} | the 電車特定区間 before JR West's revision of 2025-04-01 and JR East's of 2026-03-14 |

A rule file lists only stations that lie on the lines above, written exactly
as the line files write them, because names match byte for byte. A rule file
may hold up to 32,767 rows; a larger one is refused at start-up.

特定.MZR holds the special sections of one era, May 2005, whose two stations
lie on the bundled lines: {', '.join(s.replace(',', '–', 1).replace(',', ' ') for s in sections)}
yen.

市内.MZR gives each station one zone value:

| zone value | stations |
|---|---|
| 山手線 | the stations of 山手線内 (not listed again under 東京) |
| 東京 | the other stations of 東京都区内 |
| 横浜 | 横浜市内, including 川崎, 尻手, 矢向, 横浜線 東神奈川–長津田, 根岸 横浜–本郷台, 鶴見, 南武支線 and 羽沢 |
| 名古屋 | 名古屋市内 (南大高–名古屋) |
| 京都 | 京都市内 (山科–桂川, 山陰 京都–保津峡, 奈良 京都–桃山) |
| 環状線 | the stations of 大阪環状線内: the loop, 桜島 and 関西 新今宮–JR難波 |
| 大阪 | the other stations of 大阪市内 |
| 神戸 | 神戸市内 (甲南山手–神戸 and 山陽本線 神戸–舞子) |
| 小倉 | 北九州市内 (門司港–折尾) |
| 博多 | 福岡市内 (福工大前–南福岡) |

## What the data does not cover

- Lines: only the lines above. JR lines beyond them (the 新幹線, 東海道 west of
  神戸 is 山陽, 中央 beyond 中津川, 東北 beyond 黒磯, 常磐 beyond いわき, 上越
  beyond 水上, 関西 between 名古屋 and 加茂, 山陰 beyond 園部, and every line of
  Hokkaido, Shikoku and most of Kyushu) are not bundled; add them as below.
- Stations: 臨時駅 without fare km of their own (偕楽園) and stations being
  built (関西 JR-Q35) are left out; 鹿島サッカースタジアム (臨時駅 with its own
  km) is kept. 北藤岡 is left out of 高崎 (its platforms are on 八高 only).
- Fare rules: 関西空港線's 加算運賃 (its amount was not confirmed), 擬制キロ
  and 換算キロ tables of their own (the 地交線 distance is converted by 1.1),
  区間外乗車 and the 特定分岐区間 (羽沢横浜国大, 大川, 新川崎).
- The line 大崎–品川 of the 湘南新宿ライン and the 東海道本線 支線 of うめきた.

## Size limit

A data file may hold at most 16 MiB (16,777,216 bytes). The files here hold a
few kilobytes each, and a full table of long names comes to some hundred
kilobytes. A larger file, or one that grows past the limit while it is read,
is refused as one that does not fit in memory ("メモリが足りません(ERR=7)"),
before its content is read: a line file gives "***データなし" and the line-name
prompts again, a rule file the error report at start-up. Whatever its size, a
file that loads slowly can be left: Ctrl-C ends the program and Ctrl-Z
suspends it while it loads.

## Where the figures come from

Every figure was taken from public pages, and none was estimated. The
kilometres are JR's 営業キロ. Each line's sources and confidence are in the
facts' SOURCES.md files (`shared/data-facts/` and its `network/` folders).
The main sources:

- the Traditional-Chinese Wikipedia, in its Markdown export of 2019-08-20
  (GitHub `MASangys/wikipedia.zh`): the station tables of most lines. Names
  left blank in that export were filled in from JR's station numbers and the
  station order. The Chinese forms (靜岡, 濱松 …) were written back in their
  Japanese forms.
- the Japanese-Wikipedia route diagrams copied in GitHub
  `lyw6024/lyw6024.github.io` (`ROUTE/JRE/JY`, `JK`, `JC`, `JO`, `JA`, `JU`,
  `JB`, `JR_sobu`): the Tokyo lines.
- the Japanese Wikipedia pages 特定都区市内 and 電車特定区間 (export GitHub
  `chinapedia/wikipedia.ja`, c. 2019–2020): the zones and the train-zone
  stations.
- public web pages for single stations, for stations opened after 2019 and
  for the special-section fares (kihayuni.jp for the fares of 2005).

Wikipedia text is CC BY-SA; only facts (distances, fares, zone membership)
were taken from it.

### stations.csv: readings and coordinates (CC BY-SA 4.0)

The readings and coordinates in `stations.csv` are taken from the data set
[Seo-4d696b75/station_database](https://github.com/Seo-4d696b75/station_database)
(commit c07b459, 2026-05), © its authors, licensed under
[Creative Commons BY-SA 4.0](https://creativecommons.org/licenses/by-sa/4.0/).
`stations.csv` is a derived work and is distributed under the same licence,
CC BY-SA 4.0; the names of the marked stations were written with their line
marks. It holds {readings[0]} readings for the {readings[1]} station names
of the bundled lines. Everything else in this repository, the program's code
among it, stays under the MIT licence of LICENSE.

## Regenerating and adding a line

`tools/make_data.py [FACTS_DIR]` writes every file here from the collected facts
(UTF-8 CSV files), and this file up to its section "Fare eras". It converts
the kinds and names as described above.

To add a line by hand:

1. Write a UTF-8 text file. The first line holds the kind, `幹線` or `地交線`.
   Then write one line per station in order along the line: the distance in km
   from the line's origin, a comma, and the name.

   ```
   幹線
   0.0,熱海
   1.2,来宮
   ```

   Write each name exactly as the other files write it, so that junctions and
   rules match. Give a station that shares its name with a different station
   elsewhere a line mark, as for 大久保. End the last record with its line end
   and add no empty line after it, because an empty last line stops the file
   from loading.
2. Convert it to Shift-JIS with CR LF line ends. The name of the file is the
   line name you will type, and it may have at most four full-width characters:

   ```
   sed 's/\\r$//; s/$/\\r/' 伊東.txt | iconv -f UTF-8 -t CP932 > 伊東.DAT
   ```

   The file name on disk stays UTF-8. The program finds `伊東.DAT` when you type
   伊東.
3. Add the line's stations to 市内.MZR and 電特.MZR where they belong. Convert
   those files in the same way. Add a row for the line to `lines.csv` (its
   official name, the name it is known by, its section) and its stations to
   `stations.csv`; both are optional.
4. Add the junctions of the new line to the table in
   `tests/route/bundled_data_test.cpp`. `make test` then checks the new file:
   that it loads, that its names fit, and that it meets the other lines only
   where the table says, so that no name stands for two places.

""".splitlines()
    return text


def write_readme(data, lines, junctions, zones, trains, sections, readings, fixed):
    path = data / "README.md"
    old = path.read_text(encoding="utf-8") if path.exists() else ""
    kept = old[old.index(KEPT_FROM):] if KEPT_FROM in old else ""
    path.write_text("\n".join(head(lines, junctions, zones, trains, sections, readings, fixed)) + "\n" + kept,
                    encoding="utf-8")
