"""A mizor server for a test: started on a free port of 127.0.0.1 on a data
directory, its address read from the first line of its standard output, and
stopped with SIGTERM, after which it must end by itself with status 0."""
import json
import os
import signal
import subprocess
import time
import urllib.error
import urllib.parse
import urllib.request


class MizorServer:
    def __init__(self, mizor, data_dir, *extra, tracer=()):
        """`tracer`: a command the server is run under (strace and its options)."""
        self.mizor = mizor
        self.data_dir = data_dir
        self.process = subprocess.Popen([*tracer, mizor, "serve", "--port", "0", "-d", data_dir, *extra],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.url = self.process.stdout.readline().strip()
        if not self.url.startswith("http://127.0.0.1:"):
            self.process.kill()
            raise RuntimeError(f"the server did not start: {self.url!r} {self.process.stderr.read()}")
        self.port = int(self.url.rstrip("/").rsplit(":", 1)[1])

    def get(self, path, method="GET", headers=None, timeout=30):
        """(status, headers, body bytes) of one request."""
        request = urllib.request.Request(self.url.rstrip("/") + path, method=method, headers=headers or {})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as reply:
                return reply.status, reply.headers, reply.read()
        except urllib.error.HTTPError as error:
            return error.code, error.headers, error.read()

    def stop(self, timeout=20):
        """Sends SIGTERM; returns the exit status and standard error."""
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None, "did not end after SIGTERM"
        return self.process.returncode, self.process.stderr.read()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def query(**params):
    """A query string; a list value repeats its parameter."""
    pairs = []
    for name, value in params.items():
        for v in value if isinstance(value, list) else [value]:
            pairs.append((name, v))
    return urllib.parse.urlencode(pairs)


def split_json(mizor, data_dir, start, end, lines, *options):
    """What `mizor split --json` answers, as parsed JSON and as its bytes."""
    arguments = [mizor, "split", start, end, "--json", "-d", data_dir, *options]
    for line in lines:
        arguments += ["-l", line]
    result = subprocess.run(arguments, capture_output=True)
    if result.returncode != 0:
        raise RuntimeError(f"mizor split failed: {result.stderr.decode()}")
    return json.loads(result.stdout), result.stdout


def split_error(mizor, data_dir, start, end, lines):
    """The message of a journey `mizor split` refuses, without "mizor: "."""
    arguments = [mizor, "split", start, end, "-d", data_dir]
    for line in lines:
        arguments += ["-l", line]
    result = subprocess.run(arguments, capture_output=True, text=True)
    return result.stderr.strip().removeprefix("mizor: ")


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return None


def chain_data(directory, lines, stations):
    """`lines` line files joined end to end, `stations` stations each 0.1 km apart."""
    os.makedirs(directory)
    for name in ("特定.MZR", "市内.MZR", "電特.MZR"):
        open(os.path.join(directory, name), "wb").close()
    for i in range(lines):
        rows = ["幹線"] + [f"{j * 0.1:.1f},駅{i * (stations - 1) + j}" for j in range(stations)]
        with open(os.path.join(directory, f"線{i:02d}.DAT"), "wb") as f:
            f.write(("\r\n".join(rows) + "\r\n").encode("cp932"))


def terminate(server):
    """Sends SIGTERM; the exit status (None when it did not end in 10 s) and the seconds it took."""
    started = time.monotonic()
    server.process.send_signal(signal.SIGTERM)
    try:
        status = server.process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        status = None
    return status, time.monotonic() - started


def read_response(connection, buffered=b"", head_request=False):
    """(status, {lower-case name: [values]}, body, bytes left over) of one answer."""
    data = buffered
    while b"\r\n\r\n" not in data:
        chunk = connection.recv(65536)
        if not chunk:
            raise ConnectionError(f"closed before an answer: {data[:80]!r}")
        data += chunk
    head, _, rest = data.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    fields = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        fields.setdefault(name.strip().lower(), []).append(value.strip())
    length = 0 if head_request else int(fields.get("content-length", ["0"])[0])
    while len(rest) < length:
        chunk = connection.recv(65536)
        if not chunk:
            raise ConnectionError("closed inside a body")
        rest += chunk
    return int(lines[0].split()[1]), fields, rest[:length], rest[length:]
