#!/usr/bin/env python3
"""Prints a save file of the game as plain text, using only standard tools.

Usage: decode_save.py FILE [KEY_HEX]

Line 1 (the version) is printed as it is. Line 4 is Base64 of DES-CBC cipher text (PKCS#7
padding, the key as IV) of UTF-16LE text and goes through `openssl enc -d -des-cbc`; every other
line is Base64 of one gzip member of UTF-16LE text. Each decoded line is printed on a line of
its own. KEY_HEX defaults to the game's built-in key. Exits with 1 on any damage.
"""

import base64
import binascii
import gzip
import subprocess
import sys

DEFAULT_KEY = "5175307262336c21"


def decode(line, number, key):
    data = base64.b64decode(line, validate=True)
    if number == 4:
        data = subprocess.run(
            ["openssl", "enc", "-d", "-des-cbc", "-provider", "legacy", "-provider", "default",
             "-K", key, "-iv", key],
            input=data, capture_output=True, check=True).stdout
    else:
        data = gzip.decompress(data)
    return data.decode("utf-16-le")


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    key = sys.argv[2] if len(sys.argv) == 3 else DEFAULT_KEY
    with open(sys.argv[1], "rb") as f:
        raw = f.read()
    try:
        lines = raw.decode("ascii").split("\n")
    except UnicodeDecodeError:
        print("not ASCII", file=sys.stderr)
        return 1
    if lines and lines[-1] == "":
        lines.pop()
    if not lines:
        print("empty file", file=sys.stderr)
        return 1
    print(lines[0])
    for number, line in enumerate(lines[1:], start=2):
        try:
            print(decode(line, number, key))
        except (binascii.Error, OSError, EOFError, UnicodeDecodeError, subprocess.CalledProcessError) as e:
            print(f"line {number}: {e}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
