#!/usr/bin/env python3
"""The survey and `mizor split` are two front ends of one engine: every
journey that `mizor survey --csv -` lists has the figures that
`mizor split FROM TO --json` gives for it, and the row that
`mizor split --batch -` gives for it, with the same lines and options (the
fare era among them).

Usage: survey_matches_split.py MIZOR SOURCE_ROOT

Every journey of the hand-worked line, and a sample of the journeys of
bundled routes: two lines (a junction inside line 1; a trunk and a local
line) and lines alone (a local line, a loop). Journeys with a station whose
name the route holds twice are left out: `mizor split` looks a name up where
the dialogue finds it first."""
import collections
import csv
import io
import json
import os
import pathlib
import subprocess
import sys

MIZOR, ROOT = sys.argv[1], sys.argv[2]

CASES = [
    # data directory, lines, options, every n-th journey
    ("tests/cli/survey_line", ["本線"], [], 1),
    ("tests/cli/survey_line", ["本線"], ["--child"], 1),
    ("tests/cli/survey_line", ["本線"], ["-k", "1"], 1),
    ("data", ["東海道", "御殿場"], [], 41),
    ("data", ["東海道", "御殿場"], ["-k", "2", "--student"], 53),
    ("data", ["中央", "八高"], [], 19),
    ("data", ["中央", "八高"], ["--child", "-k", "3"], 29),
    ("data", ["八高"], [], 1),
    ("data", ["大阪環状"], ["--student"], 7),
    ("data", ["東海道", "御殿場"], ["--era", "2019-10"], 41),
    ("data", ["中央", "八高"], ["--era", "2019-10", "--child", "-k", "3"], 29),
    ("data", ["大阪環状"], ["--era", "2019-10"], 3),
    ("data", ["鹿児島"], ["--era", "2019-10"], 5),
    # Every later era on one route each (every 97th journey), and 2026-03 on the local line too.
    *[("data", ["東海道", "御殿場"], ["--era", era], 97) for era in ("2023-03", "2023-04", "2024-04", "2025-04", "2026-03")],
    ("data", ["中央", "八高"], ["--era", "2026-03"], 29),
    ("data", ["鹿児島"], ["--era", "2025-04"], 5),
]

os.environ["MIZOR_TODAY"] = "2027-01-03"

FIGURES = ("through", "cheapest", "saving", "tickets", "splits")


def run(arguments):
    return subprocess.run([MIZOR] + arguments, capture_output=True, text=True)


def line_arguments(lines):
    return [a for line in lines for a in ("-l", line)]


def check_row(directory, lines, options, row):
    journey = f"{row['from']}-{row['to']} on {'+'.join(lines)} {' '.join(options)}"
    result = run(["split", row["from"], row["to"], *line_arguments(lines), *options, "--json", "-d", directory])
    if row["through"] == "":
        if result.returncode != 1 or "運賃表を超えます" not in result.stderr:
            return [f"{journey}: survey has no fare, split gave {result.returncode} {result.stderr.strip()}"]
        return []
    if result.returncode != 0:
        return [f"{journey}: split failed: {result.stderr.strip()}"]
    answer = json.loads(result.stdout)
    tickets = answer["cheapest"]["tickets"]
    split = {
        "km": f"{answer['route']['km']:.1f}",
        "through": str(answer["through"]["fare"]),
        "cheapest": str(answer["cheapest"]["total"]),
        "saving": str(answer["cheapest"]["saving"]),
        "tickets": str(answer["cheapest"]["count"]),
        "splits": "・".join(t["from"] for t in tickets[1:]),
    }
    return [f"{journey}: {key} survey {row[key]} split {value}" for key, value in split.items() if row[key] != value]


def check_batch(directory, lines, options, rows):
    """The journeys as one batch: each answer row has the survey's figures and names the era."""
    # Without --era: today's era (MIZOR_TODAY) where the data has eras, else the built-in one.
    today = "2026-03" if (pathlib.Path(directory) / "eras").is_dir() else "内蔵"
    era = options[options.index("--era") + 1] if "--era" in options else today
    text = "".join(f"{r['from']},{r['to']},{','.join(lines)}\n" for r in rows)
    result = subprocess.run([MIZOR, "split", "--batch", "-", *options, "-d", directory], input=text,
                            capture_output=True, text=True)
    answers = list(csv.DictReader(io.StringIO(result.stdout)))
    if len(answers) != len(rows):
        return [f"batch on {'+'.join(lines)} {' '.join(options)}: {len(answers)} rows for {len(rows)}"]
    failures = []
    for row, answer in zip(rows, answers):
        journey = f"batch {row['from']}-{row['to']} on {'+'.join(lines)} {' '.join(options)}"
        if answer["era"] != era:
            failures.append(f"{journey}: era {answer['era']}")
        if row["through"] == "":
            if "運賃表を超えます" not in answer["error"]:
                failures.append(f"{journey}: survey has no fare, batch gave {answer['error']}")
            continue
        failures += [f"{journey}: {key} survey {row[key]} batch {answer[key]}" for key in FIGURES
                     if row[key] != answer[key]]
    return failures


def main():
    failures, checked, saving = [], 0, 0
    for data, lines, options, step in CASES:
        directory = f"{ROOT}/{data}"
        result = run(["survey", *line_arguments(lines), *options, "--csv", "-", "-d", directory])
        if result.returncode != 0:
            print(f"survey of {lines} failed: {result.stderr}")
            return 1
        rows = list(csv.DictReader(io.StringIO(result.stdout)))
        stations = {r["from"] for r in rows} | {r["to"] for r in rows}
        # A name held once is in n - 1 journeys of the n stops.
        journeys = collections.Counter(n for r in rows for n in {r["from"], r["to"]})
        twice = {s for s in stations if journeys[s] != len(stations) - 1}
        sample = [r for r in rows[::step] if r["from"] not in twice and r["to"] not in twice]
        for row in sample:
            saving += row["saving"] not in ("", "0")
            failures += check_row(directory, lines, options, row)
            checked += 1
        failures += check_batch(directory, lines, options, sample)
    for failure in failures:
        print(failure)
    print(f"{checked} journeys checked ({saving} of them cheaper split), {len(failures)} differences")
    return 1 if failures or saving == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
