// The web build's crypto, from the audited @noble packages: the digests, key derivation and
// block cipher of saved values, and their Base64 text. Bundled by bundle.mjs into
// pellix-crypto.js, which sets globalThis.PellixCrypto; the game calls it from CryptoWeb.cpp.
// Every function takes and returns Uint8Array bytes; failures return null, never throw.
import { sha256 } from '@noble/hashes/sha2';
import { sha1, md5 } from '@noble/hashes/legacy';
import { pbkdf2 } from '@noble/hashes/pbkdf2';
import { cbc } from '@noble/ciphers/aes';

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
const VALUE = new Int16Array(128).fill(-1);
for (let i = 0; i < ALPHABET.length; i++) VALUE[ALPHABET.charCodeAt(i)] = i;

function base64Encode(bytes) {
  let out = '';
  for (let i = 0; i < bytes.length; i += 3) {
    const n = (bytes[i] << 16) | ((bytes[i + 1] ?? 0) << 8) | (bytes[i + 2] ?? 0);
    out += ALPHABET[(n >> 18) & 63] + ALPHABET[(n >> 12) & 63];
    out += i + 1 < bytes.length ? ALPHABET[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.length ? ALPHABET[n & 63] : '=';
  }
  return out;
}

// Strict: standard alphabet, length a multiple of 4, '=' only as the last one or two symbols,
// and the unused bits before the padding zero (one text for one byte string).
function base64Decode(text) {
  if (typeof text !== 'string' || text.length % 4 !== 0) return null;
  let padding = 0;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c === 61) {
      if (i < text.length - 2) return null;
      padding++;
    } else if (padding > 0 || c >= 128 || VALUE[c] < 0) {
      return null;
    }
  }
  if (padding > 0) {
    const last = VALUE[text.charCodeAt(text.length - 1 - padding)];
    if ((padding === 1 && (last & 3) !== 0) || (padding === 2 && (last & 15) !== 0)) return null;
  }
  const out = new Uint8Array((text.length / 4) * 3 - padding);
  let o = 0;
  for (let i = 0; i < text.length; i += 4) {
    const v = [0, 1, 2, 3].map((k) => (text[i + k] === '=' ? 0 : VALUE[text.charCodeAt(i + k)]));
    const n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    if (o < out.length) out[o++] = (n >> 16) & 255;
    if (o < out.length) out[o++] = (n >> 8) & 255;
    if (o < out.length) out[o++] = n & 255;
  }
  return out;
}

function guard(fn) {
  return (...args) => {
    try {
      return fn(...args);
    } catch (e) {
      return null;
    }
  };
}

globalThis.PellixCrypto = {
  sha256: guard((data) => sha256(data)),
  md5: guard((data) => md5(data)),
  pbkdf2HmacSha1: guard((password, salt, iterations, length) => pbkdf2(sha1, password, salt, { c: iterations, dkLen: length })),
  aesCbcEncrypt: guard((key, iv, plain) => cbc(key, iv).encrypt(plain)),
  aesCbcDecrypt: guard((key, iv, cipher) => cbc(key, iv).decrypt(cipher)),
  base64Encode: guard(base64Encode),
  base64Decode: guard(base64Decode),
};
