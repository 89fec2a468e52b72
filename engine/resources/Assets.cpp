/*
 * Turns resource paths into file names under one root folder and reads text files from there.
 * Exists and both LoadText overloads go through FullPath, which returns an empty string for a path
 * IsSafeResourcePath rejects, and they treat that as a miss.
 */
#include "engine/resources/Assets.h"

#include <filesystem>

#include "engine/platform/DataFolder.h"

namespace engine {

namespace {

std::string& RootStorage() {
#ifdef QUORBEL_ASSET_DIR
    static std::string root = QUORBEL_ASSET_DIR;
#else
    static std::string root = "assets";
#endif
    return root;
}

// Order matters: when files differ only in extension, the earliest one listed here wins.
constexpr std::string_view kTextExtensions[] = {".xml", ".tmx", ".tsx", ".txt", ".json"};

}  // namespace

const std::string& Assets::Root() { return RootStorage(); }

void Assets::SetRoot(std::string root) { RootStorage() = std::move(root); }

bool Assets::IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Checks each part between slashes: "a/../b" yields "a", then "..", and fails, while "a..b" is
    // one part and passes. Empty parts, as in "a//b", are accepted.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == ".." || part == ".") return false;
        start = end + 1;
    }
    return true;
}

std::string Assets::FullPath(std::string_view resourcePath, std::string_view extension) {
    if (!IsSafeResourcePath(resourcePath)) return {};
    std::string full = Root();
    full += '/';
    full += resourcePath;
    full += extension;
    return full;
}

bool Assets::Exists(std::string_view resourcePath, std::string_view extension) {
    std::string full = FullPath(resourcePath, extension);
    std::error_code ec;
    // With the error code overload, a file system error gives false instead of throwing.
    return !full.empty() && std::filesystem::is_regular_file(full, ec);
}

std::optional<std::string> Assets::LoadText(std::string_view resourcePath, std::string_view extension) {
    std::string full = FullPath(resourcePath, extension);
    if (full.empty()) return std::nullopt;
    std::string text;
    std::string why;
    if (!ReadRegularFile(full, text, why)) return std::nullopt;
    return text;
}

std::optional<std::string> Assets::LoadText(std::string_view resourcePath) {
    for (std::string_view ext : kTextExtensions)
        if (auto text = LoadText(resourcePath, ext)) return text;
    return std::nullopt;
}

}  // namespace engine
