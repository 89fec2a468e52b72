#include "state/SaveGame.h"

bool SaveGame::Save(int slot, bool forcePushSavegame) {
    requests.push_back({slot, forcePushSavegame, false});
    return false;
}

bool SaveGame::SaveOnLeave(int slot) {
    requests.push_back({slot, false, true});
    return false;
}

bool SaveGame::Load(int slot) { return false; }
