/*
 * Converts text between Windows-1252 bytes and UTF-8 and folds Windows-1252 letter case byte by
 * byte. Both conversions pass through code points: CodePointOf and ByteOf share the 32-entry table
 * for bytes 0x80..0x9F, and AppendUtf8 encodes one code point. Decoding UTF-8 replaces each
 * invalid or unmappable piece with '?' and reports whether any replacement happened.
 */
#include "shell/codec.h"

#include <array>
#include <cstdint>

namespace quillo {
namespace {

// Unicode code points of bytes 0x80..0x9F; undefined bytes keep their own value.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePointOf(unsigned char byte) {
  // Bytes outside 0x80..0x9F are their own code points, so 0xE9 gives U+00E9.
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

// Returns the Windows-1252 byte of a code point, or -1 when there is none.
int ByteOf(char32_t cp) {
  // ASCII and 0xA0..0xFF map straight back; any other code point is found only by the linear table
  // search, else -1.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Encodes cp in one to four bytes; e.g. 0xE9 is below 0x800, giving 0xC3 (0xC0 | 0xE9 >> 6) and
  // 0xA9 (0x80 | 0xE9 & 0x3F).
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  // An estimate only: bytes from 0x80 take two or three UTF-8 bytes, and the string grows past the
  // reservation when needed.
  out.reserve(text.size() + text.size() / 4);
  for (char ch : text) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(ch)));
  return out;
}

bool Utf8ToCp1252(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  bool ok = true;
  std::size_t i = 0;
  while (i < text.size()) {
    auto b0 = static_cast<unsigned char>(text[i]);
    char32_t cp = 0;
    std::size_t len = 0;
    // The lead byte sets the length and its payload bits; a continuation byte or any byte from
    // 0xF8 leaves len 0, which marks the sequence invalid.
    if (b0 < 0x80) {
      cp = b0;
      len = 1;
    } else if ((b0 & 0xE0) == 0xC0) {
      cp = b0 & 0x1F;
      len = 2;
    } else if ((b0 & 0xF0) == 0xE0) {
      cp = b0 & 0x0F;
      len = 3;
    } else if ((b0 & 0xF8) == 0xF0) {
      cp = b0 & 0x07;
      len = 4;
    }
    // A sequence cut off by the end of the text is invalid.
    bool valid = len > 0 && i + len <= text.size();
    for (std::size_t k = 1; valid && k < len; ++k) {
      auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) {
        valid = false;
      } else {
        cp = (cp << 6) | (b & 0x3F);
      }
    }
    // Overlong forms and surrogates are not valid UTF-8.
    if (valid &&
        ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) ||
         (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))) {
      valid = false;
    }
    // An invalid sequence yields one '?' and advances a single byte, so each following byte is
    // examined again as a lead byte.
    if (!valid) {
      out += '?';
      ok = false;
      ++i;
      continue;
    }
    int byte = ByteOf(cp);
    // A well-formed code point above 0xFF that is not in the table becomes a single '?' for the
    // whole sequence.
    if (byte < 0) {
      out += '?';
      ok = false;
    } else {
      out += static_cast<char>(byte);
    }
    i += len;
  }
  return ok;
}

// Discards the success flag; callers needing to know about replacements use the two-argument form.
std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  Utf8ToCp1252(text, out);
  return out;
}

char LowerChar1252(char ch) {
  auto b = static_cast<unsigned char>(ch);
  // ASCII letters move up by 32, e.g. 'A' (0x41) to 'a' (0x61); 0xC0..0xDE also move up by 32
  // except 0xD7, and four bytes in 0x80..0x9F map through the switch.
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
  switch (b) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return ch;
  }
}

char UpperChar1252(char ch) {
  auto b = static_cast<unsigned char>(ch);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  // The exact inverse ranges of LowerChar1252; bytes in neither range, including 0xDF, come back
  // unchanged.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
  switch (b) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return ch;
  }
}

std::string LowerCase1252(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = LowerChar1252(ch);
  return out;
}

std::string UpperCase1252(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = UpperChar1252(ch);
  return out;
}

bool EqualsNoCase1252(std::string_view a, std::string_view b) {
  // Different lengths fail at once; otherwise each byte pair is compared after LowerChar1252, with
  // no locale involved.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerChar1252(a[i]) != LowerChar1252(b[i])) return false;
  }
  return true;
}

}  // namespace quillo
