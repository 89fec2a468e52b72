#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The assets folder and resource paths. A resource path is relative to the assets root, uses
// '/' and has no extension ("Prefabs/TiledBar", "GFX/Dummy/FX_shine").
class Assets {
public:
    // The folder the game reads assets from; defaults to the build's asset folder.
    static const std::string& Root();
    static void SetRoot(std::string root);

    // Rejects paths that could leave the assets folder (absolute, "..", backslashes, NUL).
    static bool IsSafeResourcePath(std::string_view path);
    // Full file name of a resource path with an extension (".json", ".png"); empty if unsafe.
    static std::string FullPath(std::string_view resourcePath, std::string_view extension);
    static bool Exists(std::string_view resourcePath, std::string_view extension);

    // A text asset (language files, tile maps): tries the extensions in order and returns the
    // first file's contents, or nothing. Logs nothing; the caller decides what a miss means.
    static std::optional<std::string> LoadText(std::string_view resourcePath);
    static std::optional<std::string> LoadText(std::string_view resourcePath, std::string_view extension);
};

} // namespace engine
