#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "combat/playfield/LootData.h"
#include "combat/units/AlienData.h"
#include "combat/units/HeroData.h"
#include "state/FreeOffer.h"
#include "state/SpecialOffer.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialData.h"

// Checks the data of a loaded save-game section before it is installed. A save file is outside
// input: a hand-edited or damaged file can hold any number where the game expects a member of
// an enumeration, an index into a table or a fixed number of entries. A manager's CheckLoaded
// states its rules through Expect; the first broken rule is kept for the one log line of the
// failed load.
class SaveDataCheck {
public:
    // Records rule as broken unless holds; returns holds.
    bool Expect(bool holds, std::string_view rule);
    // Expect(size == wanted) with a rule naming the field and both sizes.
    bool ExpectSize(std::size_t size, std::size_t wanted, std::string_view field);
    // Expect(min <= value <= max) with a rule naming the field and the value.
    bool ExpectRange(long long value, long long min, long long max, std::string_view field);
    // Expect(the value names a member of its enumeration) with a rule naming the field.
    template <class E>
    bool ExpectMember(E value, std::string_view field) {
        return Expect(IsMember(value), std::string(field) + " " + std::to_string(static_cast<int>(value)) +
                                           " is no member of its enumeration");
    }

    // No rule broken so far.
    bool Ok() const { return failure.empty(); }
    // The first broken rule; empty while Ok.
    const std::string& Failure() const { return failure; }

    // True if the value is one of the enumeration's members (range markers included).
    static bool IsMember(LootData::LootType v);
    static bool IsMember(AlienData::AlienKind v);
    static bool IsMember(HeroData::HeroID v);
    static bool IsMember(FreeOffer::FreeOfferState v);
    static bool IsMember(FreeOffer::FreeOfferReward v);
    static bool IsMember(SpecialOffer::SpecialOfferReason v);
    static bool IsMember(SpecialOffer::SpecialOfferFlavor v);
    static bool IsMember(TutorialData::TutorialEvent v);
    static bool IsMember(TutorialData::TutorialQuest v);
    static bool IsMember(TutorialData::TutorialCondition v);
    static bool IsMember(HintManager::GeneralHint v);
    static bool IsMember(HintManager::GraphicalHint v);

private:
    std::string failure;
};
