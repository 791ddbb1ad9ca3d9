#!/usr/bin/env python3
"""`mizor serve` asked what anyone who reaches its port may ask, one group a run:

  names    a line name is never a path: a line file placed two folders above
           the data directory is never opened (under strace where there is
           one), for /api/stations, /api/split and /api/survey.svg, and every
           name that is no line of the directory gets one message
  query    the query string read as it came: repeats of a list kept in order,
           repeats of a single value refused, empty names and bad escapes
           refused with a message that says so
  budget   a route of thousands of stops, and a survey over the bound, are
           refused at once with 422 naming the bound
  eras     every era loaded before the server listens: a broken one, one
           named otherwise than its folder and folders that cannot name an
           era are reported at start and not offered; editing an era file
           while the server runs changes no answer
  memory   100,000 requests, every name spelled differently, leave the
           server's memory under 100 MB

Usage: attack_test.py MIZOR SOURCE_ROOT GROUP [--any-memory]
(--any-memory: a sanitizer build, whose own records grow; the memory is not checked)"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import http.client
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mizor_server import MizorServer, chain_data, query, rss_kib, split_json  # noqa: E402

MIZOR, ROOT, GROUP = sys.argv[1], sys.argv[2], sys.argv[3]
ANY_MEMORY = "--any-memory" in sys.argv[4:]
DATA = os.path.join(ROOT, "data")
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def get_json(server, path):
    status, _, body = server.get(path)
    return status, json.loads(body) if body else None


def no_line(name):
    return {"error": f"{name}.DAT はデータのディレクトリにありません"}


def copied_data(work, *below):
    directory = os.path.join(work, *below, "data")
    shutil.copytree(DATA, directory)
    return directory


def names_group():
    with tempfile.TemporaryDirectory() as work:
        data = copied_data(work, "a", "b")
        # The leak: a line file two folders above the data directory, one
        # beside it, and one in a folder of its own inside it.
        for place in (os.path.join(work, "a"), os.path.join(work, "a", "b"), os.path.join(data, "sub")):
            os.makedirs(place, exist_ok=True)
            shutil.copy(os.path.join(DATA, "御殿場.DAT"), os.path.join(place, "leak.DAT"))
        trace = os.path.join(work, "trace")
        tracer = ["strace", "-f", "-qq", "-e", "trace=%file", "-o", trace] if shutil.which("strace") else []
        if tracer:  # the leak checker of a sanitizer build cannot run under a tracer
            os.environ["ASAN_OPTIONS"] = os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        names = ["../../leak", "../leak", "sub/leak", "sub\\leak", "./御殿場", "../data/御殿場", "/御殿場",
                 "御殿場/", "C:御殿場", "leak", "LEAK", "../../nothing"]
        with MizorServer(MIZOR, data, tracer=tracer) as server:
            for name in names:
                for path in ("/api/stations?" + query(line=name),
                             "/api/split?" + query(**{"from": "国府津", "to": "沼津", "line": name}),
                             "/api/survey.svg?" + query(line=name)):
                    status, body = get_json(server, path)
                    check(status == 400 and body == no_line(name), f"{path}: {status} {body}")
            status, body = get_json(server, "/api/stations?" + query(line="御殿場"))
            check(status == 200 and body[0] == "国府津", f"a line of the directory: {status} {body}")
            if tracer:  # the server is the tracer's child: the signal goes to it
                pid = server.process.pid
                child = int(open(f"/proc/{pid}/task/{pid}/children").read().split()[0])
                os.kill(child, signal.SIGTERM)
                status = server.process.wait(timeout=60)
            else:
                status, _ = server.stop(timeout=60)
            check(status == 0, f"exit status {status}")
        if tracer:
            opened = [line for line in open(trace, encoding="utf-8", errors="replace") if "leak" in line.lower()]
            check(not opened, "the server looked for leak.DAT:\n" + "".join(opened[:5]))
    # The command line shares the look-up.
    with tempfile.TemporaryDirectory() as work:
        data = copied_data(work, "a", "b")
        shutil.copy(os.path.join(DATA, "御殿場.DAT"), os.path.join(work, "a", "leak.DAT"))
        result = subprocess.run([MIZOR, "split", "国府津", "沼津", "-l", "../../leak", "-d", data],
                                capture_output=True, text=True)
        check(result.returncode == 1 and result.stdout == "" and
              result.stderr == f"mizor: ../../leak.DAT がありません（データのディレクトリ: {data}）\n",
              f"mizor split -l ../../leak: {result.returncode} {result.stdout[:80]!r} {result.stderr!r}")


def query_group():
    with MizorServer(MIZOR, DATA) as server:
        # A list keeps its order and its repeats: routed as the command line routes it.
        lines = ["東海道", "御殿場", "東海道"]
        status, _, body = server.get("/api/split?" + query(**{"from": "東京", "to": "静岡", "line": lines}))
        _, expected = split_json(MIZOR, DATA, "東京", "静岡", lines)
        check(status == 200 and body == expected, f"東京-静岡 along {lines}: {status} {body[:120]!r}")
        check(status == 200 and json.loads(body)["route"]["km"] == 191.9, "by 御殿場線: 191.9 km")
        # The loop route: two legs of 大阪環状 joined at 大阪, as the page's survey link asks it.
        loop = {"from": "天満", "to": "福島", "line": ["大阪環状", "大阪環状"], "via": "大阪"}
        status, _, body = server.get("/api/split?" + query(**loop))
        _, expected = split_json(MIZOR, DATA, "天満", "福島", [], "--via", "大阪")
        check(status == 200 and body == expected, f"the loop route: {status} {body[:120]!r}")
        status, headers, svg = server.get("/api/survey.svg?" + query(**loop))
        expected = subprocess.run([MIZOR, "survey", "--from", "天満", "--to", "福島", "-l", "大阪環状", "-l", "大阪環状",
                                   "--via", "大阪", "--svg", "-", "-d", DATA], capture_output=True).stdout
        check(status == 200 and svg == expected and svg.startswith(b"<"), f"the loop route's survey: {status}")
        errors = [
            ("from=東京&from=東京&to=熱海", "発駅が 2 つ以上あります"),
            ("from=東京&to=熱海&k=2&k=2", "乗車券の枚数の上限 (k) が 2 つ以上あります"),
            ("from=東京&to=熱海&era=内蔵&era=内蔵", "運賃の時代 (era) が 2 つ以上あります"),
            ("from=東京&to=熱海&=x", "名前のないパラメータがあります"),
            ("=&from=東京&to=熱海", "名前のないパラメータがあります"),
            ("from=%E6%9D%B&to=熱海", "パラメータ from の値の % の後が 16 進数 2 桁ではありません"),
            ("from=東京&to=熱海%", "パラメータ to の値の % の後が 16 進数 2 桁ではありません"),
            ("from=%zz&to=熱海", "パラメータ from の値の % の後が 16 進数 2 桁ではありません"),
            ("fr%om=東京", "パラメータ名の % の後が 16 進数 2 桁ではありません"),
            ("%FF=1", "パラメータ名が UTF-8 ではありません"),
            ("from=%E6%9D%B1%E4&to=熱海", "発駅が UTF-8 ではありません"),
            ("from=%ED%A0%80&to=熱海", "発駅が UTF-8 ではありません"),  # a surrogate
            ("from=東京&to=熱海&line=中央,山手,中央", "中央,山手,中央.DAT はデータのディレクトリにありません"),
        ]
        for raw, message in errors:
            path = "/api/split?" + urllib.parse.quote(raw, safe="=&%,")
            status, body = get_json(server, path)
            check(status == 400 and body == {"error": message}, f"{raw}: {status} {body} instead of {message!r}")
        # An empty pair is nothing; "+" is a space.
        status, body = get_json(server, "/api/split?" + query(**{"from": "東京", "to": "熱海"}) + "&&")
        check(status == 200, f"a trailing &&: {status} {body}")
        status, body = get_json(server, "/api/split?" + query(**{"from": "東京", "to": "熱海"}) + "+")
        check(status == 200 and body["to"] == "熱海 ", f"a + as a space: {status} {body}")
        server.stop()


def budget_group():
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "chain")
        chain_data(data, 60, 51)
        with MizorServer(MIZOR, data) as server:
            cases = [("/api/split?" + query(**{"from": "駅0", "to": "駅3000"}), "経路の駅が 3001 あり、多すぎます（1000 駅まで）"),
                     ("/api/survey.svg?" + query(**{"from": "駅0", "to": "駅3000"}),
                      "経路の駅が 3001 あり、多すぎます（1000 駅まで）"),
                     ("/api/survey.svg?" + query(**{"from": "駅0", "to": "駅600"}),
                      "経路の駅が 601 あり、一覧の区間 180300 が上限の 125000 を超えます")]
            for path, message in cases:
                started = time.monotonic()
                status, body = get_json(server, path)
                took = time.monotonic() - started
                check(status == 422 and body == {"error": message}, f"{path}: {status} {body}")
                check(took < 2, f"{path}: refused after {took:.1f} s")
            for path in ("/api/split?" + query(**{"from": "駅0", "to": "駅999"}),
                         "/api/survey.svg?" + query(**{"from": "駅0", "to": "駅499"})):
                status, _, _ = server.get(path)
                check(status == 200, f"within the budget {path}: {status}")
            server.stop()
        # The command line prices what its user asks, up to the routes' own bound.
        result = subprocess.run([MIZOR, "split", "駅0", "駅999", "-d", data], capture_output=True, text=True)
        check(result.returncode == 0 and "99.9 km" in result.stdout, f"mizor split of 1000 stops: {result.stderr}")
        result = subprocess.run([MIZOR, "split", "駅0", "駅3000", "-d", data], capture_output=True, text=True)
        check(result.returncode == 1 and "多すぎます（1000 駅まで）" in result.stderr, f"mizor split of 3001 stops: {result.stderr}")


# The eras a data directory of the bundled eras offers, the built-in one first.
SHIPPED = ["内蔵", "2019-10", "2023-03", "2023-04", "2024-04", "2025-04", "2026-03"]


def era_copy(data, folder, name):
    target = os.path.join(data.encode(), b"eras", folder)
    shutil.copytree(os.path.join(data, "eras", "2019-10").encode(), target)
    era_file = os.path.join(target, b"era.txt")
    text = open(era_file, encoding="utf-8").read().replace("name 2019-10", f"name {name}")
    open(era_file, "w", encoding="utf-8").write(text)


def eras_group():
    with tempfile.TemporaryDirectory() as work:
        data = copied_data(work)
        era_copy(data, "内蔵".encode(), "内蔵")
        era_copy(data, b"bad\x1b[2J", "bad\x1b[2J")
        era_copy(data, b"bad\xff", "bad")
        era_copy(data, b"2019-11", "2019-10")
        broken = os.path.join(data, "eras", "broken")
        shutil.copytree(os.path.join(data, "eras", "2019-10"), broken)
        os.remove(os.path.join(broken, "trunk.txt"))
        refusals = ["mizor: 運賃の時代 2019-11 を読み込めません: eras/2019-11/era.txt: "
                    "name の 2019-10 がフォルダーの名前 2019-11 と違います",
                    "mizor: 運賃の時代 broken を読み込めません: eras/broken/trunk.txt（表 trunk）: ファイルがありません",
                    "mizor: 運賃の時代のフォルダー eras/bad\ufffd は使えません: 名前が UTF-8 ではありません",
                    "mizor: 運賃の時代のフォルダー eras/bad\ufffd[2J は使えません: 名前に制御文字があります",
                    "mizor: 運賃の時代のフォルダー eras/内蔵 は使えません: 名前 内蔵 は組み込みの運賃の名前です"]
        result = subprocess.run([MIZOR, "eras", "-d", data], capture_output=True)
        # The list of eras, down to the blank line before their tables; the era of today marked "*".
        lines = result.stdout.decode().split("\n\n")[0].splitlines()[1:]
        listed = [[w for w in line.split() if w != "*"][0] for line in lines if line.strip()]
        check(result.returncode == 1 and listed == SHIPPED, f"mizor eras: {result.returncode} {listed}")
        check(sorted(result.stderr.decode().splitlines()) == sorted(refusals), f"mizor eras: {result.stderr.decode()}")
        journey = {"from": "御殿場", "to": "新宿"}
        with MizorServer(MIZOR, data) as server:
            status, body = get_json(server, "/api/eras")
            check(status == 200 and body == SHIPPED, f"/api/eras: {status} {body}")
            status, before = get_json(server, "/api/split?" + query(**journey, era="2019-10"))
            check(status == 200, f"in the era 2019-10: {status} {before}")
            for era in ("2019-11", "broken", "bad"):
                status, body = get_json(server, "/api/split?" + query(**journey, era=era))
                check(status == 400 and body == {"error": f"運賃の時代 {era} はありません"}, f"era {era}: {status} {body}")
            # Edited while the server runs: the era loaded at start still answers.
            for name in ("trunk.txt", "local.txt"):
                os.remove(os.path.join(data, "eras", "2019-10", name))
            status, after = get_json(server, "/api/split?" + query(**journey, era="2019-10"))
            check(status == 200 and after == before, f"after its files went: {status} {after}")
            status, error = server.stop()
            check(status == 0 and sorted(error.splitlines()) == sorted(refusals), f"the server's start: {error}")


def memory_group(count=100_000, clients=8):
    """Differently spelled names of every kind a request can carry, then the server's memory."""
    def spellings(i):
        line = f"{i}/../東海道"
        return ["/api/stations?" + query(line=line),
                "/api/split?" + query(**{"from": f"東京{i}", "to": "熱海", "line": line}),
                "/api/split?" + query(**{"from": "東京", "to": "熱海", "era": f"e{i}"}),
                "/api/survey.svg?" + query(line=[line, f"./{i}"])][i % 4]

    statuses = {}
    lock = threading.Lock()

    def client(first):
        connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=30)
        seen = {}
        for i in range(first, count, clients):
            for attempt in range(3):
                try:
                    connection.request("GET", spellings(i))
                    reply = connection.getresponse()
                    reply.read()
                    seen[reply.status] = seen.get(reply.status, 0) + 1
                    break
                except (http.client.HTTPException, OSError):
                    connection.close()
                    connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=30)
        connection.close()
        with lock:
            for status, n in seen.items():
                statuses[status] = statuses.get(status, 0) + n

    with MizorServer(MIZOR, DATA) as server:
        started = time.monotonic()
        threads = [threading.Thread(target=client, args=(c,)) for c in range(clients)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        took = time.monotonic() - started
        rss = rss_kib(server.process.pid)
        print(f"{count} requests in {took:.1f} s: {statuses}, RSS {rss} KiB")
        check(statuses.get(400, 0) == count, f"every spelling refused: {statuses}")
        check(ANY_MEMORY or (rss is not None and rss < 100 * 1024), f"RSS {rss} KiB after {count} spellings")
        server.stop()


def main():
    groups = {"names": names_group, "query": query_group, "budget": budget_group, "eras": eras_group,
              "memory": memory_group}
    groups[GROUP]()
    if failures:
        print(f"{len(failures)} failures")
        sys.exit(1)
    print(f"attack test {GROUP} passed")


main()
