#!/usr/bin/env python3
"""Writes the service worker for one build: DIR/sw.js from sw.js.in, with
the SHA-256 of each of the build's files and a version made from them, so
that a new build gets a new worker and a cache of its own.

  stamp.py TEMPLATE DIR FILE...
"""
import hashlib
import json
import os
import sys


def main(argv):
    if len(argv) < 3:
        sys.exit("usage: stamp.py TEMPLATE DIR FILE...")
    template, folder, names = argv[0], argv[1], argv[2:]
    sums = {}
    for name in names:
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            sys.exit("stamp.py: the build has no %s" % path)
        with open(path, "rb") as f:
            sums[name] = hashlib.sha256(f.read()).hexdigest()
    version = hashlib.sha256(json.dumps(sums, sort_keys=True).encode()).hexdigest()[:16]
    with open(template, encoding="utf-8") as f:
        text = f.read()
    for key in ("@VERSION@", "@FILES@"):
        if key not in text:
            sys.exit("stamp.py: %s has no %s" % (template, key))
    text = text.replace("@VERSION@", version).replace("@FILES@", json.dumps(sums, indent=2, sort_keys=True))
    out = os.path.join(folder, "sw.js")
    with open(out + ".part", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(out + ".part", out)
    print("sw.js: build " + version)


if __name__ == "__main__":
    main(sys.argv[1:])
