#!/usr/bin/env python3
"""A request's work given up when nobody will read its answer, on a server of
one work thread on 127.0.0.1 over a chain of 1,000 stations, where the survey
from its first station with up to 400 tickets takes seconds: while its client
waits, another request waits too; once that client closes its connection, the
other is answered within 1 s (the thread is freed), and so is a new one. A
request sent on a connection while an earlier one is computed is kept and
answered after it.
SIGTERM during such a survey ends the server within 2 s with status 0, the
survey's client closed without an answer. Every socket has a time-out and
the server is killed if it outlives the test: the test ends by itself.

Usage: cancel_test.py MIZOR"""
import os
import socket
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mizor_server import MizorServer, chain_data, query, read_response, terminate  # noqa: E402

MIZOR = sys.argv[1]
LONG = "/api/survey-from.json?" + query(**{"from": "駅0", "k": "400"})
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def send(server, path, timeout=10):
    connection = socket.create_connection(("127.0.0.1", server.port), timeout=timeout)
    connection.sendall(f"GET {path} HTTP/1.1\r\nHost: x\r\n\r\n".encode())
    return connection


def status_within(connection, seconds):
    """The status of the answer read within `seconds`, or None."""
    connection.settimeout(seconds)
    try:
        head = connection.recv(64)
    except socket.timeout:
        return None
    return int(head.split()[1]) if head.startswith(b"HTTP/1.1 ") else None


def check_sent_while_computing(server):
    with send(server, "/api/survey-from.json?" + query(**{"from": "駅0", "k": "100"}), timeout=60) as connection:
        time.sleep(0.1)
        connection.sendall(b"GET /api/lines HTTP/1.1\r\nHost: x\r\n\r\n")
        status, _, body, left = read_response(connection)
        check(status == 200 and body.startswith(b'{"from":"\xe9\xa7\x850"'), f"the survey first: {status}")
        status, _, body, _ = read_response(connection, left)
        check(status == 200 and body.startswith(b'["'), f"then the request sent meanwhile: {status}")


def check_client_gone(server):
    survey = send(server, LONG)
    time.sleep(0.3)
    with send(server, "/api/lines") as waiting:
        check(status_within(waiting, 0.7) is None, "the other request waits while the survey is computed")
        survey.close()
        started = time.monotonic()
        status = status_within(waiting, 5)
        took = time.monotonic() - started
        check(status == 200 and took < 1, f"answered {took:.2f} s after the survey's client left: {status}")
    with send(server, "/api/lines") as fresh:
        check(status_within(fresh, 1) == 200, "a new request is answered at once")


def check_sigterm(server):
    with send(server, LONG) as survey:
        time.sleep(0.3)
        status, took = terminate(server)
        check(status == 0 and took < 2, f"SIGTERM during a survey: status {status} after {took:.2f} s")
        survey.settimeout(2)
        try:
            answer = survey.recv(64)
        except OSError:
            answer = b""
        check(answer == b"", f"the survey's client is closed without an answer: {answer!r}")


def main():
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "chain")
        chain_data(data, 20, 51)
        for check_function in (check_sent_while_computing, check_client_gone, check_sigterm):
            with MizorServer(MIZOR, data, "--threads", "1") as server:
                try:
                    check_function(server)
                except (OSError, ConnectionError) as error:
                    check(False, f"{check_function.__name__}: {error!r}")
    if failures:
        print(f"{len(failures)} failures")
        sys.exit(1)
    print("cancel test passed")


main()
