#include "engine/codec/Des.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

namespace engine {

namespace {

constexpr std::size_t BLOCK = DES_BLOCK_SIZE;

// nettle's CBC wants the cipher as a function on an untyped context; these adapters have
// exactly that type, so no function pointer cast is needed.
void EncryptBlocks(const void* context, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(context), length, dst, src);
}

void DecryptBlocks(const void* context, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(context), length, dst, src);
}

des_ctx Schedule(const Des::Key& key) {
    des_ctx context{};
    // des_set_key ignores the parity bits and expands every key; its result only says
    // whether the key is weak, which openssl does not refuse either.
    static_cast<void>(des_set_key(&context, key.data()));
    return context;
}

} // namespace

Bytes Des::Encrypt(std::span<const std::uint8_t> plain, const Key& key, const Iv& iv) {
    const std::size_t pad = BLOCK - plain.size() % BLOCK;
    Bytes buffer(plain.begin(), plain.end());
    buffer.insert(buffer.end(), pad, static_cast<std::uint8_t>(pad));
    const des_ctx context = Schedule(key);
    Iv chain = iv;
    cbc_encrypt(&context, EncryptBlocks, BLOCK, chain.data(), buffer.size(), buffer.data(), buffer.data());
    return buffer;
}

Expected<Bytes> Des::Decrypt(std::span<const std::uint8_t> cipher, const Key& key, const Iv& iv) {
    if (cipher.empty() || cipher.size() % BLOCK != 0) {
        return Expected<Bytes>::Failure("DES data length " + std::to_string(cipher.size()) +
                                        " is not a multiple of 8");
    }
    const des_ctx context = Schedule(key);
    Iv chain = iv;
    Bytes plain(cipher.size());
    cbc_decrypt(&context, DecryptBlocks, BLOCK, chain.data(), cipher.size(), plain.data(), cipher.data());
    const std::uint8_t pad = plain.back();
    bool valid = pad >= 1 && pad <= BLOCK;
    for (std::size_t i = 0; valid && i < pad; ++i) {
        valid = plain[plain.size() - 1 - i] == pad;
    }
    if (!valid) {
        return Expected<Bytes>::Failure("DES padding invalid (wrong key or damaged data)");
    }
    plain.resize(plain.size() - pad);
    return plain;
}

} // namespace engine
