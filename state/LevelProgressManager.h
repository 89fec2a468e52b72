#pragma once

// Keeps the stars, best scores, open stage blocks and won commander rewards of every stage, and
// books a finished mission's result. No stage records are kept yet.
class LevelProgressManager {
public:
    // A new game's progress.
    void Init();
    void PrepareSaveGame();
    void PostLoadGame();
};
