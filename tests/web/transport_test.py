#!/usr/bin/env python3
"""The HTTP transport of `mizor serve` under the load of one hostile client,
on servers started on free ports of 127.0.0.1: slow, idle and kept-alive
connections do not delay another client; SIGTERM ends the server within 2 s
with slow clients connected, and at once when idle; pipelined requests are
all answered, in order; a Range header is ignored; the details of a request's
header (two Content-Lengths, "00", the 413's Connection field, an encoded
slash); the connections from one address are bounded; a full work queue
answers 503 with Retry-After. Every socket has a time-out: the test ends by
itself.

Usage: transport_test.py MIZOR SOURCE_ROOT"""
import json
import os
import signal
import socket
import sys
import threading
import time
from contextlib import ExitStack

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mizor_server import MizorServer, query, read_response, terminate  # noqa: E402

MIZOR, ROOT = sys.argv[1], sys.argv[2]
DATA = os.path.join(ROOT, "data")
SPLIT = "/api/split?" + query(**{"from": "東京", "to": "御殿場", "line": ["東海道", "御殿場"]})
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def connect(server, timeout=10, source=None):
    return socket.create_connection(("127.0.0.1", server.port), timeout=timeout,
                                    source_address=(source, 0) if source else None)


def ask(server, raw_request, timeout=10):
    with connect(server, timeout) as connection:
        connection.sendall(raw_request)
        status, fields, body, _ = read_response(connection)
        return status, fields, body


def get(path, extra=""):
    return f"GET {path} HTTP/1.1\r\nHost: x\r\n{extra}\r\n".encode()


def timed_probe(server):
    """Seconds a new client waits for /api/lines (None: no answer within 10 s)."""
    started = time.monotonic()
    try:
        status, _, _ = ask(server, get("/api/lines"), timeout=10)
    except OSError:
        return None
    return time.monotonic() - started if status == 200 else None


class SlowClients:
    """Connections each sending one byte of a request's header every 3 s, on a thread of their own."""

    def __init__(self, server, count):
        self.sockets = [connect(server, timeout=5) for _ in range(count)]
        self.request = get("/api/lines")
        self.done = threading.Event()
        self.thread = threading.Thread(target=self.trickle, daemon=True)
        self.thread.start()

    def trickle(self):
        sent = 0
        while not self.done.is_set() and sent < len(self.request):
            for s in self.sockets:
                try:
                    s.send(self.request[sent:sent + 1])
                except OSError:
                    pass
            sent += 1
            self.done.wait(3)

    def close(self):
        self.done.set()
        self.thread.join(timeout=5)
        for s in self.sockets:
            s.close()


def check_slow_idle_and_kept_alive():
    with MizorServer(MIZOR, DATA) as server, ExitStack() as stack:
        slow = SlowClients(server, 64)
        stack.callback(slow.close)
        idle = [stack.enter_context(connect(server)) for _ in range(300)]
        time.sleep(0.5)
        waited = timed_probe(server)
        check(waited is not None and waited < 1, f"64 slow and {len(idle)} idle connections: the probe waited {waited}")
        kept = [stack.enter_context(connect(server)) for _ in range(64)]
        for connection in kept:
            connection.sendall(get("/api/eras"))
        for connection in kept:
            check(read_response(connection)[0] == 200, "a kept-alive client is answered")
        waited = timed_probe(server)
        check(waited is not None and waited < 1, f"64 kept-alive clients as well: the probe waited {waited}")
        status, took = terminate(server)
        check(status == 0 and took < 2, f"SIGTERM with slow clients: status {status} after {took:.2f} s")


def check_idle_stop():
    with MizorServer(MIZOR, DATA) as server, connect(server) as kept:
        kept.sendall(get("/api/lines"))
        read_response(kept)
        started = time.monotonic()
        server.process.send_signal(signal.SIGTERM)
        status = server.process.wait(timeout=10)
        took = time.monotonic() - started
        check(status == 0 and took < 0.5, f"SIGTERM when idle: status {status} after {took:.2f} s")


def check_pipelining(server):
    paths = ["/api/lines", SPLIT, "/api/eras", "/api/stations?" + query(line="御殿場"), "/favicon.svg",
             "/nothing", "/api/survey.svg?" + query(line="御殿場")]
    expected = {path: ask(server, get(path)) for path in paths}
    for count in (2, 3, 10):
        asked = [paths[i % len(paths)] for i in range(count)]
        methods = ["HEAD" if i == 1 else "GET" for i in range(count)]
        data = b"".join(f"{m} {p} HTTP/1.1\r\nHost: x\r\n\r\n".encode() for m, p in zip(methods, asked))
        with connect(server) as connection:
            connection.sendall(data)
            left = b""
            for i, (method, path) in enumerate(zip(methods, asked)):
                try:
                    status, fields, body, left = read_response(connection, left, head_request=method == "HEAD")
                except (OSError, ConnectionError) as error:
                    check(False, f"{count} pipelined: answer {i + 1} missing ({error})")
                    break
                want_status, want_fields, want_body = expected[path]
                want_body = b"" if method == "HEAD" else want_body
                check(status == want_status and body == want_body and
                      fields.get("content-type") == want_fields.get("content-type"),
                      f"{count} pipelined: answer {i + 1} ({method} {path[:30]}) is {status}, not its own")


def check_range_ignored(server):
    many = "bytes=" + ",".join(["0-"] * 2000)
    for path in ("/app.js", "/", "/api/lines", SPLIT):
        whole = ask(server, get(path))[2]
        for value in ("bytes=0-9", many, "bytes=5-"):
            status, fields, body = ask(server, get(path, f"Range: {value}\r\n"))
            check(status == 200 and "content-range" not in fields and body == whole,
                  f"{path} with Range {value[:20]}: {status}, {len(body)} bytes of {len(whole)}")


def check_header_details(server):
    lines = ask(server, get("/api/lines"))[2]
    status, _, _ = ask(server, get("/api/lines", "Content-Length: 0\r\nContent-Length: 5\r\n"))
    check(status == 400, f"two different Content-Lengths: {status}")
    status, _, body = ask(server, get("/api/lines", "Content-Length: 00\r\n"))
    check(status == 200 and body == lines, f"Content-Length: 00: {status}")
    status, fields, _ = ask(server, get("/api/lines", "Content-Length: 5\r\n") + b"hello")
    check(status == 413 and fields.get("connection") == ["close"], f"413: {status}, Connection {fields.get('connection')}")
    for path in (SPLIT.replace("/api/split", "/api%2fsplit"), SPLIT.replace("/api/split", "/api%2Fsplit")):
        status, _, body = ask(server, get(path))
        check(status == 404 and "error" in json.loads(body), f"{path[:14]}: {status}")


def check_connections_from_one_address(server):
    """The connections from 127.0.0.2 (to 127.0.0.1) are bounded; those of another address still answered."""
    limit = 512
    with ExitStack() as stack:
        many = [stack.enter_context(connect(server, source="127.0.0.2")) for _ in range(limit)]
        many[-1].sendall(get("/api/lines"))
        check(read_response(many[-1])[0] == 200, "the last connection within the bound is answered")
        with connect(server, timeout=5, source="127.0.0.2") as beyond:
            try:
                beyond.sendall(get("/api/lines"))
                closed = beyond.recv(4096) == b""
            except ConnectionResetError:
                closed = True
            except socket.timeout:
                closed = False
        check(closed, f"connection {limit + 1} from one address is closed")
        waited = timed_probe(server)
        check(waited is not None and waited < 1, f"another address is answered: {waited}")


def check_busy(server):
    """More API work than the pool takes: 503 with Retry-After, every answer still in order (HEAD:
    the surveys are computed, their bodies not sent)."""
    survey = f"HEAD /api/survey.svg?{query(line=['東海道', '山陽'])} HTTP/1.1\r\nHost: x\r\n\r\n".encode()
    answers = []
    with ExitStack() as stack:
        connections = [stack.enter_context(connect(server, timeout=60)) for _ in range(160)]
        for connection in connections:
            connection.sendall(survey * 8)
        for connection in connections:
            left = b""
            for _ in range(8):
                status, fields, body, left = read_response(connection, left, head_request=True)
                answers.append((status, fields))
    statuses = {status for status, _ in answers}
    check(statuses == {200, 503}, f"160 × 8 pipelined surveys: statuses {statuses}")
    check(all(f.get("retry-after") == ["1"] for s, f in answers if s == 503), "a 503 says when to retry")


def guarded(check_function, *arguments):
    """Runs one check; a client that gets no answer in time fails it, not the others."""
    try:
        check_function(*arguments)
    except (OSError, ConnectionError, ValueError) as error:
        check(False, f"{check_function.__name__}: {error!r}")


def main():
    guarded(check_slow_idle_and_kept_alive)
    guarded(check_idle_stop)
    with MizorServer(MIZOR, DATA) as server:
        for check_function in (check_pipelining, check_range_ignored, check_header_details,
                               check_connections_from_one_address, check_busy):
            guarded(check_function, server)
        status, error = server.stop(timeout=10)
        check(status == 0 and error == "", f"exit status {status} after SIGTERM, standard error {error!r}")
    if failures:
        print(f"{len(failures)} failures")
        sys.exit(1)
    print("transport test passed")


main()
