#include "state/SaveGame.h"

bool SaveGame::Save(int slot, bool forcePushSavegame) { return false; }

bool SaveGame::Load(int slot) { return false; }
