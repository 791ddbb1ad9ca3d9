#!/usr/bin/env python3
"""The manual page names every option: each option of the program's --help
and of every sub-command's --help (the sub-commands as the program's help
lists them, serve among them) appears in docs/mizor.1, and every sub-command
has its paragraph there. `mizor help COMMAND` prints what `mizor COMMAND
--help` prints.

Usage: manual_options_test.py MIZOR SOURCE_ROOT"""
import os
import re
import subprocess
import sys

MIZOR, ROOT = sys.argv[1], sys.argv[2]
with open(os.path.join(ROOT, "docs", "mizor.1"), encoding="utf-8") as f:
    MANUAL = f.read()
failures = []


def run(arguments):
    done = subprocess.run([MIZOR] + arguments, capture_output=True, text=True)
    if done.returncode != 0:
        failures.append(f"mizor {' '.join(arguments)}: exit status {done.returncode}: {done.stderr}")
    return done.stdout


def section(help_text, heading):
    """The lines of one section of a help ("オプション:"), up to the next blank line."""
    lines = help_text.split("\n")
    if heading not in lines:
        return []
    start = lines.index(heading) + 1
    end = lines.index("", start) if "" in lines[start:] else len(lines)
    return lines[start:end]


def options(help_text):
    """Every option name of a help: -l and --line of "  -l,--line LINE ..."."""
    names = []
    for line in section(help_text, "オプション:"):
        first = line.split()[0] if line.split() else ""
        names += [name for name in first.split(",") if name.startswith("-")]
    return names


def in_manual(option):
    return option.replace("-", "\\-") in MANUAL


program_help = run(["--help"])
commands = [line.split()[0] for line in section(program_help, "サブコマンド:") if line.strip()]
for expected in ("split", "survey", "stations", "eras", "serve", "help"):
    if expected not in commands:
        failures.append(f"mizor --help does not list {expected}: {commands}")
helps = {"mizor": program_help}
for command in commands:
    helps["mizor " + command] = run([command, "--help"])
    if run(["help", command]) != helps["mizor " + command]:
        failures.append(f"mizor help {command} is not mizor {command} --help")
    if not re.search(r"^\.B mizor " + command + r"\b", MANUAL, re.M):
        failures.append(f"the manual page has no synopsis of mizor {command}")
    if not re.search(r"^\.B " + command + r"\b", MANUAL, re.M):
        failures.append(f"the manual page does not describe {command} under COMMANDS")
checked = 0
for where, text in helps.items():
    found = options(text)
    if not found:
        failures.append(f"{where} --help lists no option")
    for option in found:
        checked += 1
        if not in_manual(option):
            failures.append(f"{option} of {where} is not in docs/mizor.1")
for failure in failures:
    print(failure)
print(f"{checked} options of {len(helps)} helps checked")
sys.exit(1 if failures else 0)
