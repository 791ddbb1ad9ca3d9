#!/usr/bin/env python3
"""The API of `mizor serve`, on a server started on a free port of 127.0.0.1:
answers byte for byte those of `mizor split --json` and `mizor survey --svg`;
the station lists with their readings; the words and the note of /api/labels;
every error status with its message (the command line's, for a journey);
the limits of a request; the headers of every response; names holding
markup kept as text; the start-up errors; and the end on SIGTERM with a
request in flight.

Usage: api_test.py MIZOR SOURCE_ROOT"""
import csv
import json
import os
import pathlib
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mizor_server import MizorServer, query, split_error, split_json  # noqa: E402

os.environ.setdefault("MIZOR_TODAY", "2027-01-03")  # today, for the answers in today's era

MIZOR, ROOT = sys.argv[1], sys.argv[2]
DATA = os.path.join(ROOT, "data")
FIXTURE = os.path.join(ROOT, "tests", "web", "script_data")
JSON_TYPE = "application/json; charset=utf-8"
MISSING_LINE = "新幹線.DAT はデータのディレクトリにありません"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def get_json(server, path):
    status, headers, body = server.get(path)
    return status, headers.get("Content-Type"), json.loads(body) if body else None


# Journeys and the options of `mizor split` they are asked with; the
# parameters of the API are the same question.
JOURNEYS = [
    ("東京", "御殿場", ["東海道", "御殿場"], {}, []),
    ("東京", "御殿場", ["東海道", "御殿場"], {"k": "2"}, ["-k", "2"]),
    ("東京", "御殿場", ["東海道", "御殿場"], {"discount": "child"}, ["--child"]),
    ("東京", "御殿場", ["東海道", "御殿場"], {"discount": "student", "k": "3"}, ["--student", "-k", "3"]),
    ("御殿場", "東京", ["御殿場", "東海道"], {}, []),
    ("東京", "御殿場", ["東海道", "御殿場"], {"via": "沼津"}, ["--via", "沼津"]),
    ("新宿", "高麗川", ["中央", "八高"], {}, []),
    ("東京", "熱海", ["東海道"], {"era": "内蔵"}, ["--era", "内蔵"]),
    ("東京", "熱海", ["東海道"], {"date": "2026-03-13"}, ["--date", "2026-03-13"]),
    ("御殿場", "新宿", [], {"era": "2019-10"}, ["--era", "2019-10"]),
    ("大阪", "京橋", ["大阪環状"], {}, []),
    ("品川", "新宿", ["山手"], {}, []),
]


def check_answers(server):
    for start, end, lines, params, options in JOURNEYS:
        status, headers, body = server.get("/api/split?" + query(**{"from": start, "to": end, "line": lines}, **params))
        _, expected = split_json(MIZOR, DATA, start, end, lines, *options)
        what = f"{start}-{end} {lines} {params}"
        check(status == 200, f"{what}: status {status} {body[:200]!r}")
        check(headers.get("Content-Type") == JSON_TYPE, f"{what}: content type {headers.get('Content-Type')}")
        check(body == expected, f"{what}: the API answers\n{body!r}\nmizor split --json\n{expected!r}")
    # HEAD: the headers of GET without the body.
    path = "/api/split?" + query(**{"from": "東京", "to": "熱海", "line": "東海道"})
    status, headers, body = server.get(path, method="HEAD")
    _, get_headers, get_body = server.get(path)
    check(status == 200 and body == b"", f"HEAD: status {status}, body {body[:50]!r}")
    check(headers.get("Content-Length") == str(len(get_body)), "HEAD gives GET's length")


def check_journey_errors(server):
    """Journeys with no answer: 400 with the command line's message."""
    cases = [
        ("東京", "新横浜", ["東海道"]),      # a station not on the line
        ("東京", "岡山", ["中央", "山陽"]),   # two lines without a junction
        ("東京", "東京", ["東海道"]),        # the same station at both ends
        ("東京", "門司", []),               # no line: over the network, which does not reach 鹿児島's line
        ("東京", "😀", ["東海道"]),          # a character Shift-JIS cannot hold
    ]
    for start, end, lines in cases:
        status, kind, body = get_json(server, "/api/split?" + query(**{"from": start, "to": end, "line": lines}))
        expected = split_error(MIZOR, DATA, start, end, lines)
        check(status == 400 and kind == JSON_TYPE, f"{start}-{end} {lines}: status {status} {kind}")
        check(body == {"error": expected}, f"{start}-{end} {lines}: {body} instead of {expected!r}")
    status, _, body = get_json(server, "/api/split?" + query(to="熱海", line="東海道"))
    check(status == 400 and body == {"error": "発駅と着駅を指定してください"}, f"no departure: {status} {body}")
    # An unknown name: the nearest names of the network, in the message and as a list.
    status, _, body = get_json(server, "/api/split?" + query(**{"from": "新宿x", "to": "東京"}))
    expected = split_error(MIZOR, DATA, "新宿x", "東京", [])
    check(status == 400 and body.get("error") == expected and "新宿" in body.get("suggestions", []),
          f"新宿x: {status} {body}")
    # No such line: the command line's message, the data directory named without its path.
    status, _, body = get_json(server, "/api/split?" + query(**{"from": "東京", "to": "熱海", "line": "新幹線"}))
    check(status == 400 and body == {"error": MISSING_LINE}, f"no such line: {status} {body}")


def check_beyond_tables():
    """A through ticket beyond the fare tables: the command line's message (the survey fixture's line)."""
    directory = os.path.join(ROOT, "tests", "cli", "survey_line")
    with MizorServer(MIZOR, directory) as server:
        status, _, body = get_json(server, "/api/split?" + query(**{"from": "甲", "to": "己", "line": "本線"}))
        expected = split_error(MIZOR, directory, "甲", "己", ["本線"])
        check("運賃表を超えます" in expected, f"the fixture is beyond the tables: {expected}")
        check(status == 400 and body == {"error": expected}, f"beyond the tables: {status} {body}")
        server.stop()


def check_parameter_errors(server):
    journey = {"from": "東京", "to": "熱海", "line": "東海道"}
    cases = [
        ({**journey, "k": "0"}, "乗車券の枚数の上限 (k) は 1 から 9999 までの整数です"),
        ({**journey, "k": "10000"}, "乗車券の枚数の上限 (k) は 1 から 9999 までの整数です"),
        ({**journey, "k": "2x"}, "乗車券の枚数の上限 (k) は 1 から 9999 までの整数です"),
        ({**journey, "k": ""}, "乗車券の枚数の上限 (k) は 1 から 9999 までの整数です"),
        ({**journey, "discount": "adult"}, "割引 (discount) は none、child、student のどれかです"),
        ({**journey, "era": "平成"}, "運賃の時代 平成 はありません"),
        ({**journey, "colour": "red"}, "パラメータ colour は使えません"),
        ({**journey, "to": ["熱海", "沼津"]}, "着駅が 2 つ以上あります"),
        ({**journey, "from": "東" * 40}, "発駅が長すぎます"),
        ({**journey, "from": "東\x01京"}, "発駅に制御文字があります"),
    ]
    for params, message in cases:
        status, kind, body = get_json(server, "/api/split?" + query(**params))
        check(status == 400 and body == {"error": message}, f"{params}: {status} {body} instead of {message!r}")
    # Bytes that are not UTF-8, as a browser could send them.
    status, _, body = get_json(server, "/api/split?from=%93%8C%8B%9E&to=%E7%86%B1%E6%B5%B7&line=%E6%9D%B1%E6%B5%B7%E9%81%93")
    check(status == 400 and body == {"error": "発駅が UTF-8 ではありません"}, f"Shift-JIS bytes: {status} {body}")


def check_lists(server):
    status, kind, stations = get_json(server, "/api/stations")
    check(status == 200 and kind == JSON_TYPE, f"/api/stations: {status} {kind}")
    check(len(stations) == len(set(stations)), "every station once")
    for name in ("東京", "御殿場", "高麗川", "(中)大久保", "(陽)大久保", "南福岡"):
        check(name in stations, f"{name} among the stations")
    status, _, line = get_json(server, "/api/stations?" + query(line="御殿場"))
    check(status == 200 and line[0] == "国府津" and line[-1] == "沼津" and len(line) == 19, f"御殿場's stations: {line}")
    status, _, body = get_json(server, "/api/stations?" + query(line="新幹線"))
    check(status == 400 and body == {"error": MISSING_LINE}, f"an unknown line: {status} {body}")
    check_readings(server, stations)
    status, _, lines = get_json(server, "/api/lines")
    check(status == 200 and len(lines) == 64 and "東海道" in lines, f"/api/lines: {lines}")
    status, _, eras = get_json(server, "/api/eras")
    check(status == 200 and eras == ["内蔵", "2019-10", "2023-03", "2023-04", "2024-04", "2025-04", "2026-03"], f"/api/eras: {eras}")
    status, _, body = get_json(server, "/api/eras?x=1")
    check(status == 400 and body == {"error": "パラメータ x は使えません"}, f"/api/eras?x=1: {status} {body}")
    check_labels(server)


def check_readings(server, stations):
    """readings=1: the same stations in the same order, each with its reading
    from the station index (empty where it has none), of every line or of one."""
    with open(os.path.join(DATA, "stations.csv"), encoding="utf-8", newline="") as index:
        readings = {row["station"]: row["reading"] for row in csv.DictReader(index)}
    status, _, listed = get_json(server, "/api/stations?readings=1")
    check(status == 200 and [s["name"] for s in listed] == stations, "readings=1 lists the same stations")
    check(all(s["reading"] == readings.get(s["name"], "") for s in listed), "each station's reading is the index's")
    check({"name": "新宿", "reading": "しんじゅく"} in listed, "新宿 is read しんじゅく")
    unread = [s["name"] for s in listed if not s["reading"]]
    check(not unread, f"every station of the bundled lines has a reading: {unread[:10]}")
    status, _, line = get_json(server, "/api/stations?" + query(line="御殿場", readings="1"))
    check(status == 200 and line[0] == {"name": "国府津", "reading": "こうづ"} and len(line) == 19,
          f"御殿場's stations with readings: {line[:2]}")
    for value in ("0", "", "yes"):
        status, _, body = get_json(server, "/api/stations?" + query(readings=value))
        check(status == 400 and body == {"error": "読み (readings) の値は 1 です"}, f"readings={value!r}: {status} {body}")


def check_labels(server):
    """/api/labels: a word for every rule and discount code of the JSON
    schema, each the word of the text output (one journey's rules read from
    its table)."""
    status, kind, labels = get_json(server, "/api/labels")
    check(status == 200 and kind == JSON_TYPE, f"/api/labels: {status} {kind}")
    definitions = json.loads(pathlib.Path(ROOT, "docs", "mizor.schema.json").read_text(encoding="utf-8"))["$defs"]
    rules = definitions["ticket"]["properties"]["rule"]["enum"]
    discounts = [d for d in definitions["answer"]["properties"]["discount"]["enum"] if d != "none"]
    check(list(labels["rules"]) == rules and all(labels["rules"].values()), f"a word for every rule: {labels}")
    check(list(labels["discounts"]) == discounts and all(labels["discounts"].values()), f"discounts: {labels}")
    answer, _ = split_json(MIZOR, DATA, "東京", "御殿場", [])
    text = subprocess.run([MIZOR, "split", "東京", "御殿場", "-d", DATA], capture_output=True, text=True).stdout
    rows = text.split("番号")[1].splitlines()[1:]
    for ticket, row in zip(answer["cheapest"]["tickets"], rows):
        check(labels["rules"][ticket["rule"]] in row.split(), f"the text output's word for {ticket['rule']}: {row}")
    note = labels["split_ticket_note"]
    lines = [note["title"], *("  " + line for line in note["lines"])]
    check("\n".join(lines) + "\n" in text and len(note["lines"]) >= 3,
          f"the note under an answer of more than one ticket is the text output's: {note}")
    status, _, body = get_json(server, "/api/labels?x=1")
    check(status == 400, f"/api/labels?x=1: {status} {body}")


def survey_svg(directory, *arguments):
    result = subprocess.run([MIZOR, "survey", *arguments, "--svg", "-", "-d", directory], capture_output=True)
    return result.stdout


def check_survey(server):
    cases = [({"line": "御殿場"}, ["-l", "御殿場"]),
             ({"from": "御殿場", "to": "新宿"}, ["--from", "御殿場", "--to", "新宿"]),
             ({"line": ["東海道", "伊東"], "k": "2"}, ["-l", "東海道", "-l", "伊東", "-k", "2"]),
             ({"line": ["東海道", "御殿場"], "via": "沼津", "discount": "child"},
              ["-l", "東海道", "-l", "御殿場", "--via", "沼津", "--child"])]
    for params, arguments in cases:
        status, headers, body = server.get("/api/survey.svg?" + query(**params))
        check(status == 200 and headers.get("Content-Type") == "image/svg+xml; charset=utf-8",
              f"survey {params}: {status} {headers.get('Content-Type')}")
        check(body == survey_svg(DATA, *arguments), f"survey {params}: not the picture of mizor survey --svg")
    errors = [({}, "線名は 1 つか 2 つです（または発駅と着駅）"),
              ({"line": ["東海道", "伊東", "御殿場"]}, "線名は 1 つか 2 つです（または発駅と着駅）"),
              ({"line": "東海道", "via": "熱海"}, "経由駅は線名が 2 つのときに 1 つだけ指定できます"),
              ({"line": ["中央", "山陽"]}, "中央 と 山陽 には接続駅がありません"),
              ({"line": "新幹線"}, MISSING_LINE),
              ({"from": "御殿場"}, "発駅と着駅の両方を指定してください")]
    for params, message in errors:
        status, _, body = get_json(server, "/api/survey.svg?" + query(**params))
        check(status == 400 and body == {"error": message}, f"survey {params}: {status} {body}")


def check_survey_from(server):
    """The survey from one station: the picture and the object of the command line's."""
    cases = [({"from": "相模原"}, ["--from", "相模原"]),
             ({"from": "大阪", "k": "2", "discount": "student"}, ["--from", "大阪", "-k", "2", "--student"])]
    for params, arguments in cases:
        status, headers, body = server.get("/api/survey-from.svg?" + query(**params))
        check(status == 200 and headers.get("Content-Type") == "image/svg+xml; charset=utf-8",
              f"survey-from.svg {params}: {status} {headers.get('Content-Type')}")
        check(body == survey_svg(DATA, *arguments), f"survey-from.svg {params}: not mizor survey --from's picture")
        status, answer = get_json(server, "/api/survey-from.json?" + query(**params))[0:3:2]
        expected = json.loads(subprocess.run([MIZOR, "survey", *arguments, "--json", "-d", DATA],
                                             capture_output=True, text=True).stdout)
        check(status == 200 and answer == expected, f"survey-from.json {params}: {status}")
    errors = [({}, "発駅を指定してください"), ({"from": "相模原", "to": "東京"}, None),
              ({"from": "存在しない駅"}, None)]
    for params, message in errors:
        status, _, body = get_json(server, "/api/survey-from.json?" + query(**params))
        check(status == 400 and "error" in body and (message is None or body["error"] == message),
              f"survey-from {params}: {status} {body}")


def check_statuses_and_headers(server):
    for path in ("/", "/app.js", "/style.css", "/favicon.svg", "/api/eras", "/nothing", "/api/split"):
        status, headers, _ = server.get(path)
        check(headers.get("X-Content-Type-Options") == "nosniff", f"{path}: nosniff")
        csp = headers.get("Content-Security-Policy", "")
        check("default-src 'none'" in csp and "script-src 'self'" in csp and "unsafe" not in csp, f"{path}: CSP {csp}")
    types = {"/": "text/html; charset=utf-8", "/app.js": "text/javascript; charset=utf-8",
             "/format.mjs": "text/javascript; charset=utf-8",
             "/style.css": "text/css; charset=utf-8", "/favicon.svg": "image/svg+xml; charset=utf-8"}
    for path, kind in types.items():
        status, headers, body = server.get(path)
        check(status == 200 and headers.get("Content-Type") == kind and body, f"{path}: {status} {headers.get('Content-Type')}")
    _, _, page = server.get("/")
    check(b"<script" in page and b'src="/app.js"' in page and page.count(b"<script") == 1,
          "the page's one script is its own asset, nothing inline")
    check(b"http://" not in page and b"https://" not in page, "the page names no other site")
    # Only the page's own files: nothing from disk by path.
    for path in ("/nothing", "/api/nothing", "/index.html", "/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd",
                 "/data/%E6%9D%B1%E6%B5%B7%E9%81%93.DAT", "/CMakeLists.txt", "/api/split/x"):
        status, headers, body = server.get(path)
        check(status == 404 and headers.get("Content-Type") == JSON_TYPE and "error" in json.loads(body),
              f"{path}: status {status}")
    for method in ("POST", "PUT", "DELETE", "PATCH", "OPTIONS"):
        status, headers, body = server.get("/api/split", method=method)
        check(status == 405 and headers.get("Allow") == "GET, HEAD" and "error" in json.loads(body),
              f"{method}: status {status}, Allow {headers.get('Allow')}")


def raw(server, data, timeout=10):
    """The status line the server answers to bytes sent as they are."""
    with socket.create_connection(("127.0.0.1", server.port), timeout=timeout) as connection:
        connection.sendall(data)
        reply = b""
        while b"\r\n" not in reply:
            chunk = connection.recv(4096)
            if not chunk:
                break
            reply += chunk
    return reply.split(b"\r\n", 1)[0].decode("latin-1")


def check_limits(server):
    status, _, body = server.get("/api/eras?" + "a" * 3000)
    check(status == 414, f"a long target: {status}")
    check(raw(server, b"GET /" + b"a" * 9000 + b" HTTP/1.1\r\nHost: x\r\n\r\n").startswith("HTTP/1.1 414"),
          "a request line over 8192 bytes is refused")
    headers = {f"X-Many-{i}": "1" for i in range(80)}
    status, _, _ = server.get("/api/eras", headers=headers)
    check(status == 431, f"80 header fields: {status}")
    long_header = b"GET /api/eras HTTP/1.1\r\nHost: x\r\nX-Long: " + b"a" * 9000 + b"\r\n\r\n"
    check(raw(server, long_header).startswith("HTTP/1.1 4"), "a header line over 8192 bytes is refused")
    body = b"GET /api/eras HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello"
    check(raw(server, body).startswith("HTTP/1.1 413"), "a body is refused")
    chunked = b"GET /api/eras HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"
    check(raw(server, chunked).startswith("HTTP/1.1 413"), "a chunked body is refused")
    check(raw(server, b"NONSENSE\r\n\r\n").startswith("HTTP/1.1 400"), "a request line that is not HTTP: 400")
    # A client that sends half a request is cut off by the read time-out.
    with socket.create_connection(("127.0.0.1", server.port), timeout=20) as connection:
        connection.sendall(b"GET /api/eras HTTP/1.1\r\nHost: x\r\n")
        started = time.monotonic()
        try:
            closed = connection.recv(4096) is not None  # the end of the stream, or a refusal
        except socket.timeout:
            closed = False
        waited = time.monotonic() - started
    check(closed and waited < 15, f"a silent client is dropped after the read time-out ({waited:.1f} s)")


def check_escaping():
    with MizorServer(MIZOR, FIXTURE) as server:
        status, _, stations = get_json(server, "/api/stations")
        check(stations == ["甲", "<script>", "乙&<b>"], f"markup in names kept as characters: {stations}")
        status, _, listed = get_json(server, "/api/stations?readings=1")
        check(listed == [{"name": name, "reading": ""} for name in stations], f"no index, no readings: {listed}")
        status, _, body = server.get("/api/split?" + query(**{"from": "甲", "to": "乙&<b>", "line": "本線"}))
        check(status == 200 and json.loads(body)["to"] == "乙&<b>", f"a journey to 乙&<b>: {status}")
        status, _, body = get_json(server, "/api/split?" + query(**{"from": "<script>", "to": "<img>", "line": "本線"}))
        check(body == {"error": "駅 <img> は 本線 にありません"}, f"a message naming markup: {body}")
        status, _, svg = server.get("/api/survey.svg?" + query(line="本線"))
        check(status == 200 and b"&lt;script&gt;" in svg and b"<script>" not in svg, "the survey escapes the name")
        status, _ = server.stop()
        check(status == 0, f"fixture server: exit status {status}")


def check_start_up_errors():
    with tempfile.TemporaryDirectory() as empty:
        result = subprocess.run([MIZOR, "serve", "--port", "0", "-d", empty], capture_output=True, text=True, timeout=20)
        check(result.returncode == 1 and result.stdout == "" and "特定.MZR がありません" in result.stderr,
              f"no rule files: {result.returncode} {result.stdout!r} {result.stderr!r}")
    for arguments in (["--port", "70000"], ["--port", "x"], ["--colour"]):
        result = subprocess.run([MIZOR, "serve", *arguments, "-d", DATA], capture_output=True, text=True, timeout=20)
        check(result.returncode == 2 and result.stdout == "" and "mizor serve --help" in result.stderr,
              f"{arguments}: {result.returncode} {result.stderr!r}")
    with MizorServer(MIZOR, DATA) as first:
        result = subprocess.run([MIZOR, "serve", "--port", str(first.port), "-d", DATA], capture_output=True,
                                text=True, timeout=20)
        check(result.returncode == 1 and "待ち受けられません" in result.stderr, f"a port in use: {result.stderr!r}")
        first.stop()
    # -d given before the sub-command, as for the other commands.
    process = subprocess.Popen([MIZOR, "-d", FIXTURE, "serve", "--port", "0"], stdout=subprocess.PIPE, text=True)
    url = process.stdout.readline().strip()
    check(url.startswith("http://127.0.0.1:") and url.endswith("/"), f"the first line is the address: {url!r}")
    process.terminate()
    check(process.wait(timeout=20) == 0, "SIGTERM ends the server with status 0")


def check_stop_in_flight():
    """SIGINT while a request is being read: it is still answered in full, then status 0."""
    with MizorServer(MIZOR, DATA) as server:
        journey = {"from": "東京", "to": "御殿場", "line": ["東海道", "御殿場"]}
        _, expected = split_json(MIZOR, DATA, "東京", "御殿場", ["東海道", "御殿場"])
        with socket.create_connection(("127.0.0.1", server.port), timeout=30) as connection:
            connection.sendall(f"GET /api/split?{query(**journey)} HTTP/1.1\r\nHost: x\r\n".encode())
            time.sleep(1)  # the server has taken the connection and is reading the request
            server.process.send_signal(signal.SIGINT)
            time.sleep(0.5)
            connection.sendall(b"Connection: close\r\n\r\n")
            reply = b""
            while chunk := connection.recv(65536):
                reply += chunk
        status = server.process.wait(timeout=60)
        head, _, body = reply.partition(b"\r\n\r\n")
        check(head.startswith(b"HTTP/1.1 200") and body == expected,
              f"the request in flight is answered: {head[:40]!r} {body[:80]!r}")
        check(status == 0, f"exit status {status} after SIGINT")


def main():
    with MizorServer(MIZOR, DATA) as server:
        check_answers(server)
        check_journey_errors(server)
        check_parameter_errors(server)
        check_lists(server)
        check_survey(server)
        check_survey_from(server)
        check_statuses_and_headers(server)
        check_limits(server)
        status, error = server.stop()
        check(status == 0 and error == "", f"exit status {status} after SIGTERM, standard error {error!r}")
    check_beyond_tables()
    check_escaping()
    check_start_up_errors()
    check_stop_in_flight()
    if failures:
        print(f"{len(failures)} failures")
        sys.exit(1)
    print("API test passed")


main()
