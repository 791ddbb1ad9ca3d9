#!/usr/bin/env python3
"""Every JSON object the command line writes follows docs/mizor.schema.json:
the expected output of each command-line case that asks for --json, and the
output of runs of the built program on the bundled data (journeys over one
and two lines, each discount, a limit, and a batch with failed rows), and the
lists of `mizor lines --json` and `mizor stations --json` on the bundled data
and on a directory without its index. A few objects broken on purpose must
fail, so that the schema is known to hold what it says.

Usage: json_schema_test.py MIZOR SOURCE_ROOT
Exit status 77 (skipped) without python3-jsonschema."""
import copy
import json
import os
import subprocess
import sys

try:
    import jsonschema
except ImportError:
    print("python3-jsonschema is not installed: skipped")
    sys.exit(77)

MIZOR, ROOT = sys.argv[1], sys.argv[2]
CASES = os.path.join(ROOT, "tests", "cli", "cases")
DATA = os.path.join(ROOT, "data")

with open(os.path.join(ROOT, "docs", "mizor.schema.json"), encoding="utf-8") as f:
    SCHEMA = json.load(f)
jsonschema.Draft202012Validator.check_schema(SCHEMA)


def validator(definition):
    """A validator of one of the schema's $defs, its references resolved in the schema."""
    schema = {key: value for key, value in SCHEMA.items() if key != "$ref"}
    schema["$ref"] = "#/$defs/" + definition
    return jsonschema.Draft202012Validator(schema)


ANSWER = validator("answer")
QUERY = validator("query")
BATCH_ROW = validator("batch_row")
LISTS = {"lines": validator("lines"), "stations": validator("stations")}
failures = []
checked = 0


def check(text, schema, where):
    global checked
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip():
            continue
        try:
            instance = json.loads(line)
        except json.JSONDecodeError as error:
            failures.append(f"{where}, line {number}: not JSON: {error}")
            continue
        for error in schema.iter_errors(instance):
            failures.append(f"{where}, line {number}: {error.json_path}: {error.message}")
        checked += 1


def case_outputs():
    for name in sorted(os.listdir(CASES)):
        folder = os.path.join(CASES, name)
        args_file = os.path.join(folder, "args")
        if not os.path.isfile(args_file):
            continue
        with open(args_file, encoding="utf-8") as f:
            args = f.read().split("\n")
        if "--json" not in args:
            continue
        with open(os.path.join(folder, "expected.txt"), encoding="utf-8") as f:
            text = f.read()
        if args[0] in LISTS:
            yield name, text, LISTS[args[0]]
        else:
            yield name, text, BATCH_ROW if "--batch" in args else QUERY


RUNS = [
    ["split", "東京", "御殿場", "-l", "東海道", "-l", "御殿場", "--json"],
    ["split", "御殿場", "東京", "-l", "東海道", "-l", "御殿場", "-k", "2", "--json"],
    ["split", "新宿", "高麗川", "-l", "中央", "-l", "八高", "--student", "--json"],
    ["split", "立花", "東京", "-l", "東海道", "--child", "--json"],
    ["split", "大阪", "天王寺", "-l", "大阪環状", "--json"],
    ["split", "品川", "横浜", "-l", "東海道", "--json"],
    ["split", "東京", "大阪", "-l", "東海道", "--era", "2019-10", "--json"],
]
BATCH = "東京,御殿場,東海道,御殿場\n# a comment\n新宿,高麗川,中央,八高\n東京,新横浜,東海道\n東京,熱海,東海道,伊東,熱海\n横浜,八王子,横浜\n"


def run(arguments, stdin=None, statuses=(0, 1), cwd=DATA):
    done = subprocess.run([MIZOR] + arguments, input=stdin, capture_output=True, text=True, cwd=cwd)
    if done.returncode not in statuses:
        failures.append(f"mizor {' '.join(arguments)}: exit status {done.returncode}: {done.stderr}")
    return done.stdout


for name, text, schema in case_outputs():
    check(text, schema, f"case {name}")
for arguments in RUNS:
    text = run(arguments)
    if not text:
        failures.append(f"mizor {' '.join(arguments)}: no output")
    check(text, ANSWER, "mizor " + " ".join(arguments))
check(run(["split", "--batch", "-", "--json"], BATCH), BATCH_ROW, "a batch")
for arguments, status in ((["split", "東京", "新横浜", "-l", "東海道", "--json"], 1), (["split", "東京", "--json"], 2)):
    text = run(arguments, statuses=(status,))
    check(text, validator("error"), "mizor " + " ".join(arguments))
    if not text:
        failures.append(f"mizor {' '.join(arguments)}: no error object")

# The lists, with the index (readings, coordinates, official names) and without.
for directory in (DATA, os.path.join(ROOT, "tests", "data13")):
    for arguments in (["lines", "--json"], ["stations", "--json"], ["stations", "-l", "山手", "--json"]):
        text = run(arguments, cwd=directory, statuses=(0,))
        if not text.startswith("[{"):
            failures.append(f"mizor {' '.join(arguments)} in {directory}: no list")
        check(text, LISTS[arguments[0]], f"mizor {' '.join(arguments)} in {directory}")
line = json.loads(run(["lines", "--json"]))[0]
station = json.loads(run(["stations", "--json"]))[0]
broken_lists = {
    "a line without its km": ("lines", lambda: [{k: v for k, v in line.items() if k != "km"}]),
    "a line of an unknown kind": ("lines", lambda: [dict(line, kind="新幹線")]),
    "a line with a key added": ("lines", lambda: [dict(line, extra=1)]),
    "a station read in katakana": ("stations", lambda: [dict(station, reading="シンジュク")]),
    "a station's latitude as text": ("stations", lambda: [dict(station, lat="35.6")]),
    "a station on no line": ("stations", lambda: [dict(station, lines=[])]),
}
for what, (command, made) in broken_lists.items():
    if LISTS[command].is_valid(made()):
        failures.append(f"a list with {what} is accepted")

# Broken on purpose: each must be refused.
sample = json.loads(run(RUNS[0]))
broken = {
    "a key missing": lambda a: a.pop("discount"),
    "no era": lambda a: a.pop("era"),
    "an era without its dates": lambda a: a["era"].pop("from"),
    "an era's day as a number": lambda a: a["era"].update(to=20230317),
    "a key added": lambda a: a["cheapest"].update(extra=1),
    "an unknown rule": lambda a: a["through"].update(rule="express"),
    "a fare as text": lambda a: a["cheapest"]["tickets"][0].update(fare="370"),
    "no tickets": lambda a: a["cheapest"].update(tickets=[]),
    "a leg without its km": lambda a: a["route"].update(legs=[{"line": "東海道", "from": "東京", "to": "国府津"}]),
}
for what, breaking in broken.items():
    instance = copy.deepcopy(sample)
    breaking(instance)
    if ANSWER.is_valid(instance):
        failures.append(f"an answer with {what} is accepted")
legs = copy.deepcopy(sample)
legs["route"]["legs"] = [{"line": "東海道", "from": "東京", "to": "国府津", "km": 77.7},
                         {"line": "御殿場", "from": "国府津", "to": "御殿場", "km": 35.5}]
legs["route"]["junction"] = ["国府津"]
if not ANSWER.is_valid(legs):
    failures.append("an answer with legs and a list of junctions is refused")
legs["route"]["junction"] = "国府津"
if ANSWER.is_valid(legs):
    failures.append("an answer with a junction that is not a list is accepted")
if QUERY.is_valid({"error": {"code": "timeout", "message": "…"}}):
    failures.append("an error of an unknown code is accepted")
if BATCH_ROW.is_valid({"from": "東京", "to": "新横浜", "row": 4}):
    failures.append("a failure without its error is accepted")

if checked < 10:
    failures.append(f"only {checked} objects checked")
for failure in failures:
    print(failure)
print(f"{checked} objects checked against the schema")
sys.exit(1 if failures else 0)
