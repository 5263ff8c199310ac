#!/usr/bin/env python3
"""Serves web/dist (or the folder given) on 127.0.0.1 for the browser: the right types for wasm,
data and the manifest, gzip when the browser accepts it, and revalidation on every use (an ETag
answers an unchanged file with 304, so the service worker's copy costs no second download).
Standard library only.

Usage: serve.py [--port N] [--dir DIST] [--log-bytes]   (port 0 picks a free one; the chosen
address is the first line printed; --log-bytes prints "served PATH STATUS BYTES" per request)"""
import argparse
import gzip
import hashlib
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm", ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json", ".png": "image/png", ".json": "application/json",
}


def make_handler(root, log_bytes):
    cache = {}

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):
            if os.environ.get("PELLIX_SERVE_LOG"):
                sys.stderr.write("[serve-web] " + (fmt % args) + "\n")

        def do_GET(self):
            self.respond(True)

        def do_HEAD(self):
            self.respond(False)

        def respond(self, body):
            path = self.path.split("?", 1)[0].split("#", 1)[0]
            if path.endswith("/"):
                path += "index.html"
            full = os.path.realpath(os.path.join(root, path.lstrip("/")))
            if not full.startswith(os.path.realpath(root) + os.sep) or not os.path.isfile(full):
                self.send_error(404)
                return
            stamp = os.stat(full).st_mtime_ns
            if cache.get(full, (None,))[0] != stamp:
                with open(full, "rb") as f:
                    data = f.read()
                cache[full] = (stamp, data, gzip.compress(data, 6, mtime=0), '"%s"' % hashlib.sha256(data).hexdigest()[:20])
            _, data, packed, etag = cache[full]
            if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
                self.send_response(304)
                self.send_header("ETag", etag)
                self.send_header("Cache-Control", "no-cache")
                self.end_headers()
                self.report(path, 304, 0)
                return
            zipped = "gzip" in self.headers.get("Accept-Encoding", "")
            payload = packed if zipped else data
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(full)[1], "application/octet-stream"))
            self.send_header("Content-Length", str(len(payload)))
            self.send_header("Cache-Control", "no-cache")
            self.send_header("ETag", etag)
            if zipped:
                self.send_header("Content-Encoding", "gzip")
            self.end_headers()
            if body:
                self.wfile.write(payload)
            self.report(path, 200, len(payload) if body else 0)

        def report(self, path, status, size):
            if log_bytes:
                print("served %s %d %d" % (path, status, size), flush=True)

    return Handler


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--dir", default=os.path.join(here, "..", "dist"))
    parser.add_argument("--log-bytes", action="store_true")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit("[serve-web] %s has no build: run scripts/build-web" % args.dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), make_handler(args.dir, args.log_bytes))
    print("http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
