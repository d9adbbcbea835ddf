#!/usr/bin/env python3
"""A deliberately misbehaving HTTP server for the download tests (standard library only).

Usage: hostile_server.py PORT SECOND_PORT LOGFILE

Listens on 127.0.0.1:PORT and 127.0.0.1:SECOND_PORT. Every request is appended to LOGFILE
as "PORT METHOD PATH AUTH" (AUTH is the Authorization header or "-"), so a test can see how
many requests a download made and where credentials went. The first path piece picks the
behaviour; the last piece is the file name asked for:

  /status/CODE/NAME       CODE with a plain-text body ("Internal Server Error" ...)
  /page/KIND/NAME         200 with an error page: doctype, lang, newline, bom, typed
  /chunk/bad/NAME         chunked body whose second chunk size is no number
  /redirect/HOST/NAME     302 to http://HOST:SECOND_PORT/file/NAME (HOST: 127.0.0.1 or localhost)
  /same/[CODE/]NAME       CODE (302 when not given) to /file/NAME on the same port
  /file/NAME              200 with "PK\\x03\\x04" + NAME
  /trickle/NAME           200, 100000 bytes announced, one byte every 50 ms
  /cut/NAME               200, 100000 bytes announced, a few sent, then the connection closes
  /stall/NAME             200, 100000 bytes announced, a few sent, then silence
  /close/NAME             the request read, the connection closed without an answer
"""
import socket
import sys
import threading
import time

PAGES = {
    "doctype": ("application/octet-stream", b"<!doctype html><title>Not here</title>"),
    "lang": ("application/octet-stream", b'<html lang="en"><body>Not here</body></html>'),
    "newline": ("application/octet-stream", b"\r\n\n  <html><body>Not here</body></html>"),
    "bom": ("application/octet-stream", b"\xef\xbb\xbf<html><body>Not here</body></html>"),
    "typed": ("text/html; charset=utf-8", b"PK\x03\x04 but the server says it is a page"),
}
REASONS = {401: "Unauthorized", 403: "Forbidden", 404: "Not Found", 500: "Internal Server Error",
           503: "Service Unavailable"}

log_lock = threading.Lock()


def log(port, method, path, auth):
    with log_lock, open(LOG, "a", encoding="utf-8") as out:
        out.write(f"{port} {method} {path} {auth or '-'}\n")


def head(status, reason, headers):
    lines = [f"HTTP/1.1 {status} {reason}"] + [f"{k}: {v}" for k, v in headers]
    return ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1")


def answer(conn, port, path):
    pieces = [p for p in path.split("?")[0].split("/") if p]
    what = pieces[0] if pieces else ""
    name = pieces[-1] if pieces else ""
    close = [("Connection", "close")]
    if what == "status" and len(pieces) >= 2 and pieces[1].isdigit():
        code = int(pieces[1])
        reason = REASONS.get(code, "Error")
        body = reason.encode()
        conn.sendall(head(code, reason, [("Content-Type", "text/plain"),
                                         ("Content-Length", len(body))] + close) + body)
    elif what == "page" and len(pieces) >= 2 and pieces[1] in PAGES:
        kind, body = PAGES[pieces[1]]
        conn.sendall(head(200, "OK", [("Content-Type", kind), ("Content-Length", len(body))]
                          + close) + body)
    elif what == "chunk":
        conn.sendall(head(200, "OK", [("Transfer-Encoding", "chunked")] + close) +
                     b"8\r\nPK\x03\x04half\r\nzz-not-a-size\r\nrest of the archive\r\n0\r\n\r\n")
    elif what == "redirect" and len(pieces) >= 2:
        target = f"http://{pieces[1]}:{SECOND}/file/{name}"
        conn.sendall(head(302, "Found", [("Location", target), ("Content-Length", 0)] + close))
    elif what == "same":
        code = int(pieces[1]) if len(pieces) > 2 and pieces[1].isdigit() else 302
        conn.sendall(head(code, "Moved", [("Location", f"/file/{name}"), ("Content-Length", 0)]
                          + close))
    elif what == "file":
        body = b"PK\x03\x04" + name.encode()
        conn.sendall(head(200, "OK", [("Content-Length", len(body))] + close) + body)
    elif what in ("trickle", "cut", "stall"):
        conn.sendall(head(200, "OK", [("Content-Length", 100000)] + close) + b"PK\x03\x04")
        if what == "trickle":
            for _ in range(100000):
                conn.sendall(b"z")
                time.sleep(0.05)
        elif what == "stall":
            time.sleep(60)
        else:
            conn.sendall(b"part of it")
            time.sleep(0.2)
    elif what == "close":
        return
    else:
        conn.sendall(head(404, "Not Found", [("Content-Length", 0)] + close))


def serve(conn, port):
    try:
        data = b""
        while b"\r\n\r\n" not in data:
            more = conn.recv(65536)
            if not more:
                return
            data += more
        lines = data.split(b"\r\n\r\n")[0].decode("latin-1").split("\r\n")
        method, path = (lines[0].split(" ") + ["", ""])[:2]
        auth = ""
        for line in lines[1:]:
            key, _, value = line.partition(":")
            if key.strip().lower() == "authorization":
                auth = value.strip().replace(" ", "_")
        log(port, method, path, auth)
        answer(conn, port, path)
    except OSError:
        pass  # the client went away: that is what many of these cases provoke
    finally:
        conn.close()


def listen(port):
    sock = socket.socket()
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sock.bind(("127.0.0.1", port))
    sock.listen(16)
    return sock


def accept_loop(sock, port):
    while True:
        conn, _ = sock.accept()
        threading.Thread(target=serve, args=(conn, port), daemon=True).start()


if __name__ == "__main__":
    FIRST, SECOND, LOG = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    second = listen(SECOND)
    first = listen(FIRST)
    threading.Thread(target=accept_loop, args=(second, SECOND), daemon=True).start()
    accept_loop(first, FIRST)
