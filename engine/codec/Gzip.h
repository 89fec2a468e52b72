#pragma once

#include "engine/codec/Expected.h"

#include <cstddef>
#include <span>

namespace engine {

// gzip streams (RFC 1952) through zlib. Compress writes one member with zlib's default
// level, no file name and a zero time stamp, so equal input gives equal bytes; the stream is
// finished before its bytes are returned. Decompress reads exactly one member and checks its
// CRC and length; bytes after the member are an error.
class Gzip {
public:
    // The whole of data as one gzip member.
    static Expected<Bytes> Compress(std::span<const std::uint8_t> data);
    // The content of a gzip member; more than maxSize bytes of output is an error, so a
    // damaged or hostile stream cannot make us allocate without limit.
    static Expected<Bytes> Decompress(std::span<const std::uint8_t> gzip, std::size_t maxSize);
};

} // namespace engine
