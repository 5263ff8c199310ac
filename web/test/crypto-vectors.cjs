// Runs the cases of a JSON file through the committed crypto bundle (web/crypto/pellix-crypto.js)
// and prints the results as JSON: tests/platform/crypto/CryptoBundleTest.cpp compares them with
// the native build's OpenSSL results. Usage: node crypto-vectors.cjs BUNDLE CASES.json
// Every byte string crosses as lowercase hex; a refused input (null) stays null.
'use strict';
const fs = require('fs');
require(process.argv[2]);
const C = globalThis.PellixCrypto;
const cases = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));
const bytes = (hex) => Uint8Array.from(Buffer.from(hex, 'hex'));
const hex = (b) => (b === null || b === undefined ? null : Buffer.from(b).toString('hex'));
const text = (t) => new TextEncoder().encode(t);

function run(c) {
  switch (c.op) {
    case 'sha256': return hex(C.sha256(bytes(c.data)));
    case 'md5': return hex(C.md5(bytes(c.data)));
    case 'pbkdf2': return hex(C.pbkdf2HmacSha1(bytes(c.password), bytes(c.salt), c.iterations, c.length));
    case 'encrypt': return hex(C.aesCbcEncrypt(bytes(c.key), bytes(c.iv), bytes(c.data)));
    case 'decrypt': return hex(C.aesCbcDecrypt(bytes(c.key), bytes(c.iv), bytes(c.data)));
    case 'base64encode': return C.base64Encode(bytes(c.data));
    case 'base64decode': return hex(C.base64Decode(c.text));
    // A saved value as the store writes it: password = SHA-256 of the hex key's text, key and IV
    // from PBKDF2-HMAC-SHA1 over it with the profile salt (1000 rounds, 48 bytes), Base64 of AES.
    case 'entry': {
      const derived = C.pbkdf2HmacSha1(C.sha256(text(c.name)), bytes(c.salt), 1000, 48);
      return C.base64Encode(C.aesCbcEncrypt(derived.slice(0, 32), derived.slice(32, 48), text(c.plain)));
    }
    default: throw new Error('unknown case ' + c.op);
  }
}

process.stdout.write(JSON.stringify(cases.map(run)));
