#!/usr/bin/env python3
"""Packs the files the game needs only after its first frame into one file:
OUT.data (the files one after another) and OUT.json (each file's path in
the game's file system and its place in OUT.data). The page (pwa.js) writes
them into the game's file system once the menu is on screen.

  later.py OUT SOURCE@PATH...
"""
import json
import os
import sys


def main(argv):
    if len(argv) < 2:
        sys.exit("usage: later.py OUT SOURCE@PATH...")
    out = argv[0]
    files, offset = [], 0
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out + ".data.part", "wb") as data:
        for pair in argv[1:]:
            source, sep, path = pair.rpartition("@")
            if not sep or not source or not path.startswith("/"):
                sys.exit("later.py: '%s' is not SOURCE@/PATH" % pair)
            with open(source, "rb") as f:
                body = f.read()
            data.write(body)
            files.append({"path": path, "start": offset, "end": offset + len(body)})
            offset += len(body)
    with open(out + ".json.part", "w", encoding="utf-8") as f:
        json.dump({"data": os.path.basename(out) + ".data", "files": files}, f, indent=0)
    os.replace(out + ".data.part", out + ".data")
    os.replace(out + ".json.part", out + ".json")


if __name__ == "__main__":
    main(sys.argv[1:])
