#!/usr/bin/env python3
"""A print server of the tests' own, standing in for a machine with a printer. On a local socket it answers as
the print server does (IPP over HTTP) with one queue, the default, that takes jobs, and records every request:
the tests' toolkit is pointed at it (CUPS_SERVER), so every test runs as on a machine whose default printer
takes jobs, and none may send it one. A job (Print-Job, Create-Job, Send-Document) is answered as accepted and
recorded; nothing is printed.

    fake_cups.py start SOCKET DIR   starts the server in the background (its record and id in DIR)
    fake_cups.py stop SOCKET DIR    stops it; fails when a job was sent to it
    fake_cups.py serve SOCKET LOG   serves in the foreground; each request a line of LOG
"""

import os
import signal
import socket
import socketserver
import struct
import subprocess
import sys
import time
from http.server import BaseHTTPRequestHandler

QUEUE = "workbench"
JOB_OPERATIONS = {0x0002: "Print-Job", 0x0005: "Create-Job", 0x0006: "Send-Document"}
NAMES = {0x000A: "Get-Jobs", 0x000B: "Get-Printer-Attributes", 0x4001: "CUPS-Get-Default",
         0x4002: "CUPS-Get-Printers", 0x4003: "CUPS-Get-Classes", **JOB_OPERATIONS}
LIFETIME = 4 * 3600  # a server left behind by a run that was cut off ends by itself


def attribute(tag, name, *values):
    out = b""
    for i, v in enumerate(values):
        if isinstance(v, bool):
            v = bytes([1 if v else 0])
        elif isinstance(v, int):
            v = struct.pack(">i", v)
        else:
            v = v.encode()
        n = name.encode() if i == 0 else b""
        out += bytes([tag]) + struct.pack(">H", len(n)) + n + struct.pack(">H", len(v)) + v
    return out


def attributes(data):
    """The named text attributes of a request (after its 8-byte header), as name -> first value."""
    found, at = {}, 8
    while at < len(data):
        tag = data[at]
        at += 1
        if tag == 0x03:
            break
        if tag < 0x10:
            continue
        n = struct.unpack(">H", data[at:at + 2])[0]
        name = data[at + 2:at + 2 + n].decode(errors="replace")
        at += 2 + n
        v = struct.unpack(">H", data[at:at + 2])[0]
        if name and tag >= 0x40:
            found.setdefault(name, data[at + 2:at + 2 + v].decode(errors="replace"))
        at += 2 + v
    return found


def printer_group():
    return (b"\x04"
            + attribute(0x42, "printer-name", QUEUE)
            + attribute(0x45, "printer-uri-supported", "ipp://localhost/printers/" + QUEUE)
            + attribute(0x45, "device-uri", "file:///dev/null")
            + attribute(0x41, "printer-info", "Workbench")
            + attribute(0x41, "printer-location", "")
            + attribute(0x41, "printer-make-and-model", "Local Raw Printer")
            + attribute(0x23, "printer-state", 3)
            + attribute(0x44, "printer-state-reasons", "none")
            + attribute(0x22, "printer-is-accepting-jobs", True)
            + attribute(0x22, "printer-is-shared", False)
            + attribute(0x23, "printer-type", 0x4)
            + attribute(0x49, "document-format-supported", "application/pdf", "application/octet-stream")
            + attribute(0x49, "document-format-default", "application/octet-stream")
            + attribute(0x44, "media-supported", "iso_a4_210x297mm", "iso_a3_297x420mm")
            + attribute(0x44, "media-default", "iso_a4_210x297mm")
            + attribute(0x21, "copies-default", 1))


def job_group():
    return (b"\x02"
            + attribute(0x21, "job-id", 1)
            + attribute(0x45, "job-uri", "ipp://localhost/jobs/1")
            + attribute(0x23, "job-state", 3))


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def body(self):
        if self.headers.get("Transfer-Encoding", "").lower() != "chunked":
            return self.rfile.read(int(self.headers.get("Content-Length", "0")))
        data = b""
        while True:
            size = int(self.rfile.readline().split(b";")[0].strip() or b"0", 16)
            if size == 0:
                while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                    pass
                return data
            data += self.rfile.read(size)
            self.rfile.readline()

    def reply(self, code, kind, data):
        self.send_response(code)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        self.server.record("GET " + self.path)
        self.reply(404, "text/plain", b"")

    def do_POST(self):
        data = self.body()
        if len(data) < 8:
            self.reply(400, "text/plain", b"")
            return
        version, operation, request = struct.unpack(">HHI", data[:8])
        what = NAMES.get(operation, "0x%04x" % operation)
        if operation in JOB_OPERATIONS:
            what += " job-name=%r" % attributes(data).get("job-name", "")
        self.server.record(what)
        out = struct.pack(">HHI", version, 0, request)
        out += b"\x01" + attribute(0x47, "attributes-charset", "utf-8")
        out += attribute(0x48, "attributes-natural-language", "en")
        if operation in (0x000B, 0x4001, 0x4002):
            out += printer_group()
        elif operation in JOB_OPERATIONS:
            out += job_group()
        self.reply(200, "application/ipp", out + b"\x03")


class Server(socketserver.ThreadingMixIn, socketserver.UnixStreamServer):
    daemon_threads = True

    def __init__(self, path, log):
        self.log = log
        super().__init__(path, Handler)

    def record(self, what):
        with open(self.log, "a", encoding="utf-8") as f:
            f.write(what + "\n")

    def get_request(self):
        conn, _ = super().get_request()
        return conn, ("localhost", 0)


def serve(path, log):
    if os.path.exists(path):
        os.unlink(path)
    signal.signal(signal.SIGALRM, lambda *_: os._exit(0))
    signal.alarm(LIFETIME)
    with Server(path, log) as s:
        s.serve_forever()


def ours(pid_file, path):
    """The id of the server started for this socket, if it still runs."""
    try:
        pid = int(open(pid_file).read())
        cmd = open("/proc/%d/cmdline" % pid, "rb").read().split(b"\0")
    except (OSError, ValueError):
        return None
    return pid if os.fsencode(__file__.split("/")[-1]) in b" ".join(cmd) and os.fsencode(path) in cmd else None


def stop_server(pid_file, path):
    pid = ours(pid_file, path)
    if pid:
        os.kill(pid, signal.SIGTERM)
        for _ in range(50):
            try:
                if open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()[0] == "Z":
                    break  # ended; its parent is gone, so the system collects it
            except (OSError, IndexError):
                break
            time.sleep(0.1)
    for f in (pid_file, path):
        if os.path.exists(f):
            os.unlink(f)


def start(path, folder):
    os.makedirs(folder, exist_ok=True)
    pid_file, log = os.path.join(folder, "server.pid"), os.path.join(folder, "requests.log")
    stop_server(pid_file, path)
    open(log, "w").close()
    with open(os.path.join(folder, "server.out"), "w") as out:
        p = subprocess.Popen([sys.executable, "-B", os.path.abspath(__file__), "serve", path, log],
                             stdin=subprocess.DEVNULL, stdout=out, stderr=out, start_new_session=True)
    with open(pid_file, "w") as f:
        f.write(str(p.pid))
    for _ in range(200):
        try:
            with socket.socket(socket.AF_UNIX) as s:
                s.connect(path)
            print("print server of the tests on %s (id %d)" % (path, p.pid))
            return 0
        except OSError:
            if p.poll() is not None:
                break
            time.sleep(0.05)
    print("the tests' print server did not start; see " + os.path.join(folder, "server.out"))
    return 1


def stop(path, folder):
    stop_server(os.path.join(folder, "server.pid"), path)
    try:
        lines = open(os.path.join(folder, "requests.log"), encoding="utf-8").read().splitlines()
    except OSError:
        lines = []
    jobs = [line for line in lines if line.split(" ")[0] in JOB_OPERATIONS.values()]
    print("%d requests to the tests' print server, %d of them jobs" % (len(lines), len(jobs)))
    for line in jobs:
        print("  job sent: " + line)
    return 1 if jobs else 0


def main():
    command, path, where = sys.argv[1:4]
    if command == "serve":
        serve(path, where)
        return 0
    return start(path, where) if command == "start" else stop(path, where)


if __name__ == "__main__":
    sys.exit(main())
