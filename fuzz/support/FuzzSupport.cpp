/*
 * Gives the fuzz targets scratch folders, file writing, log control and a way to report a failed
 * check. A target asks for its folder or file once at start and then overwrites that file for each
 * input. Folders are recorded as they are made and removed together at normal exit.
 */
#include "fuzz/support/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "engine/platform/Log.h"

namespace fuzz {

namespace {

// Never destroyed: the exit handler that removes the folders runs after static destructors.
std::vector<std::string>& Scratch() {
    static auto* folders = new std::vector<std::string>;
    return *folders;
}

void RemoveScratch() {
    // Errors are dropped so that one folder that cannot be removed does not keep the others from
    // being tried.
    std::error_code ec;
    for (const std::string& folder : Scratch()) std::filesystem::remove_all(folder, ec);
}

}  // namespace

std::string MakeScratchFolder(std::string_view purpose) {
    std::error_code ec;
    // On Linux this folder is held in memory, which keeps the constant rewriting off the disk.
    std::string parent = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "";
    if (parent.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        parent = tmp && *tmp ? tmp : "/tmp";
    }
    std::string folder = parent + "/quorbel-fuzz-" + std::string(purpose) + "-XXXXXX";
    // Replaces the X's in place with a unique suffix, so targets running side by side get separate
    // folders.
    if (!mkdtemp(folder.data())) Fail("cannot make a scratch folder under " + parent);
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(RemoveScratch); });
    Scratch().push_back(folder);
    return folder;
}

// For "GFX/fuzz.sprites.json" it makes the GFX folder too, returns the full file path and hands
// back the folder above GFX; folder may be null.
std::string ScratchFile(std::string_view purpose, std::string_view name, std::string* folder) {
    const std::string root = MakeScratchFolder(purpose);
    const std::filesystem::path file = std::filesystem::path(root) / name;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) Fail("cannot make the folder of " + file.string());
    if (folder) *folder = root;
    return file.string();
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, because buffered bytes may only fail to be written at this point.
    out.close();
    if (!out) Fail("cannot write " + path);
}

void QuietLog() {
    const char* keep = std::getenv("QUORBEL_FUZZ_LOG");
    // Unset, empty or "0" keeps the log off stderr; another value, such as "1", lets it through.
    engine::Log::SetEchoToStderr(keep && *keep && std::string_view(keep) != "0");
}

void Fail(std::string_view what) {
    std::fprintf(stderr, "FUZZ CHECK FAILED: %.*s\n", static_cast<int>(what.size()), what.data());
    // Ends by a signal, which libFuzzer reports as a crash of the current input; exit handlers do
    // not run.
    std::abort();
}

}  // namespace fuzz
