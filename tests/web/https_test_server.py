#!/usr/bin/env python3
"""HTTPS server for the web tests, on 127.0.0.1 with ports chosen by the system.

Makes a test CA and two server certificates with the openssl command line in the folder given as
the first argument: one signed by the test CA (the trusted server) and one by a second CA that no
client trusts (the unknown-CA server). Prints one JSON line with the ports and the CA file, then
takes commands, one JSON object per line on stdin, answering each with one line on stdout:
  {"cmd": "set", "path": "/p", "status": 200, "type": "text/html", "body": "<base64>",
   "headers": {"Name": "value"}}        answer for a path (query ignored); status 0 never answers
  {"cmd": "log"}                        {"connections": n, "requests": [{"path", "headers"}]}
  {"cmd": "clear"}                      forgets the log
Built-in paths: /redirect/N (N redirects, then "arrived"), /cookie/start (sets a cookie on a
redirect to /cookie/page, which answers 403 without it), /stall (never answers), /big/N (N bytes),
/gzip (gzip-encoded when the client accepts it), /headers/N (about N bytes of headers, in lines of 1000,
then the body "headers"). Exits with 77 when openssl is missing and when
stdin closes.
"""
import base64
import gzip
import json
import os
import shutil
import ssl
import subprocess
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

lock = threading.Lock()
routes = {}
log = {"connections": 0, "requests": []}
stopping = threading.Event()

CA_CONFIG = """[req]
distinguished_name = dn
prompt = no
[dn]
CN = {name}
[v3_ca]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
"""
SERVER_EXT = """subjectAltName = IP:127.0.0.1,DNS:localhost
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
"""


def run(*args, cwd):
    subprocess.run(["openssl", *args], cwd=cwd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_ca(folder, stem, name):
    with open(os.path.join(folder, stem + ".cnf"), "w") as f:
        f.write(CA_CONFIG.format(name=name))
    run("req", "-x509", "-config", stem + ".cnf", "-extensions", "v3_ca", "-newkey", "ec", "-pkeyopt",
        "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", stem + ".key", "-out", stem + ".pem", "-days", "3",
        cwd=folder)


def make_server(folder, stem, ca):
    with open(os.path.join(folder, "server.ext"), "w") as f:
        f.write(SERVER_EXT)
    run("req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
        stem + ".key", "-out", stem + ".csr", "-subj", "/CN=127.0.0.1", cwd=folder)
    run("x509", "-req", "-in", stem + ".csr", "-CA", ca + ".pem", "-CAkey", ca + ".key", "-CAcreateserial",
        "-out", stem + ".pem", "-days", "3", "-extfile", "server.ext", cwd=folder)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def setup(self):
        self.request.settimeout(60)
        self.request.do_handshake()
        super().setup()

    def log_message(self, *args):
        pass

    def send(self, status, body, content_type="text/plain", headers=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        with lock:
            log["requests"].append({"path": self.path, "headers": dict(self.headers.items())})
            route = routes.get(path)
        if route is not None and route["status"] == 0:
            stopping.wait(120)
        elif route is not None:
            self.send(route["status"], route["body"], route["type"], route["headers"])
        elif path.startswith("/redirect/"):
            left = int(path[len("/redirect/"):])
            if left > 0:
                self.send(302, b"moved", headers={"Location": "/redirect/%d" % (left - 1)})
            else:
                self.send(200, b"arrived")
        elif path == "/cookie/start":
            self.send(302, b"moved", headers={"Set-Cookie": "pass=granted; Path=/", "Location": "/cookie/page"})
        elif path == "/cookie/page":
            if "pass=granted" in self.headers.get("Cookie", ""):
                self.send(200, b"cookie page")
            else:
                self.send(403, b"no cookie")
        elif path == "/stall":
            stopping.wait(120)
        elif path.startswith("/big/"):
            size = int(path[len("/big/"):])
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(size))
            self.end_headers()
            chunk = b"a" * 65536
            while size > 0:
                self.wfile.write(chunk[: min(size, len(chunk))])
                size -= len(chunk)
        elif path.startswith("/headers/"):
            size = int(path[len("/headers/"):])
            self.wfile.write(b"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 7\r\n")
            filler = b"a" * 982
            line = 0
            while size > 0:
                self.wfile.write(b"X-Filler-%05d: " % (line % 100000) + filler + b"\r\n")
                size -= 1000
                line += 1
            self.wfile.write(b"\r\nheaders")
            self.wfile.flush()
        elif path == "/gzip":
            if "gzip" in self.headers.get("Accept-Encoding", ""):
                self.send(200, gzip.compress(b"1.0.1.7"), headers={"Content-Encoding": "gzip"})
            else:
                self.send(200, b"not compressed")
        else:
            self.send(404, b"no such page")


class TlsServer(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, context):
        super().__init__(("127.0.0.1", 0), Handler)
        self.context = context

    def get_request(self):
        sock, address = self.socket.accept()
        with lock:
            log["connections"] += 1
        return self.context.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), address

    def handle_error(self, request, client_address):
        pass


def serve(folder, stem):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(folder, stem + ".pem"), os.path.join(folder, stem + ".key"))
    server = TlsServer(context)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def main():
    folder = sys.argv[1]
    if shutil.which("openssl") is None:
        print(json.dumps({"error": "openssl is missing"}), flush=True)
        sys.exit(77)
    make_ca(folder, "ca", "Quillora Test CA")
    make_ca(folder, "rogue-ca", "Unknown Test CA")
    make_server(folder, "server", "ca")
    make_server(folder, "rogue-server", "rogue-ca")
    port = serve(folder, "server")
    rogue_port = serve(folder, "rogue-server")
    print(json.dumps({"port": port, "rogue_port": rogue_port, "ca": os.path.join(folder, "ca.pem")}), flush=True)
    for line in sys.stdin:
        command = json.loads(line)
        with lock:
            if command["cmd"] == "set":
                routes[command["path"]] = {
                    "status": command.get("status", 200),
                    "type": command.get("type", "text/html"),
                    "body": base64.b64decode(command.get("body", "")),
                    "headers": command.get("headers", {}),
                }
                answer = "ok"
            elif command["cmd"] == "log":
                answer = json.dumps(log)
            elif command["cmd"] == "clear":
                log["connections"] = 0
                log["requests"] = []
                answer = "ok"
            else:
                answer = "unknown command"
        print(answer, flush=True)
    stopping.set()


if __name__ == "__main__":
    main()
