#!/usr/bin/env python3
"""A local HTTPS server for the update tests: files from a folder, and a few
paths that misbehave on purpose. Prints its port once listening; writes each
request's path to requests.log beside the folder. A folder PATH.turns holds
the answers to PATH one request after another (files 1, 2, ...; the last
one stays)."""
import http.server
import os
import ssl
import sys
import threading
import time

root, cert, key = sys.argv[1], sys.argv[2], sys.argv[3]
log_path = os.path.join(os.path.dirname(os.path.abspath(root)), "requests.log")
turns_served = {}
turns_lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        with open(log_path, "a") as log:
            log.write(self.path + "\n")
        port = self.server.server_address[1]
        path = self.path.split("?", 1)[0]
        if path.startswith("/slow/"):
            time.sleep(20)
            return self.answer(200, b"16.224")
        if path.startswith("/close-early/"):
            self.send_response(200)
            self.send_header("Content-Length", "100000")
            self.end_headers()
            self.wfile.write(b"PK\x03\x04" + b"\0" * 60)
            self.wfile.flush()
            self.close_connection = True
            return
        if path.startswith("/to-http/"):
            rest = self.path[len("/to-http"):]
            return self.answer(302, headers=[("Location", "http://localhost:%d%s" % (port, rest))])
        if path.startswith("/loop/"):
            return self.answer(302, headers=[("Location", self.path)])
        if path.startswith("/redirect/"):
            rest = self.path[len("/redirect"):]
            return self.answer(302, headers=[("Location", "https://localhost:%d%s" % (port, rest))])
        full = os.path.realpath(os.path.join(root, path.lstrip("/")))
        turns = full + ".turns"
        if full.startswith(os.path.realpath(root) + os.sep) and os.path.isdir(turns):
            names = sorted(os.listdir(turns), key=int)
            with turns_lock:
                served = turns_served.get(turns, 0)
                turns_served[turns] = served + 1
            full = os.path.join(turns, names[min(served, len(names) - 1)])
        if not full.startswith(os.path.realpath(root) + os.sep) or not os.path.isfile(full):
            return self.answer(404, b"<html>not found</html>")
        with open(full, "rb") as f:
            body = f.read()
        self.answer(200, body)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
