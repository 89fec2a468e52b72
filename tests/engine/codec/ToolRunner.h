#pragma once

#include "engine/codec/Expected.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// Runs the system's own gzip and openssl on bytes, so the codecs are checked against the
// tools rather than only against themselves.
namespace codec_test {

// A file in the temporary folder, removed again when the object goes; the process id keeps
// tests that ctest runs side by side apart.
class TempFile {
public:
    TempFile(const std::string& stem, const engine::Bytes& bytes)
        : path(std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + ".bin")) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::string Path() const { return path.string(); }

private:
    std::filesystem::path path;
};

// The standard output of a shell command, or nothing if it could not run or exited non-zero.
inline std::optional<engine::Bytes> Run(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    engine::Bytes out;
    unsigned char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.insert(out.end(), buffer, buffer + got);
    }
    return ::pclose(pipe) == 0 ? std::optional<engine::Bytes>(out) : std::nullopt;
}

inline bool HasProgram(const std::string& name) {
    return Run("command -v " + name + " >/dev/null").has_value();
}

inline engine::Bytes FromHex(std::string_view hex) {
    engine::Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

inline std::string ToHex(const engine::Bytes& bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    for (const std::uint8_t b : bytes) {
        out += DIGITS[b >> 4];
        out += DIGITS[b & 0x0F];
    }
    return out;
}

inline engine::Bytes BytesOf(std::string_view text) { return engine::Bytes(text.begin(), text.end()); }

} // namespace codec_test
