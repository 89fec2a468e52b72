/*
 * Converts text between UTF-8 and UTF-16 little-endian bytes, going through one code point at a
 * time. Encode gathers a code point from one to four bytes, checks it and writes one or two units;
 * Decode joins one or two units and writes one to four bytes. Both stop at the first malformed
 * sequence, returning its byte offset in the message and none of the output made so far.
 */
#include "engine/codec/Utf16.h"

namespace engine {

namespace {

// Low byte first. The unit must fit 16 bits, as the second cast would drop anything above.
void PutUnit(Bytes& out, std::uint32_t unit) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::string AtOffset(const char* what, std::size_t offset) {
    return std::string(what) + " at byte " + std::to_string(offset);
}

} // namespace

Expected<Bytes> Utf16::Encode(std::string_view utf8) {
    Bytes out;
    // Enough for any input: one UTF-8 byte yields at most two output bytes, as ASCII does, and
    // longer sequences yield fewer per byte.
    out.reserve(utf8.size() * 2);
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        std::uint32_t lowest = 0; // smallest value this length may carry; below it is overlong
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            lowest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            lowest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            lowest = 0x10000;
        } else {
            // Reached by a stray continuation byte (0x80 to 0xBF) and by 0xF8 and above.
            return Expected<Bytes>::Failure(AtOffset("invalid UTF-8 lead byte", i));
        }
        // Must come before the loop below, which reads up to length - 1 bytes past the lead.
        if (utf8.size() - i < length) {
            return Expected<Bytes>::Failure(AtOffset("truncated UTF-8 sequence", i));
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + k]);
            if (!IsContinuation(c)) {
                return Expected<Bytes>::Failure(AtOffset("invalid UTF-8 continuation byte", i + k));
            }
            code = (code << 6) | (c & 0x3F);
        }
        // Bytes C0 80 give 0, below 0x80, and are refused as overlong; F4 90 80 80 gives 0x110000,
        // past the last code point.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return Expected<Bytes>::Failure(AtOffset("invalid UTF-8 code point", i));
        }
        if (code >= 0x10000) {
            // For U+1F600, v is 0xF600: the top ten bits give 0xD83D, the low ten 0xDE00.
            const std::uint32_t v = code - 0x10000;
            PutUnit(out, 0xD800 | (v >> 10));
            PutUnit(out, 0xDC00 | (v & 0x3FF));
        } else {
            PutUnit(out, code);
        }
        i += length;
    }
    return out;
}

Expected<std::string> Utf16::Decode(std::span<const std::uint8_t> utf16le) {
    if (utf16le.size() % 2 != 0) {
        return Expected<std::string>::Failure("odd UTF-16 byte count " + std::to_string(utf16le.size()));
    }
    const auto unitAt = [&](std::size_t i) {
        return static_cast<std::uint32_t>(utf16le[i] | (utf16le[i + 1] << 8));
    };
    std::string out;
    out.reserve(utf16le.size());
    for (std::size_t i = 0; i < utf16le.size(); i += 2) {
        std::uint32_t code = unitAt(i);
        if (code >= 0xDC00 && code <= 0xDFFF) {
            return Expected<std::string>::Failure(AtOffset("unpaired low surrogate", i));
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            // At the end of the data low becomes 0, which fails the range check like any other
            // wrong unit.
            const std::uint32_t low = i + 2 < utf16le.size() ? unitAt(i + 2) : 0;
            if (low < 0xDC00 || low > 0xDFFF) {
                return Expected<std::string>::Failure(AtOffset("unpaired high surrogate", i));
            }
            // Reverses the split in Encode: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step in i passes over the low unit.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        // No range check is needed here: lone surrogates were refused, and a pair reaches 0x10FFFF
        // at most. U+20AC takes the three-byte branch and becomes E2 82 AC.
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

} // namespace engine
