#!/usr/bin/env python3
"""The progress bar of `mizor survey`: drawn on standard error when that is
a terminal (a pseudo-terminal here) and cleared at the end; nothing on
standard error when it is a pipe.

Usage: survey_progress_test.py MIZOR SOURCE_ROOT"""
import os
import pty
import subprocess
import sys

MIZOR, ROOT = sys.argv[1], sys.argv[2]
arguments = [MIZOR, "survey", "-l", "東海道", "--top", "1", "-d", f"{ROOT}/data"]

piped = subprocess.run(arguments, capture_output=True)
failures = []
if piped.returncode != 0 or piped.stderr:
    failures.append(f"with a pipe: status {piped.returncode}, standard error {piped.stderr!r}")

controller, terminal = pty.openpty()
run = subprocess.Popen(arguments, stdout=subprocess.PIPE, stderr=terminal)
os.close(terminal)
shown = b""
while True:
    try:
        chunk = os.read(controller, 4096)
    except OSError:  # the terminal's other end closed
        break
    if not chunk:
        break
    shown += chunk
out, _ = run.communicate()
text = shown.decode("utf-8", "replace")
if run.returncode != 0 or "分割運賃の調査" not in out.decode():
    failures.append(f"on a terminal: status {run.returncode}")
if "mizor: 調査中 [" not in text or "100 %" not in text:
    failures.append(f"no progress bar on the terminal: {text!r}")
elif not text.endswith("\r") or text.rstrip("\r").split("\r")[-1].strip():
    failures.append(f"the bar is not cleared: {text[-80:]!r}")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
