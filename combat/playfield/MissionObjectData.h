#pragma once

#include <vector>

#include "engine/scene/ObjectHandle.h"

class Alien;
class AlienData;
class MissionObject;

// One guard object of a guard mission (radio station, mission computer, energy converter, sales
// booth, data transmitter, toxin converter): it charges while the squad stands in its zone and
// drains while aliens crowd it. At the top of its charge it is done for good: the commander
// mission counts a step, the score grows, and the first time on the stage it drops alien tech.
class MissionObjectData {
public:
    enum class MissionObjectType : int {
        RADIO_STATION = 0,
        MISSION_COMPUTER = 1,
        ENERGY_CONVERTER = 2,
        SALES_BOOTH = 3,
        DATA_TRANSMITTER = 4,
        TOXIN_CONVERTER = 5,
        NONE = 999,
    };

    // Charge change per second for the balance v of the squad and the aliens in the zone:
    // v = -min(aliens, 4), plus 2 when the squad is inside; v x 0.5 x (the alien factor while v is
    // below 1, else the player factor).
    static int GetInfluence(int aliens, bool squadInside);
    static float GetChargeRate(int influence, float alienAccel, float playerAccel);

    // Sets the position, the type and its values (zone, draining factor, charge at the top,
    // score); no aliens counted. Types outside 0 to 5 keep the defaults.
    void Create(MissionObjectType mt, float px, float py);
    // Counts an alien in the zone, once; Remove uncounts it. Aliens whose view has gone drop out.
    void Add(const AlienData& ad);
    void Remove(const AlienData& ad);
    // The charging rule for dt seconds; nothing once done.
    void Update(float dt);
    // A squared zone distance: dx^2 + 1.44 dy^2 below effectRange^2.
    bool IsInside(float px, float py) const;

    // The view.
    engine::Ref<MissionObject> unit;
    // Position (the marker's) and height above the ground (0).
    float x = 0;
    float y = 0;
    float h = 0;
    MissionObjectType mType = MissionObjectType::NONE;
    // Radius of the zone in which the squad and aliens count, map units.
    float effectRange = 0;
    // Charge, 0 to maxValue.
    float effectStatus = 0;
    // Charging and draining factors.
    float playerAccelerator = 1;
    float alienAccelerator = 1;
    // Charge change per second of the last update.
    float accelerator = 0;
    // Charge at which the object is done.
    float maxValue = 1;
    // Mission score granted when done.
    int score = 0;
    // Finished; it no longer changes.
    bool done = false;
    // The aliens inside the zone, reached through their views, and their number.
    std::vector<engine::Ref<Alien>> alienInfluencer;
    int alienInfluencerCount = 0;
    // Balance of the last update (the view shows it).
    int visualInfluence = 0;

private:
    void Prune();
    void Finish();
};
