// A whole save file through the loader: the version and line checks, every line's decoding, every
// section's checks and the staged install; a file that does not load must leave the game as it
// was and must not read as a save, so that the next autosave sets it aside (SaveFuzzGame).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/support/SaveFuzzGame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SaveFuzzGame::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SaveFuzzGame::Get().Check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
