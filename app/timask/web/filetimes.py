#!/usr/bin/env python3
"""Writes the page's start-up script that gives each level file in the
game's file system a time made from the file's content.

The browser makes the packed files anew on every start, each with the time
of that start; the game keeps a level file's index beside the player's data
and trusts it only while the file's size and times are those it indexed, so
with a new time each start it indexed the whole pack again every time. A
time from the content stays the same from start to start and changes with
the file.

  filetimes.py OUT.js SOURCE@PATH...
"""
import hashlib
import json
import os
import sys


def main(argv):
    if len(argv) < 2:
        sys.exit("usage: filetimes.py OUT.js SOURCE@PATH...")
    out, times = argv[0], {}
    for pair in argv[1:]:
        source, sep, path = pair.rpartition("@")
        if not sep or not source or not path.startswith("/"):
            sys.exit("filetimes.py: '%s' is not SOURCE@/PATH" % pair)
        with open(source, "rb") as f:
            digest = hashlib.sha256(f.read()).digest()
        # Whole seconds between 2001 and 2033: the browser's file system
        # keeps milliseconds, the game reads seconds in 32 bits.
        seconds = 1_000_000_000 + int.from_bytes(digest[:8], "big") % 1_000_000_000
        times[path] = seconds * 1000
    text = """// Made by filetimes.py: each level file's time from its content.
(function () {
  var times = %s;
  var before = Module["onRuntimeInitialized"];
  Module["onRuntimeInitialized"] = function () {
    for (var path in times) {
      try {
        FS.utime(path, times[path], times[path]);
      } catch (e) {
        console.warn("timask: cannot set the time of " + path + ": " + e);
      }
    }
    if (before) before.apply(this, arguments);
  };
})();
""" % json.dumps(times, indent=2, sort_keys=True)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out + ".part", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main(sys.argv[1:])
