// A cloud backup as the download hands it over: its bytes land in slot 5 (a temporary file renamed
// over it) and the main loop loads that slot, as after the player accepted the restore. The
// download's pause must be released whatever the bytes are, and a backup that does not load must
// leave the game as it was (SaveFuzzGame).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/support/SaveFuzzGame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SaveFuzzGame::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SaveFuzzGame::Get().CheckDownload(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
