// The preference file as the store reads it at start. A file that reads is saved again and must
// read back to the same file; one that does not is set aside byte for byte and the store starts
// empty.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

using engine::DataFolder;
using engine::PreferenceStore;

const std::string FILE_NAME = PreferenceStore::FILE_NAME;
const std::string SET_ASIDE = FILE_NAME + ".bad";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    DataFolder::SetRoot(fuzz::MakeScratchFolder("preferences"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    DataFolder::Delete(SET_ASIDE);
    fuzz::Expect(DataFolder::WriteText(FILE_NAME, file), "the file cannot be written");
    PreferenceStore store;
    if (!store.Load()) {
        fuzz::Expect(!DataFolder::Exists(FILE_NAME), "a damaged file stayed in place");
        fuzz::Expect(DataFolder::ReadText(SET_ASIDE) == std::optional<std::string>(std::string(file)),
                     "a damaged file was not set aside byte for byte");
        fuzz::Expect(!store.HasKey("current_savegame_slot"), "a damaged file left values behind");
        return 0;
    }
    fuzz::Expect(store.Save(), "a store read from a file cannot be saved");
    const std::optional<std::string> saved = DataFolder::ReadText(FILE_NAME);
    PreferenceStore again;
    fuzz::Expect(again.Load(), "a saved store does not read back");
    fuzz::Expect(again.Save() && DataFolder::ReadText(FILE_NAME) == saved,
                 "a saved store reads back changed");
    return 0;
}
