#include "engine/codec/Base64.h"

#include <nettle/base64.h>

namespace engine {

std::string Base64::Encode(std::span<const std::uint8_t> data) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
    if (!data.empty()) base64_encode_raw(out.data(), data.size(), data.data());
    return out;
}

Expected<Bytes> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return Expected<Bytes>::Failure("Base64 length " + std::to_string(text.size()) +
                                        " is not a multiple of 4");
    }
    // nettle skips whitespace and takes padding before the end; the alphabet check here keeps
    // everything but its letters and a final "=" or "==" out.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    for (std::size_t i = 0; i + padding < text.size(); ++i) {
        const char c = text[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '+' || c == '/';
        if (!letter) return Expected<Bytes>::Failure("invalid Base64 character at " + std::to_string(i));
    }
    Bytes out(BASE64_DECODE_LENGTH(text.size()));
    std::size_t length = 0;
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    if (!base64_decode_update(&ctx, &length, out.data(), text.size(), text.data()) ||
        !base64_decode_final(&ctx)) {
        return Expected<Bytes>::Failure("Base64 text not accepted by the decoder");
    }
    out.resize(length);
    // nettle drops the unused bits of a padded group's last character; an encoder writes them as
    // zero, so a last group that does not come back from its bytes was not written by one.
    if (padding > 0 && (out.size() < 3 - padding ||
                        Encode(std::span(out).last(3 - padding)) != text.substr(text.size() - 4))) {
        return Expected<Bytes>::Failure("Base64 tail bits not zero");
    }
    return out;
}

}  // namespace engine
