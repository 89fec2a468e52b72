#pragma once

// A hero of the squad in combat. So far only the identifiers of the three family members.
class HeroData {
public:
    // Which family member; also the index of the hero records in the player record.
    enum class HeroID : int { DAUGHTER = 0, DAD = 1, MOM = 2, NONE = 99 };
};
