#!/usr/bin/env python3
"""The through fares of whole journeys in a fare era against the fares the
railways and the press published for them: each row of era_journeys/ERA.csv
(written by tools/make_eras.py: the published checks whose two stations lie
on the bundled lines) is asked as

    mizor split FROM TO -l LINE [-l LINE] --era ERA --json -d data

and its through ticket's fare must equal the published fare. A command line
whose `split --help` does not offer --era fails the test.

    era_journeys_test.py MIZOR SOURCE_ROOT ERA
"""
import csv
import json
import pathlib
import subprocess
import sys

def main():
    program, root, era = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3]
    usage = subprocess.run([program, "split", "--help"], capture_output=True, text=True).stdout
    if "--era" not in usage:
        print("FAIL: mizor split --help does not offer --era")
        return 1
    rows = (pathlib.Path(__file__).parent / "era_journeys" / f"{era}.csv").read_text(encoding="utf-8")
    failures = 0
    count = 0
    for row in csv.reader(line for line in rows.splitlines() if line and not line.startswith("#")):
        start, end, lines, fare, check, table, source = row
        count += 1
        args = [program, "split", start, end, "--era", era, "--json", "-d", str(root / "data")]
        for line in lines.split(";"):
            args += ["-l", line]
        done = subprocess.run(args, capture_output=True, text=True)
        name = f"#{check} {start}–{end} ({lines}; {table}) [{source}]"
        if done.returncode != 0:
            print(f"{name}: exit status {done.returncode}: {done.stderr.strip()}")
            failures += 1
            continue
        through = json.loads(done.stdout)["through"]["fare"]
        if through != int(fare):
            print(f"{name}: through fare {through}, published {fare}")
            failures += 1
    print(f"{count - failures} of {count} published through fares reproduced")
    if count == 0:
        print(f"FAIL: no published journey for {era}")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
