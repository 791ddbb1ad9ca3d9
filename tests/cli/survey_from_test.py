#!/usr/bin/env python3
"""The survey from one station and of every pair, as the command line gives them.

Usage: survey_from_test.py MIZOR SOURCE_ROOT

- From 30 departures spread over the bundled network (both ends of its
  longest line among them), every arrival of `mizor survey --from D --csv -`
  has the figures `mizor split --batch` gives for D to it (through fare,
  total, saving, tickets, split stations), and every 60th the figures of
  `mizor split D A --json`; the rows are sorted by saving, then arrival.
- `--network --csv -` on the bundled network: the rows of a departure are
  those of `--from` for it (sampled), every departure reaches the stations
  that reach it, and there are n × (n − 1) rows for each set of n stations
  joined; on the old thirteen lines one thread and seven give the same bytes.
- --json holds the CSV's journeys; a station not on the network and one
  with no route to any other are refused with a message and exit status 1.
"""
import csv
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile

MIZOR, ROOT = sys.argv[1], sys.argv[2]
DATA = f"{ROOT}/data"
FIGURES = ("through", "cheapest", "saving", "tickets", "splits")
PROVENANCES = ["published", "derived", "inferred"]


def run(arguments, stdin=None):
    return subprocess.run([MIZOR, *arguments], capture_output=True, text=True, input=stdin)


def rows_of(text):
    return list(csv.DictReader(io.StringIO(text)))


def departures():
    """Both ends of the line of the most km, then names spread over the network."""
    lines = rows_of(open(f"{DATA}/lines.csv", encoding="utf-8").read())
    longest = max(lines, key=lambda line: float(line["km"]))["name"]
    stations = json.loads(run(["stations", "-l", longest, "--json", "-d", DATA]).stdout)
    chosen = [stations[0]["name"], stations[-1]["name"]]
    names = [s["name"] for s in json.loads(run(["stations", "--json", "-d", DATA]).stdout)]
    k = 0
    while len(chosen) < 30:
        name = names[(k % 30) * len(names) // 30 + k // 30]
        if name not in chosen:
            chosen.append(name)
        k += 1
    return chosen


def sorted_as_listed(rows):
    def key(row):
        return (-(int(row["saving"]) if row["saving"] else -1), row["arrival"])
    return all(key(a) <= key(b) for a, b in zip(rows, rows[1:]))


def check_departure(departure):
    result = run(["survey", "--from", departure, "--csv", "-", "-d", DATA])
    if result.returncode != 0:
        return [f"survey --from {departure}: {result.stderr.strip()}"], []
    rows = rows_of(result.stdout)
    failures = [] if sorted_as_listed(rows) else [f"{departure}: rows not sorted by saving, then arrival"]
    batch = run(["split", "--batch", "-", "-d", DATA], "".join(f"{departure},{r['arrival']}\n" for r in rows))
    answers = rows_of(batch.stdout)
    if len(answers) != len(rows):
        return failures + [f"{departure}: batch gave {len(answers)} rows for {len(rows)}"], rows
    for row, answer in zip(rows, answers):
        if row["lines"] != answer["lines"]:
            failures.append(f"{departure}-{row['arrival']}: lines survey {row['lines']} batch {answer['lines']}")
        if row["through"] == "":
            if "運賃表を超えます" not in answer["error"]:
                failures.append(f"{departure}-{row['arrival']}: no fare, batch {answer['error']}")
            continue
        failures += [f"{departure}-{row['arrival']}: {k} survey {row[k]} batch {answer[k]}"
                     for k in FIGURES if row[k] != answer[k]]
    for row in rows[::60]:
        if row["through"] == "":
            continue
        answer = json.loads(run(["split", departure, row["arrival"], "--json", "-d", DATA]).stdout)
        split = {"km": f"{answer['route']['km']:.1f}", "lines": "+".join(answer["route"]["lines"]),
                 "through": str(answer["through"]["fare"]), "cheapest": str(answer["cheapest"]["total"]),
                 "tickets": str(answer["cheapest"]["count"]),
                 "splits": "・".join(t["from"] for t in answer["cheapest"]["tickets"][1:]),
                 "provenance": max([answer["through"]] + answer["cheapest"]["tickets"],
                                   key=lambda t: PROVENANCES.index(t["provenance"]))["provenance"]}
        failures += [f"{departure}-{row['arrival']}: {k} survey {row[k]} split --json {v}"
                     for k, v in split.items() if row[k] != v]
    return failures, rows


def check_network(from_rows):
    result = run(["survey", "--network", "--csv", "-", "--threads", "6", "-d", DATA])
    if result.returncode != 0:
        return [f"--network: {result.stderr.strip()}"]
    rows = rows_of(result.stdout)
    reached = {}
    for row in rows:
        reached.setdefault(row["departure"], []).append({k: v for k, v in row.items() if k != "departure"})
    failures = [f"--network from {d}: its rows differ from --from's" for d, expected in from_rows.items()
                if reached.get(d) != expected]
    pairs = {(row["departure"], row["arrival"]) for row in rows}
    failures += [f"--network: {d} reaches {a}, which does not reach it back" for d, a in pairs if (a, d) not in pairs]
    joined = {frozenset([d] + [r["arrival"] for r in rs]) for d, rs in reached.items()}
    expected = sum(len(g) * (len(g) - 1) for g in joined)
    if len(rows) != expected:
        failures.append(f"--network: {len(rows)} rows, n(n-1) over the joined stations is {expected}")
    old = f"{ROOT}/tests/data13"
    one = run(["survey", "--network", "--csv", "-", "--threads", "1", "-d", old])
    seven = run(["survey", "--network", "--csv", "-", "--threads", "7", "-d", old])
    if one.returncode != 0 or one.stdout != seven.stdout or len(one.stdout) < 1000:
        failures.append("--network on the thirteen lines: one thread and seven differ")
    return failures


def check_json_and_refusals():
    failures = []
    text = run(["survey", "--from", "相模原", "--csv", "-", "-k", "2", "--child", "-d", DATA]).stdout
    answer = json.loads(run(["survey", "--from", "相模原", "--json", "-k", "2", "--child", "-d", DATA]).stdout)
    rows = rows_of(text)
    if [r["arrival"] for r in rows] != [j["arrival"] for j in answer["journeys"]]:
        failures.append("--json: not the CSV's journeys in its order")
    if any(str(j["through"] or "") != r["through"] or str(j["tickets"] or "") != r["tickets"]
           for r, j in zip(rows, answer["journeys"])):
        failures.append("--json: figures differ from the CSV's")
    refused = run(["survey", "--from", "存在しない駅", "-d", DATA])
    if refused.returncode != 1 or "どの線にもありません" not in refused.stderr:
        failures.append(f"unknown station: {refused.returncode} {refused.stderr.strip()}")
    with tempfile.TemporaryDirectory() as directory:
        for name in os.listdir(DATA):
            if name.endswith(".MZR"):
                shutil.copy(f"{DATA}/{name}", directory)
        with open(f"{directory}/環.DAT", "wb") as line:
            line.write("幹線\r\n0.0,甲\r\n1.0,甲\r\n".encode("cp932"))
        alone = run(["survey", "--from", "甲", "-d", directory])
        if alone.returncode != 1 or "経路がありません" not in alone.stderr:
            failures.append(f"station with no route: {alone.returncode} {alone.stderr.strip()}")
    return failures


def main():
    failures, from_rows, checked = [], {}, 0
    sample = departures()
    for departure in sample:
        found, rows = check_departure(departure)
        failures += found
        checked += len(rows)
        if departure in ("東京", "相模原") or len(from_rows) < 3:
            from_rows[departure] = rows
    failures += check_network(from_rows)
    failures += check_json_and_refusals()
    for failure in failures[:50]:
        print(failure)
    print(f"{checked} journeys from {len(sample)} departures checked, {len(failures)} differences")
    return 1 if failures or len(sample) != 30 or checked < 30 * 1000 else 0


if __name__ == "__main__":
    sys.exit(main())
