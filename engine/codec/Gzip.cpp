/*
 * Packs bytes into a gzip stream and unpacks them again through zlib, handing failures back as
 * text in Expected. Compress sizes its buffer with deflateBound and finishes in one deflate call;
 * Decompress cannot know the output size beforehand, so it gathers the output chunk by chunk up to
 * the caller's limit. Each call works on its own z_stream, and once that is set up, every return
 * comes after the matching deflateEnd or inflateEnd.
 */
#include "engine/codec/Gzip.h"

#include <zlib.h>

#include <array>
#include <limits>

namespace engine {

namespace {

// windowBits 15 plus 16 asks zlib for the gzip wrapper instead of the zlib one.
constexpr int GZIP_WINDOW_BITS = 15 + 16;
constexpr int MEMORY_LEVEL = 8;

// stream.msg may be null, so the numeric code is written in either case and zlib's text only when
// there is one.
std::string ZlibReason(const char* what, const z_stream& stream, int code) {
    std::string reason = std::string(what) + " (zlib " + std::to_string(code);
    if (stream.msg != nullptr) {
        reason += ": ";
        reason += stream.msg;
    }
    return reason + ")";
}

} // namespace

Expected<Bytes> Gzip::Compress(std::span<const std::uint8_t> data) {
    // zlib counts input in uInt, which can be narrower than size_t; without this check the cast to
    // avail_in could drop high bits and compress only part of the data.
    if (data.size() > std::numeric_limits<uInt>::max()) {
        return Expected<Bytes>::Failure("gzip input too large");
    }
    z_stream stream{};
    int code = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL,
                            Z_DEFAULT_STRATEGY);
    if (code != Z_OK) {
        return Expected<Bytes>::Failure(ZlibReason("gzip set-up failed", stream, code));
    }
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())));
    if (out.size() > std::numeric_limits<uInt>::max()) {
        deflateEnd(&stream);
        return Expected<Bytes>::Failure("gzip input too large");
    }
    // zlib's input pointer is not const, but deflate never writes through it.
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // The bound covers the whole stream with its gzip header and trailer, so one Z_FINISH
    // call writes everything and ends the stream.
    code = deflate(&stream, Z_FINISH);
    if (code != Z_STREAM_END) {
        const std::string reason = ZlibReason("gzip compression failed", stream, code);
        deflateEnd(&stream);
        return Expected<Bytes>::Failure(reason);
    }
    // The bound is usually larger than the result, so the buffer is cut to the bytes written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

Expected<Bytes> Gzip::Decompress(std::span<const std::uint8_t> gzip, std::size_t maxSize) {
    if (gzip.size() > std::numeric_limits<uInt>::max()) {
        return Expected<Bytes>::Failure("gzip input too large");
    }
    z_stream stream{};
    int code = inflateInit2(&stream, GZIP_WINDOW_BITS);
    if (code != Z_OK) {
        return Expected<Bytes>::Failure(ZlibReason("gunzip set-up failed", stream, code));
    }
    stream.next_in = const_cast<Bytef*>(gzip.data());
    stream.avail_in = static_cast<uInt>(gzip.size());

    Bytes out;
    std::array<std::uint8_t, 16384> chunk{};
    std::string reason;
    for (;;) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        code = inflate(&stream, Z_NO_FLUSH);
        const std::size_t got = chunk.size() - stream.avail_out;
        // out.size() never exceeds maxSize, so the subtraction cannot wrap. With maxSize 20000, a
        // full first chunk leaves 3616, and a second chunk of 4000 bytes fails before it is
        // appended.
        if (got > maxSize - out.size()) {
            reason = "gunzip output exceeds " + std::to_string(maxSize) + " bytes";
            break;
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
        if (code == Z_STREAM_END) {
            // inflate stops at the end of the first member, so a second member counts as trailing
            // bytes too.
            if (stream.avail_in != 0) {
                reason = "gzip data has " + std::to_string(stream.avail_in) + " trailing bytes";
            }
            break;
        }
        if (code == Z_BUF_ERROR) {
            // A fresh output chunk was offered, so no progress means the input ran out.
            reason = "gzip data truncated";
            break;
        }
        // Z_OK means the stream goes on, and the next round reuses the chunk.
        if (code != Z_OK) {
            reason = ZlibReason("gzip data corrupt", stream, code);
            break;
        }
    }
    inflateEnd(&stream);
    if (!reason.empty()) {
        return Expected<Bytes>::Failure(reason);
    }
    return out;
}

} // namespace engine
