#!/usr/bin/env python3
"""Reads the profile that the web build keeps in localStorage, with the same reader as the
native profile (scripts/inspect-profile: same hashed keys, same Base64 AES-256-CBC texts).

Usage: read-local-storage.py DUMP.json [--salt HEX] [--json]

DUMP.json is an object of every localStorage key and text of the page's origin. The live entry of
a key is the one of the highest generation not above "pellix/generation" (see
src/platform/store/LocalStoragePrefStore.h). Each live value is decrypted and then encrypted
again with openssl: the result must be the stored text byte for byte, as the native store would
write it. Prints one "Name  plain text" line per value (or a JSON object with --json); exits 1
when an entry does not decode or does not re-encrypt to the same text."""
import base64
import hashlib
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ENTRY = re.compile(r"^pellix/(\d+)/([vd])/(.+)$")


sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import profile_reader  # noqa: E402


SEAL = re.compile(r"^pellix/(\d+)/c$")


def read_generation(dump):
    """The generation the store reads: its switch, or, when the switch is missing, damaged or
    below the entries, the newest whole generation (the newest when sealed or when no commit is
    sealed, else the one below it), as LocalStoragePrefStore does."""
    entries = [int(m.group(1)) for m in map(ENTRY.match, dump) if m]
    seals = [int(m.group(1)) for m in map(SEAL.match, dump) if m]
    highest = max(entries + seals, default=0)
    text = dump.get("pellix/generation")
    switch = int(text) if text is not None and text.isdigit() else None
    if switch is not None and switch >= highest:
        return switch
    if not entries and not seals:
        return switch or 0
    interrupted = highest not in seals and (bool(seals) or switch == highest - 1)
    return highest - 1 if interrupted else highest


def live_entries(dump):
    generation = read_generation(dump)
    newest = {}
    for key, text in dump.items():
        m = ENTRY.match(key)
        if not m:
            continue
        g, kind, name = int(m.group(1)), m.group(2), m.group(3)
        if g > generation:
            continue
        if name not in newest or g > newest[name][0] or (g == newest[name][0] and kind == "d"):
            newest[name] = (g, kind, text)
    return generation, {k: v[2] for k, v in newest.items() if v[1] == "v"}


def encrypt(key_hex, plain, salt):
    password = hashlib.sha256(key_hex.encode("utf-8")).digest()
    derived = hashlib.pbkdf2_hmac("sha1", password, salt, 1000, 48)
    out = subprocess.run(["openssl", "enc", "-e", "-aes-256-cbc", "-K", derived[:32].hex(), "-iv", derived[32:48].hex()],
                         input=plain.encode("utf-8"), capture_output=True, check=True).stdout
    return base64.b64encode(out).decode("ascii")


def main(argv):
    args = [a for a in argv[1:]]
    salt_hex = "50656c6c69785376"
    if "--salt" in args:
        i = args.index("--salt")
        salt_hex = args[i + 1]
        del args[i:i + 2]
    as_json = "--json" in args
    args = [a for a in args if a != "--json"]
    if len(args) != 1:
        sys.exit(__doc__)
    with open(args[0], encoding="utf-8") as f:
        dump = json.load(f)
    inspect = profile_reader
    salt = bytes.fromhex(salt_hex)
    generation, rows = live_entries(dump)
    names = {hashlib.sha256(n.encode("utf-8")).hexdigest(): n for n in inspect.NAMES + inspect.location_names()}
    result, failures = {}, []
    for key in sorted(rows, key=lambda k: names.get(k, "~" + k)):
        name = names.get(key, "(unknown) " + key)
        try:
            plain = inspect.decrypt(key, rows[key], salt) if rows[key] else ""
        except (subprocess.CalledProcessError, ValueError) as e:
            failures.append("%s: cannot decrypt (%s)" % (name, e))
            continue
        if rows[key] and encrypt(key, plain, salt) != rows[key]:
            failures.append("%s: re-encrypts to a different text than the stored one" % name)
        result[name] = plain
    if as_json:
        print(json.dumps({"generation": generation, "values": result, "failures": failures}))
    else:
        print("generation %d" % generation)
        for name, plain in result.items():
            print("%-14s %s" % (name, plain))
        for f in failures:
            print("FAILED " + f)
    return 1 if failures or not result else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
