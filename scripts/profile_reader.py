"""Reads Pellix profile values with Python's standard library and openssl alone: the value names
and the decryption of a stored text. Shared by scripts/inspect-profile, scripts/kill-test and the
web build's localStorage reader.

A text is Base64 of AES-256-CBC (PKCS#7) output; key and IV are the first 32 and next 16 bytes of
PBKDF2-HMAC-SHA1(password = SHA-256 digest of the hex key, salt = the build's 8-byte profile salt,
1000 iterations).
"""
import base64
import hashlib
import json
import os
import subprocess

NAMES = ["IsPlayed", "Version", "AdInfo", "Coins", "Score", "Crystals", "Location", "Boosts",
         "Runes", "Sound", "Music", "Language", "TutorPhase", "LocHighscores", "Daily", "Replays", "Lessons",
         "LeftHanded", "ReducedMotion", "ClearShapes", "Vibration"]


def location_names():
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "assets", "Configs", "LocationConfig.json")
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError):
        return ["Forest", "Stones", "Castle", "Tutorial"]
    found = []

    def walk(node):
        if isinstance(node, dict):
            name = node.get("id")
            if isinstance(name, str):
                found.append(name)
            for v in node.values():
                walk(v)
        elif isinstance(node, list):
            for v in node:
                walk(v)
    walk(data)
    return found or ["Forest", "Stones", "Castle", "Tutorial"]


def decrypt(key_hex, text, salt):
    password = hashlib.sha256(key_hex.encode("utf-8")).digest()
    derived = hashlib.pbkdf2_hmac("sha1", password, salt, 1000, 48)
    cipher = base64.b64decode(text, validate=True)
    result = subprocess.run(
        ["openssl", "enc", "-d", "-aes-256-cbc", "-K", derived[:32].hex(), "-iv", derived[32:48].hex()],
        input=cipher, capture_output=True, check=True)
    return result.stdout.decode("utf-8")


