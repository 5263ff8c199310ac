#!/usr/bin/env python3
"""Serves web/dist (or the folder given) on 127.0.0.1 for the browser: the right types for wasm,
data and the manifest; the brotli copy scripts/build-web made beside a file (NAME.br) when the
browser accepts brotli, else gzip (NAME.gz, or packed here); and revalidation on every use (an
ETag answers an unchanged file with 304, so the service worker's copy costs no second download).
The packed copies themselves are never served as files of their own. Standard library only.

Usage: serve.py [--port N] [--dir DIST] [--log-bytes]   (port 0 picks a free one; the chosen
address is the first line printed; --log-bytes prints "served PATH STATUS BYTES ENCODING" per request)"""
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


def packed_copy(full, suffix):
    """The copy of full that the build packed beside it, when it is as new as full."""
    packed = full + suffix
    # Whole seconds: some packers keep the original's time truncated to them.
    if os.path.isfile(packed) and int(os.stat(packed).st_mtime) >= int(os.stat(full).st_mtime):
        with open(packed, "rb") as f:
            return f.read()
    return None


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
            if (not full.startswith(os.path.realpath(root) + os.sep) or not os.path.isfile(full)
                    or full.endswith((".br", ".gz"))):
                self.send_error(404)
                return
            stamp = os.stat(full).st_mtime_ns
            if cache.get(full, (None,))[0] != stamp:
                with open(full, "rb") as f:
                    data = f.read()
                cache[full] = (stamp, data, packed_copy(full, ".gz") or gzip.compress(data, 6, mtime=0),
                               packed_copy(full, ".br"), '"%s"' % hashlib.sha256(data).hexdigest()[:20])
            _, data, gzipped, brotli, etag = cache[full]
            if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
                self.send_response(304)
                self.send_header("ETag", etag)
                self.send_header("Cache-Control", "no-cache")
                self.end_headers()
                self.report(path, 304, 0)
                return
            accepted = [t.split(";")[0].strip() for t in self.headers.get("Accept-Encoding", "").split(",")]
            encoding = "br" if brotli is not None and "br" in accepted else "gzip" if "gzip" in accepted else None
            payload = brotli if encoding == "br" else gzipped if encoding == "gzip" else data
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(full)[1], "application/octet-stream"))
            self.send_header("Content-Length", str(len(payload)))
            self.send_header("Cache-Control", "no-cache")
            self.send_header("ETag", etag)
            self.send_header("Vary", "Accept-Encoding")
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.end_headers()
            if body:
                self.wfile.write(payload)
            self.report(path, 200, len(payload) if body else 0, encoding)

        def report(self, path, status, size, encoding=None):
            if log_bytes:
                print("served %s %d %d %s" % (path, status, size, encoding or "identity"), flush=True)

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
