#!/usr/bin/env python3
"""Serves a browser build of the game as a phone should get it: each file's
precompressed copy (FILE.br, FILE.gz) when the browser takes that encoding,
the right types, and caching headers: every file is revalidated with its
ETag (the names stay the same from build to build), so an unchanged file
costs one short answer and a new build is seen at once.

  serve.py DIR [--port N] [--bind ADDRESS]

Port 0 takes a free port; the first line printed is "serving DIR at URL".
"""
import argparse
import email.utils
import hashlib
import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        if os.environ.get("TIMASK_SERVE_LOG"):
            super().log_message(fmt, *args)

    def send_plain(self, code, text):
        body = text.encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_HEAD(self):
        self.do_GET()

    def do_GET(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        root = os.path.realpath(self.root)
        file = os.path.realpath(os.path.join(root, path.lstrip("/")))
        if not file.startswith(root + os.sep) or not os.path.isfile(file) or file.endswith((".br", ".gz")):
            return self.send_plain(404, "not found: " + path)
        name = os.path.basename(file)
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        body_file, encoding = file, None
        for enc, ext in ENCODINGS:
            # A compressed copy older than its file is left over from an
            # earlier build: never sent.
            if enc in accepted and os.path.isfile(file + ext) and os.path.getmtime(file + ext) >= os.path.getmtime(file):
                body_file, encoding = file + ext, enc
                break
        st = os.stat(file)
        tag = '"%s"' % hashlib.sha1(("%d-%d" % (st.st_mtime_ns, st.st_size)).encode()).hexdigest()[:16]
        if encoding:
            tag = tag[:-1] + "-" + encoding + '"'
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return
        size = os.path.getsize(body_file)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(st.st_mtime, usegmt=True))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if self.command == "HEAD":
            return
        with open(body_file, "rb") as f:
            while True:
                chunk = f.read(1 << 16)
                if not chunk:
                    break
                self.wfile.write(chunk)


def main():
    parser = argparse.ArgumentParser(description="serve a browser build of the game")
    parser.add_argument("dir")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="0.0.0.0")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit("serve.py: no browser build in %s (bash scripts/web.sh builds it)" % args.dir)
    Handler.root = args.dir
    server = http.server.ThreadingHTTPServer((args.bind, args.port), Handler)
    host = "localhost" if args.bind in ("0.0.0.0", "") else args.bind
    print("serving %s at http://%s:%d/" % (args.dir, host, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
