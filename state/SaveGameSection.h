#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "combat/playfield/LootData.h"
#include "engine/data/Json.h"
#include "state/SaveDataCheck.h"

class FoodProductionManager;
class RecipeManager;
class WarehouseManager;

// One manager as one JSON section of a save file, and the optional hooks a manager may offer
// the loader:
//   bool CheckLoaded(SaveDataCheck&) const     - rules the loaded data must keep;
//   bool Validate(std::string* error) const    - the same, with the broken rule as text;
//   bool PostLoadGame()                        - a PostLoadGame that can report failure.
// A manager with a field list (QUORBEL_JSON_FIELDS) is written through it. The economy's
// managers (warehouse, recipes, food production) get theirs with the economy; until then their
// public state is written through the stand-ins below, in the same member names, so that files
// keep loading once the real field lists arrive.
class SaveGameSection {
public:
    template <class M>
    static constexpr bool HAS_FIELD_LIST = engine::json_detail::Record<M>;

    // The manager's JSON text.
    template <class M>
    static std::string Write(const M& m) {
        if constexpr (HAS_FIELD_LIST<M>) {
            return engine::Json::ToText(m);
        } else {
            return engine::Json::ToText(StandIn<M>::From(m));
        }
    }

    // What reading a section gave.
    enum class ReadOutcome : int {
        READ = 0,        // m holds the section
        UNREADABLE = 1,  // empty text, malformed JSON, a member of the wrong type or missing
        REJECTED = 2,    // read, but breaking a rule of the loaded data
    };

    // Reads text into m; why says what went wrong. With Members::ALL the section must hold
    // every member the manager writes (the sections of a file of the current version).
    template <class M>
    static ReadOutcome Read(std::string_view text, M& m, std::string& why,
                            engine::Json::Members members = engine::Json::Members::ANY) {
        if constexpr (HAS_FIELD_LIST<M>) {
            return engine::Json::FromText(text, m, &why, members) ? ReadOutcome::READ
                                                                  : ReadOutcome::UNREADABLE;
        } else {
            StandIn<M> saved = StandIn<M>::From(m);
            if (!engine::Json::FromText(text, saved, &why, members)) return ReadOutcome::UNREADABLE;
            // Checked here: the stand-in holds what the manager itself may not keep.
            SaveDataCheck check;
            if (!saved.Check(check)) {
                why = check.Failure();
                return ReadOutcome::REJECTED;
            }
            saved.To(m);
            return ReadOutcome::READ;
        }
    }

    // The manager's own rules, if it has any, else none.
    template <class M>
    static bool Check(const M& m, SaveDataCheck& check) {
        if constexpr (requires { m.CheckLoaded(check); }) {
            return m.CheckLoaded(check);
        } else if constexpr (requires(std::string * why) {
                                 { m.Validate(why) } -> std::same_as<bool>;
                             }) {
            std::string why;
            const bool valid = m.Validate(&why);
            return check.Expect(valid, why.empty() ? "rejected" : why);
        } else {
            return true;  // a stand-in section was checked as it was read
        }
    }

    // Runs PostLoadGame; true unless it reports failure.
    template <class M>
    static bool PostLoad(M& m) {
        if constexpr (std::is_same_v<decltype(m.PostLoadGame()), bool>) {
            return m.PostLoadGame();
        } else {
            m.PostLoadGame();
            return true;
        }
    }

private:
    // A loot stack as saved.
    struct Stack {
        int amount = 0;
        int maxAmount = 0;
        LootData::LootType lootType = LootData::LootType::NONE;
        std::string imageFileName;
        QUORBEL_JSON_FIELDS(amount, maxAmount, lootType, imageFileName)
    };

    template <class M>
    struct StandIn;

    template <class M>
    requires std::is_same_v<M, WarehouseManager>
    struct StandIn<M> {
        std::vector<Stack> warehouseStorage;
        int warehouseStorageSlots = 0;
        QUORBEL_JSON_FIELDS(warehouseStorage, warehouseStorageSlots)

        static StandIn From(const M& m) {
            StandIn s;
            for (const auto& ls : m.warehouseStorage)
                s.warehouseStorage.push_back({ls.amount, ls.maxAmount, ls.lootType, ls.imageFileName});
            s.warehouseStorageSlots = m.warehouseStorageSlots;
            return s;
        }
        void To(M& m) const {
            m.warehouseStorage.clear();
            for (const Stack& st : warehouseStorage) {
                typename decltype(m.warehouseStorage)::value_type ls;
                ls.amount = st.amount;
                ls.maxAmount = st.maxAmount;
                ls.lootType = st.lootType;
                ls.imageFileName = st.imageFileName;
                m.warehouseStorage.push_back(ls);
            }
            m.warehouseStorageSlots = warehouseStorageSlots;
        }
        bool Check(SaveDataCheck& check) const {
            for (const Stack& st : warehouseStorage) {
                check.ExpectMember(st.lootType, "warehouseStorage.lootType");
                check.ExpectRange(st.amount, 0, 1'000'000'000, "warehouseStorage.amount");
            }
            check.ExpectRange(warehouseStorageSlots, 0, 50, "warehouseStorageSlots");
            return check.Ok();
        }
    };

    template <class M>
    requires std::is_same_v<M, RecipeManager>
    struct StandIn<M> {
        int recipeUnlockCount = 0;
        QUORBEL_JSON_FIELDS(recipeUnlockCount)

        static StandIn From(const M& m) { return StandIn{m.recipeUnlockCount}; }
        void To(M& m) const { m.recipeUnlockCount = recipeUnlockCount; }
        bool Check(SaveDataCheck& check) const { return check.Ok(); }
    };

    template <class M>
    requires std::is_same_v<M, FoodProductionManager>
    struct StandIn<M> {
        std::vector<int> foodProductionStorageSlots;
        QUORBEL_JSON_FIELDS(foodProductionStorageSlots)

        static StandIn From(const M& m) {
            StandIn s;
            s.foodProductionStorageSlots.assign(m.foodProductionStorageSlots.begin(),
                                                m.foodProductionStorageSlots.end());
            return s;
        }
        void To(M& m) const {
            for (std::size_t i = 0;
                 i < m.foodProductionStorageSlots.size() && i < foodProductionStorageSlots.size(); ++i)
                m.foodProductionStorageSlots[i] = foodProductionStorageSlots[i];
        }
        // Two production lines.
        bool Check(SaveDataCheck& check) const {
            check.ExpectSize(foodProductionStorageSlots.size(), 2, "foodProductionStorageSlots");
            for (const int slots : foodProductionStorageSlots)
                check.ExpectRange(slots, 0, 40, "foodProductionStorageSlots");
            return check.Ok();
        }
    };
};
