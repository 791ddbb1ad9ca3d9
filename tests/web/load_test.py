#!/usr/bin/env python3
"""Many clients at once on a mizor server at 127.0.0.1: the load client
(mizor_web_load) asks random journeys of the bundled network, three times
over, every answer checked against the one the journey got alone. Passes
when no request failed, the server's memory did not grow over the last run
(the first ones fill the allocator's arenas of its threads; after that, no
growth per request), and the server, stopped with SIGTERM, ends
with status 0 and nothing on standard error (under ThreadSanitizer: no
report). Prints the figures of each run.

Usage: load_test.py MIZOR LOAD_CLIENT SOURCE_ROOT CLIENTS SECONDS [--any-memory]
(--any-memory: no memory check, as under a sanitizer, whose own records grow.)"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mizor_server import MizorServer, rss_kib  # noqa: E402

MIZOR, CLIENT, ROOT, CLIENTS, SECONDS = sys.argv[1:6]
CHECK_MEMORY = "--any-memory" not in sys.argv[6:]
# Growth allowed over the last run: the allocator's slack.
MAX_GROWTH_KIB = 4096


def run_load(server, seed):
    result = subprocess.run([CLIENT, str(server.port), "--clients", CLIENTS, "--seconds", SECONDS,
                             "--max", "5000000", "--pid", str(server.process.pid), "--seed", str(seed)],
                            capture_output=True, text=True, timeout=float(SECONDS) * 4 + 300)
    print(result.stdout, end="")
    print(result.stderr, end="", file=sys.stderr)
    figures = dict(line.split(" ", 1) for line in result.stdout.splitlines() if " " in line)
    return result.returncode, figures


def main():
    failures = []
    with MizorServer(MIZOR, os.path.join(ROOT, "data")) as server:
        print(f"rss_at_start {rss_kib(server.process.pid)}")
        runs = [run_load(server, seed) for seed in (1, 2, 3)]
        for number, (status, figures) in enumerate(runs, 1):
            if status != 0 or figures.get("failed") != "0":
                failures.append(f"run {number}: status {status}, failed {figures.get('failed')}")
        before, last = runs[-2][1].get("rss_after"), runs[-1][1].get("rss_after")
        if before and last:
            growth = int(last) - int(before)
            print(f"rss_growth_last_run {growth}")
            if CHECK_MEMORY and growth > MAX_GROWTH_KIB:
                failures.append(f"the server grew by {growth} KiB over the last run")
        status, error = server.stop(timeout=60)
        if status != 0:
            failures.append(f"exit status {status} after SIGTERM")
        if error.strip():
            failures.append(f"the server wrote on standard error:\n{error[:4000]}")
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)


main()
