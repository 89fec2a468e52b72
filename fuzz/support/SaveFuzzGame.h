#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameManager;

namespace fuzz {

// A game manager outside any scene in a scratch data folder, with a fixed clock and the built-in
// save key, holding the game of an older autosave in file 0. Made once per process.
//
// Check writes a save file as file 2 and loads it as the game loads a slot, then aborts unless:
//   - the file loaded whole, or none of it was installed: every saved manager of the game is
//     still the object it was;
//   - a file that fails to load does not read as a save either, so that the next autosave sets
//     it aside instead of replacing it.
// Loading the autosave tries this same loading of the file and then the older one, and the next
// autosave sets aside exactly what does not read as a save, so these two decide for every input
// that a damaged file costs nothing; the state tests run every save file of the fuzz corpus
// through that whole sequence. Every input starts from the same game, so that a finding
// reproduces from its input alone.
class SaveFuzzGame {
public:
    static SaveFuzzGame& Get();

    // True if the file loaded.
    bool Check(std::string_view file);

    // Hands the bytes to the game as a finished download of the cloud backup and runs the main
    // loop's load of slot 5, then aborts unless the download's pause was released, and the
    // backup either loaded whole or left every saved manager as it was. True if it loaded.
    bool CheckDownload(std::string_view bytes);

    // The lines of a readable save file of a new game (its player holds other cash than the
    // older autosave's), for targets that replace one line of it.
    const std::vector<std::string>& ValidLines() const { return validLines; }

    SaveFuzzGame(const SaveFuzzGame&) = delete;
    SaveFuzzGame& operator=(const SaveFuzzGame&) = delete;

private:
    SaveFuzzGame();

    // The nine saved managers of the game.
    std::vector<const void*> Managers() const;
    // Loads file 0 again after something else was installed.
    void RestoreOlderAutosave();

    std::unique_ptr<GameManager> gm;
    // The managers of file 0's game, which every input starts from.
    std::vector<const void*> known;
    std::vector<std::string> validLines;
};

}  // namespace fuzz
