#!/usr/bin/env python3
"""The command line against outputs and inputs that fail: a full device or a
closed standard output (the loss is reported, exit status 1), a batch read
from a closed, unreadable or endless standard input, a memory ceiling for the
survey's streamed outputs, files that exist but cannot be read, outputs that
would replace an input, a file output that cannot be completed or is cut
short, and station names holding control characters.

Each group runs as root too (CI does): nothing relies on permissions.

Usage: hostile_io_test.py MIZOR SOURCE_ROOT GROUP"""
import os
import pty
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile

MIZOR, ROOT, GROUP = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
DATA = f"{ROOT}/data"
SKIP = 77
failures = []


def run(arguments, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, cwd=None, before=None, timeout=60):
    """The program's exit status, standard output and standard error (text)."""
    result = subprocess.run([MIZOR, *arguments], stdin=stdin, stdout=stdout, stderr=subprocess.PIPE, cwd=cwd,
                            preexec_fn=before, timeout=timeout)
    out = result.stdout.decode("utf-8", "replace") if result.stdout is not None else ""
    return result.returncode, out, result.stderr.decode("utf-8", "replace")


def expect(what, status, err, wanted_status, *wanted_texts):
    if status != wanted_status or any(text not in err for text in wanted_texts):
        failures.append(f"{what}: status {status} (expected {wanted_status}), standard error {err!r}")


def sanitized():
    """True for a build with AddressSanitizer, whose shadow memory no address-space ceiling allows."""
    with open(MIZOR, "rb") as program:
        return b"__asan_init" in program.read()


def ceiling(megabytes):
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (megabytes << 20, megabytes << 20))
    return limit


JOURNEY = ["split", "東京", "御殿場", "-l", "東海道", "-l", "御殿場", "-d", DATA]
BATCH_ROWS = "東京,御殿場,東海道,御殿場\n新宿,高麗川,中央,八高\n" * 200


def output_group():
    """Every command's standard output on a full device and closed: exit status 1 and the loss named."""
    commands = {
        "split": (JOURNEY, None),
        "split --json": (JOURNEY + ["--json"], None),
        "split --batch": (["split", "--batch", "-", "-d", DATA], BATCH_ROWS),
        "survey": (["survey", "-l", "東海道", "-d", DATA], None),
        "survey --csv -": (["survey", "-l", "東海道", "--csv", "-", "-d", DATA], None),
        "survey --svg -": (["survey", "-l", "東海道", "--svg", "-", "-d", DATA], None),
        "--help": (["--help"], None),
        "split --help": (["split", "--help"], None),
        "--version": (["--version"], None),
    }
    for name, (arguments, rows) in commands.items():
        for place in ("/dev/full", "closed"):
            with tempfile.TemporaryFile() as rows_file:
                rows_file.write((rows or "").encode())
                rows_file.seek(0)
                if place == "closed":
                    status, _, err = run(arguments, stdin=rows_file, stdout=None, before=lambda: os.close(1))
                else:
                    with open("/dev/full", "wb") as full:
                        status, _, err = run(arguments, stdin=rows_file, stdout=full)
            expect(f"{name} > {place}", status, err, 1, "標準出力に書き込めません")
            if err.count("標準出力に書き込めません") != 1:
                failures.append(f"{name} > {place}: the loss is not named once: {err!r}")


def batch_input_group():
    """A batch whose standard input is closed, a directory, a terminal gone (EIO) or endless."""
    arguments = ["split", "--batch", "-", "-d", DATA]
    status, out, err = run(arguments, stdin=None, before=lambda: os.close(0))
    expect("standard input closed", status, err, 1, "標準入力を読めません")
    directory = os.open(DATA, os.O_RDONLY)
    status, out, err = run(arguments, stdin=directory)
    os.close(directory)
    expect("standard input a directory", status, err, 1, "標準入力を読めません")
    controller, terminal = pty.openpty()
    os.close(terminal)  # reading the controlling side now fails with EIO
    status, out, err = run(arguments, stdin=controller)
    os.close(controller)
    expect("standard input a terminal gone", status, err, 1, "標準入力を読めません")
    limit = None if sanitized() else ceiling(512)
    with open("/dev/zero", "rb") as zero:
        status, out, err = run(arguments, stdin=zero, before=limit, timeout=30)
    expect("standard input /dev/zero", status, err, 1, "1 行目", "65536 バイト")
    long_row = ("東京," + "x" * 70000 + ",東海道\n東京,横浜,東海道\n").encode()
    status, out, err = run_with_input(arguments, long_row)
    expect("a row over the limit", status, err, 1, "1 行目", "65536 バイト")


def run_with_input(arguments, data):
    with tempfile.TemporaryFile() as rows:
        rows.write(data)
        rows.seek(0)
        return run(arguments, stdin=rows)


def long_name_data(directory, repeat):
    """Two lines of 300 stations joined at 接続, each name `repeat` times a base, and empty rule files."""
    for rule in ("特定.MZR", "市内.MZR", "電特.MZR"):
        open(os.path.join(directory, rule), "wb").close()
    for line, prefix in (("甲線", "甲"), ("乙線", "乙")):
        rows = ["幹線"]
        for i in range(1, 301):
            name = (prefix + "駅名" * repeat + str(i)) if not ((line == "甲線" and i == 300) or
                                                            (line == "乙線" and i == 1)) else "接続"
            rows.append(f"{(i - 1) * 0.5:.1f},{name}")
        with open(os.path.join(directory, line + ".DAT"), "wb") as f:
            f.write(("\r\n".join(rows) + "\r\n").encode("cp932"))


def streaming_group():
    """The survey's CSV and heat map streamed: under a ceiling of 64 MB of address space the survey of two
    lines of 300 stations with long names writes some hundred MB of them."""
    megabytes = 64
    with tempfile.TemporaryDirectory() as work:
        long_name_data(work, 8)
        arguments = ["survey", "-l", "甲線", "-l", "乙線", "--csv", "out.csv", "--svg", "out.svg"]
        status, _, err = run(arguments, cwd=work, before=ceiling(megabytes), timeout=120)
        expect("the survey under a memory ceiling", status, err, 0)
        size = sum(os.path.getsize(os.path.join(work, name)) for name in ("out.csv", "out.svg")
                   if os.path.exists(os.path.join(work, name)))
        if size < 2 * megabytes << 20:
            failures.append(f"the outputs are {size} bytes, no more than the ceiling could have held")


def unnamed_files(directory):
    """Whether the file system of `directory` makes files without a name (O_TMPFILE)."""
    try:
        os.close(os.open(directory, os.O_TMPFILE | os.O_WRONLY))
        return True
    except OSError:
        return False


def copied_data(work):
    directory = os.path.join(work, "data")
    shutil.copytree(DATA, directory)
    return directory


def files_group():
    """Files that exist and cannot be read, outputs onto inputs, a file output cut short."""
    with tempfile.TemporaryDirectory() as work:
        data = copied_data(work)
        line = os.path.join(data, "御殿場.DAT")
        os.remove(line)
        os.mkfifo(line)
        status, _, err = run(JOURNEY[:-1] + [data])
        expect("a line file that is a FIFO", status, err, 1, "御殿場.DAT は通常のファイルではありません", data)
        os.remove(line)
        os.mkdir(line)
        status, _, err = run(JOURNEY[:-1] + [data])
        expect("a line file that is a directory", status, err, 1, "御殿場.DAT は通常のファイルではありません")
        os.rmdir(line)
        os.remove(os.path.join(data, "特定.MZR"))
        os.mkfifo(os.path.join(data, "特定.MZR"))
        status, _, err = run(JOURNEY[:-1] + [data])
        expect("a rule file that is a FIFO", status, err, 1, "特定.MZR は通常のファイルではありません", data)

    with tempfile.TemporaryDirectory() as work:
        data = copied_data(work)
        line = os.path.join(data, "東海道.DAT")
        original = open(line, "rb").read()
        os.link(line, os.path.join(work, "linked.csv"))
        os.symlink(line, os.path.join(work, "symlinked.svg"))
        survey = ["survey", "-l", "東海道", "-d", data]
        refused = {
            "the line file": ["--csv", line],
            "the line file by another case": ["--csv", os.path.join(data, "東海道.dat")],
            "a hard link to it": ["--csv", os.path.join(work, "linked.csv")],
            "a symbolic link to it": ["--svg", os.path.join(work, "symlinked.svg")],
            "a rule file not yet there": ["--csv", os.path.join(data, "新線.DAT")],
            "the other output": ["--csv", os.path.join(work, "x"), "--svg", os.path.join(work, ".", "x")],
        }
        for what, outputs in refused.items():
            status, _, err = run(survey + outputs)
            expect(f"an output onto {what}", status, err, 2, "書けません")
            if open(line, "rb").read() != original:
                failures.append(f"an output onto {what} changed 東海道.DAT")
                open(line, "wb").write(original)
        if os.path.exists(os.path.join(work, "x")):
            failures.append("the refused output x was written")
        status, _, err = run(survey + ["--csv", "/dev/null", "--svg", "/dev/null"])
        expect("both outputs onto /dev/null", status, err, 0)
        if not stat.S_ISCHR(os.stat("/dev/null").st_mode):
            failures.append("/dev/null was replaced")
        real, link = os.path.join(work, "real.csv"), os.path.join(work, "link.csv")
        os.symlink(real, link)
        status, _, err = run(survey + ["--csv", link])
        expect("the CSV through a symbolic link", status, err, 0)
        if not os.path.islink(link) or not open(real).read().startswith("from,to,km"):
            failures.append("the CSV through a symbolic link replaced the link or missed its file")
        status, out, err = run(survey + ["--csv", "/dev/stdout"])
        expect("the CSV onto /dev/stdout", status, err, 0)
        if not out.startswith("from,to,km"):
            failures.append(f"the CSV onto /dev/stdout is not there: {out[:100]!r}")

    with tempfile.TemporaryDirectory() as work:
        target = os.path.join(work, "survey.csv")
        with open(target, "w") as old:
            old.write("the previous survey\n")

        def small_files():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (100000, 100000))
        status, _, err = run(["survey", "-l", "東海道", "--csv", target, "-d", DATA], before=small_files)
        expect("a CSV file cut short", status, err, 1, target)
        if open(target).read() != "the previous survey\n":
            failures.append("the CSV file cut short replaced the previous one")
        if os.listdir(work) != ["survey.csv"]:
            failures.append(f"the CSV file cut short left {os.listdir(work)}")
        def killed_past_limit():  # SIGXFSZ ends the program in the middle of its writing
            signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
            resource.setrlimit(resource.RLIMIT_FSIZE, (100000, 100000))
        status, _, err = run(["survey", "-l", "東海道", "--csv", target, "-d", DATA], before=killed_past_limit)
        if status != -signal.SIGXFSZ or open(target).read() != "the previous survey\n":
            failures.append(f"a survey killed while writing: status {status}, the previous file changed")
        if os.listdir(work) != ["survey.csv"] and unnamed_files(work):  # else a named temporary is the fallback
            failures.append(f"a survey killed while writing left {os.listdir(work)}")
        for name in os.listdir(work):
            if name != "survey.csv":
                os.remove(os.path.join(work, name))
        status, _, err = run(["survey", "-l", "東海道", "--csv", target, "-d", DATA])
        expect("a CSV file written", status, err, 0)
        if not open(target).read().startswith("from,to,km"):
            failures.append("the CSV file was not replaced")
        if os.listdir(work) != ["survey.csv"]:
            failures.append(f"the CSV file written left {os.listdir(work)}")


def control_names_group():
    """A station name holding control characters: the survey's CSV and heat map and the text answer show U+FFFD in their place."""
    import xml.etree.ElementTree as ElementTree
    with tempfile.TemporaryDirectory() as work:
        for rule in ("特定.MZR", "市内.MZR", "電特.MZR"):
            open(os.path.join(work, rule), "wb").close()
        with open(os.path.join(work, "本線.DAT"), "wb") as f:
            f.write("幹線\r\n0.0,甲\r\n10.0,乙\x1b[31m\r\n20.0,丙\x07\r\n".encode("cp932"))
        survey = ["survey", "-l", "本線", "-d", work]
        for what, arguments in {"CSV": ["--csv", "-"], "SVG": ["--svg", "-"]}.items():
            status, out, err = run(survey + arguments)
            if status != 0 or "\x1b" in out or "\x07" in out or "乙\ufffd[31m" not in out:
                failures.append(f"the survey's {what}: status {status}, {out[:300]!r} {err!r}")
            if what == "SVG":
                try:
                    ElementTree.fromstring(out.encode())
                except ElementTree.ParseError as error:
                    failures.append(f"the heat map is not XML: {error}")
        # The text answer, its first line (the stations as asked) as every other.
        status, out, err = run(["split", "甲", "乙\x1b[31m", "-l", "本線", "-d", work])
        if status != 0 or "\x1b" in out or not out.startswith("甲 → 乙\ufffd[31m\n"):
            failures.append(f"the text answer: status {status}, {out[:300]!r} {err!r}")


groups = {"output": output_group, "control_names": control_names_group, "batch_input": batch_input_group, "streaming": streaming_group,
          "files": files_group}
if GROUP == "streaming" and sanitized():
    print("skipped: the peak memory of a sanitizer build says nothing of the program's")
    sys.exit(SKIP)
groups[GROUP]()
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
