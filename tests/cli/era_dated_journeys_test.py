#!/usr/bin/env python3
"""The through fares of whole journeys in the eras after 2019-10 against the
fares the railways and the press published (and the 2027 fares obtained by
stated arithmetic from published parts): each row of era_journeys/dated.csv
(written by tools/make_eras.py) is asked as

    mizor split FROM TO [-l LINE ...] --date DAY --json -d data

on the day the fare took effect, and, when the fare is still in force,
again with no date on the day MIZOR_TODAY names. Its through ticket's fare
must equal the published fare. The rows of era_journeys/not_reproduced.tsv
are fares the bundled data cannot reproduce, each with its reason: they are
asked too and must still differ, so that a fix shows.

    era_dated_journeys_test.py MIZOR SOURCE_ROOT
"""
import csv
import json
import os
import pathlib
import subprocess
import sys

TODAY = "2027-01-03"


def through_fare(program, data, start, end, lines, date):
    args = [program, "split", start, end, "--json", "-d", data]
    for line in filter(None, lines.split(";")):
        args += ["-l", line]
    if date:
        args += ["--date", date]
    done = subprocess.run(args, capture_output=True, text=True, env={**os.environ, "MIZOR_TODAY": TODAY})
    if done.returncode != 0:
        return None, done.stderr.strip()
    answer = json.loads(done.stdout)
    return answer["through"]["fare"], answer["era"]["name"]


def main():
    program, root = sys.argv[1], pathlib.Path(sys.argv[2])
    here = pathlib.Path(__file__).parent / "era_journeys"
    rows = (here / "dated.csv").read_text(encoding="utf-8")
    known = {}
    for line in (here / "not_reproduced.tsv").read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("# "):  # a check's name may start with "#"
            name, why = line.split("\t")
            known[name] = why
    data = str(root / "data")
    failures = count = 0
    for row in csv.reader(line for line in rows.splitlines() if line and not line.startswith("#")):
        start, end, lines, date, today, fare, name = row
        for day in [date] + ([""] if today == "1" else []):
            count += 1
            got, era = through_fare(program, data, start, end, lines, day)
            asked = f"{name} on {day or 'today ' + TODAY}"
            if name in known:
                if got == int(fare):
                    print(f"{asked}: now reproduced ({fare}); take it out of not_reproduced.tsv")
                    failures += 1
                continue
            if got != int(fare):
                print(f"{asked}: through fare {got} in {era}, published {fare}")
                failures += 1
    print(f"{count - failures} of {count} dated through fares as expected ({len(known)} known not reproduced)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
