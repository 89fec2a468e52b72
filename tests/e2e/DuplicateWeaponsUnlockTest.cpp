// The stage that unlocks the duplicate weapons, played in the real program, headless, by
// scripted input alone, from the data folder of a player who has come as far as the ninth area
// and started with the stage run option. Its commander mission asks for sixty seconds without a
// kill: the player takes the father, whom only a key makes shoot, and keeps the family on the
// move with the stick, while the mother and the daughter carry their first weapons, too weak to
// fell an alien of the ninth area by chance. The commander comes by himself; the father's gun
// fells him, and the mission runs out its time. The result screen shows the commander's reward;
// its continue button books it; back on the world map the duplicate-weapons lesson plays and its
// parts are tapped through; the autosave written when the program goes to the background holds
// the unlock, the lesson, the special offer the unlock brings, the second copies the shop now
// sells, and the loading tip about them.
//
// A watcher records what happened when, so that the script's fixed times are checked against the
// game's own moments.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Squad.h"
#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "hud/LevelResultScreen.h"
#include "screens/shop/ShopRules.h"
#include "state/LootStorage.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/DrawnSprites.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/SaveDecode.h"
#include "tests/e2e/ScreenProbe.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialDialog.h"
#include "tutorial/TutorialManager.h"
#include "worldmap/WorldMapManager.h"

namespace {

using TE = TutorialData::TutorialEvent;

// The stage, from 1 as the level table counts.
constexpr int kArea = 9, kStage = 8;
// Seconds after the result screen has opened at which its boxes have all popped in.
constexpr double kShotDelay = 3;

struct Record {
    double landedAt = -1, commanderAt = -1, firstKillAt = -1, commanderDownAt = -1, missionEndAt = -1;
    double resultAt = -1, resultClosedAt = -1, lessonAt = -1, lessonClosedAt = -1;
    int progressAtCommander = -1;
    // The result screen offered the commander's reward, and where it drew its icon.
    bool rewardBox = false;
    std::optional<shots::Drawn> rewardIcon;
    // The lesson's dialogs: the speaker's picture and how many parts were tapped through; the
    // shop building carried its badge once the lesson had closed.
    std::vector<std::pair<std::string, int>> dialogs;
    bool shopFlagged = false;
    // The lesson's speaker picture and text in its screenshot.
    std::optional<shots::Drawn> speaker;
    std::string lessonText;
};

class UnlockWatcher : public engine::Behaviour {
public:
    Record* record = nullptr;
    std::string resultShot, lessonShot;

    void Update(float) override {
        GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || !gm->playerData) return;
        Record& r = *record;
        const PlayerData& pd = *gm->playerData;
        if (gm->showPlayfield && !gm->isLoading) {
            const PlayfieldManager* pf = gm->playfieldManager.Get();
            const Squad* sq = pf ? pf->squad.Get() : nullptr;
            const AlienManager* am = gm->alienManager.Get();
            if (sq && !sq->droneTransportEnterMode && r.landedAt < 0) r.landedAt = now;
            if (am && am->bossCommanderSpawned > 0 && r.commanderAt < 0) {
                r.commanderAt = now;
                r.progressAtCommander = pd.currentCommanderMissionProgress;
            }
            if (r.landedAt >= 0 && r.firstKillAt < 0 && AliensKilled(pd) > kills_) r.firstKillAt = now;
            if (pd.currentLevelCommanderDefeated && r.commanderDownAt < 0) r.commanderDownAt = now;
            if (sq && sq->droneBlast && r.missionEndAt < 0) r.missionEndAt = now;
        } else if (r.landedAt < 0) {
            kills_ = AliensKilled(pd);
        }
        const engine::SceneObject* o = gm->levelResultScreen.Get();
        const auto* screen = o && !o->IsDestroyPending() ? o->GetComponent<LevelResultScreen>() : nullptr;
        if (screen && r.resultAt < 0 && screen->statusValue >= 1) {
            r.resultAt = now;
            r.rewardBox =
                screen->hasCommanderLoot &&
                screen->commanderLoot.lootType == LootData::LootType::COMMANDER_REWARD_DUPLICATE_WEAPONS;
        }
        if (screen && r.resultAt > 0 && !resultShotTaken_ && now >= r.resultAt + kShotDelay) {
            resultShotTaken_ = true;
            r.rewardIcon = RewardIcon(*screen);
            engine::App::Current()->RequestScreenshot(resultShot);
        }
        if (r.resultAt > 0 && !gm->showLevelResultScreen && r.resultClosedAt < 0) r.resultClosedAt = now;
        const TutorialManager* tm = gm->tutorialManager.get();
        const bool lesson = tm && tm->currentTutorial && tm->tutorialScreen &&
                            tm->currentTutorial->tutorialEvent == TE::TUTORIAL_DUPLICATE_WEAPONS;
        if (lesson && r.lessonAt < 0) r.lessonAt = now;
        const TutorialDialog* dialog = nullptr;
        if (lesson)
            for (engine::SceneObject* root : engine::Scene::Get().Roots())
                if (root && !root->IsDestroyPending())
                    if (const auto* d = root->GetComponent<TutorialDialog>()) {
                        dialog = d;
                        // A new dialog starts at its first part; each tap moves it one part on.
                        if (r.dialogs.empty() || d->currentDialogPart < r.dialogs.back().second ||
                            d->speakerSpriteName != r.dialogs.back().first)
                            r.dialogs.emplace_back(d->speakerSpriteName, 0);
                        r.dialogs.back().second = std::max(r.dialogs.back().second, d->currentDialogPart);
                    }
        if (dialog && !lessonShotTaken_ && now >= r.lessonAt + 1) {
            lessonShotTaken_ = true;
            r.speaker = shots::DrawnAt(dialog->speaker);
            r.lessonText = e2e::TextOf(dialog->dialogText);
            engine::App::Current()->RequestScreenshot(lessonShot);
        }
        if (r.lessonAt > 0 && !lesson && r.lessonClosedAt < 0) r.lessonClosedAt = now;
        if (r.lessonClosedAt > 0)
            if (const WorldMapManager* wm = gm->worldMapManager.Get())
                if (const WorldMapSelectable* shop =
                        wm->GetSelectableByID(WorldMapSelectable::SelectableType::SHOP))
                    r.shopFlagged = r.shopFlagged || shop->hasNew;
    }

private:
    // Kills of aliens so far; a prop's does not count against the mission.
    static int AliensKilled(const PlayerData& pd) {
        int n = 0;
        for (const auto& [kind, amount] : pd.aliensKilled) {
            AlienData ad;
            ad.kind = kind;
            n += ad.IsDestructable() ? 0 : amount;
        }
        return n;
    }
    // The duplicates' reward icon in the result screen's boxes, as drawn.
    static std::optional<shots::Drawn> RewardIcon(const LevelResultScreen& screen) {
        // Sprites are named by the last part of their path.
        const std::string path =
            LootStorage(LootData::LootType::COMMANDER_REWARD_DUPLICATE_WEAPONS, 1).imageFileName;
        const std::string icon = path.substr(path.rfind('/') + 1);
        for (const engine::ObjectHandle& box : screen.lootBoxArray) {
            const engine::SceneObject* b = box.Get();
            if (!b) continue;
            std::vector<engine::SpriteRenderer*> renderers;
            b->GetComponentsInChildren(renderers);
            for (const engine::SpriteRenderer* sr : renderers)
                if (sr->sprite && sr->sprite->name == icon) return shots::DrawnAt(sr->Object().Handle());
        }
        return std::nullopt;
    }

    int kills_ = 0;
    bool resultShotTaken_ = false, lessonShotTaken_ = false;
};

// A player at the ninth area's eighth stage: every stage before it with three stars and its
// commander reward, the shop open with its first three special offers gone, and a squad of
// high attributes whose father carries a strong gun, the others their first weapons. The lessons
// have all played but the one the unlock brings.
void PrepareNinthArea(GameManager& gm) {
    PlayerData& pd = *gm.playerData;
    LevelProgressManager& lpm = *gm.levelProgressManager;
    int stars = 0;
    for (int area = 0; area < kArea; ++area)
        for (int stage = 0; stage < LevelDataManager::STAGE_COUNT; ++stage) {
            if (area == kArea - 1 && stage >= kStage - 1) break;
            LevelProgressManager::LevelStage* s = lpm.GetLevelStage(area, stage);
            s->starsCollected = 3;
            s->bestScore = 20000;
            s->specialRewardCollected = true;
            stars += 3;
        }
    pd.totalStarsCollected = stars;
    pd.UpdateHighestDifficultyBeaten();
    pd.UnlockShop();
    pd.showUfo = true;
    pd.familyDogSelectionAvailable = true;
    for (const SpecialOffer::SpecialOfferReason reason :
         {SpecialOffer::SpecialOfferReason::STARTER, SpecialOffer::SpecialOfferReason::CENTURY,
          SpecialOffer::SpecialOfferReason::MOTHERSHIP}) {
        SpecialOffer offer;
        offer.Create(reason, SpecialOffer::SpecialOfferFlavor::MORE_CRYSTALS);
        offer.running = false;
        pd.specialOffers.push_back(offer);
    }
    pd.specialOfferCooldown = -1;
    // The drone waits for the time to run out, third star or not.
    pd.callDroneAfterVictory = false;
    for (HeroUpgradeData& h : pd.heroUpgradeData) {
        h.SetAttribute(HeroUpgradeData::Attributes::LIFE, 4000);
        h.SetAttribute(HeroUpgradeData::Attributes::ENDURANCE, 4000);
        h.SetAttribute(HeroUpgradeData::Attributes::REGENERATION, 2000);
        h.SetAttribute(HeroUpgradeData::Attributes::COMBAT, h.heroID == HeroData::HeroID::DAD ? 1000 : 100);
    }
    // Weapons with a second copy to sell once the duplicates are unlocked.
    for (const int id : {5, 9, 10, 26}) gm.weaponManager->GetWeaponByID(id)->SetCollected(true);
    WeaponData* gun = gm.weaponManager->GetWeaponByID(26);
    gun->level = 60;
    pd.GetHeroUpgradeData(HeroData::HeroID::DAD)->weaponSelectedID = gun->uniqueID;
    gm.weaponManager->weaponUnlockCount = gm.weaponManager->GetWeaponUnlockCount();
    TutorialManager& tm = *gm.tutorialManager;
    tm.SolveAllTutorials();
    std::erase(tm.tutorialsSolved, TE::TUTORIAL_DUPLICATE_WEAPONS);
    gm.hintManager->SolveHint(HintManager::GraphicalHint::XP_BOOST);
}

// What the autosave holds, one bit each: the duplicates unlocked, their lesson done, the
// special offer of the unlock running, the stage's commander reward booked, second copies of the
// owned weapons 5, 9 and 10 on sale in the shop, and the duplicates' tip among the loading tips.
int ReadUnlock(GameManager& gm) {
    const PlayerData& pd = *gm.playerData;
    int bits = 0;
    if (pd.duplicateWeaponsUnlocked) bits |= 1;
    if (gm.tutorialManager->HasTutorialSolved(TE::TUTORIAL_DUPLICATE_WEAPONS)) bits |= 2;
    for (const SpecialOffer& o : pd.specialOffers)
        if (o.specialOfferReason == SpecialOffer::SpecialOfferReason::CLONE_WEAPON && o.running) bits |= 4;
    if (gm.levelProgressManager->HasSpecialRewardCollected(kArea - 1, kStage - 1)) bits |= 8;
    int copies = 0;
    for (const WeaponData* w : ShopRules::WeaponsOnSale(*gm.weaponManager, pd))
        copies += w->uniqueID == 105 || w->uniqueID == 109 || w->uniqueID == 110 ? 1 : 0;
    if (copies == 3) bits |= 16;
    gm.hintManager->FillLoadingHintList();
    for (const HintManager::LoadingHint& h : gm.hintManager->loadingHintList)
        if (h.id == HintManager::LoadingHintID::CLONE_WEAPONS) bits |= 32;
    return bits;
}

class DuplicateWeaponsUnlockTest : public e2e::InProcessRunTest {
protected:
    DuplicateWeaponsUnlockTest() : InProcessRunTest("quorbel-duplicates-") {}
};

// Seconds of game time. The father is taken once the family has landed; the stick is pushed
// right, up, left and down in turn for the whole mission; the father's attack and special keys
// from the commander's arrival on; the result screen's continue button; the lesson's ten parts;
// the program going to the background.
constexpr double kFatherAt = 10, kWalkFrom = 10, kWalkStep = 3, kWalkTo = 184;
constexpr double kAttackFrom = 72, kAttackTo = 140;
constexpr int kContinueX = 960, kContinueY = 72;
constexpr double kContinueAt = 203;
constexpr double kLessonTapFrom = 206.5, kLessonTapStep = 1.2;
constexpr int kLessonParts = 10;
constexpr double kPauseAt = 220;

std::string Script() {
    std::ostringstream s;
    s << "# the father\n";
    for (int k = 0; k < 3; ++k) s << "@" << kFatherAt + k << "s key 3\n";
    s << "# the stick, round and round\n";
    const int dirs[4][2] = {{300, 0}, {0, 200}, {-300, 0}, {0, -200}};
    int i = 0;
    for (double t = kWalkFrom; t < kWalkTo; t += kWalkStep, ++i) {
        const int* d = dirs[i % 4];
        s << "@" << t << "s drag 280 250 " << 280 + d[0] << " " << 250 + d[1] << " " << kWalkStep - 0.2
          << "s\n";
    }
    s << "# the father's gun, once the commander has come\n";
    for (double t = kAttackFrom; t < kAttackTo; t += 0.5) s << "@" << t << "s key space\n";
    for (double t = kAttackFrom + 0.25; t < kAttackTo; t += 2) s << "@" << t << "s key w\n";
    s << "# the result screen's continue button, the lesson, the background\n";
    s << "@" << kContinueAt << "s tap " << kContinueX << " " << kContinueY << "\n";
    for (int p = 0; p < kLessonParts; ++p)
        s << "@" << kLessonTapFrom + kLessonTapStep * p << "s tap 960 600\n";
    s << "@" << kPauseAt << "s pause\n";
    return s.str();
}

TEST_F(DuplicateWeaponsUnlockTest, SurvivingWithoutAKillBringsTheCommanderWhoseRewardUnlocksTheDuplicates) {
    ASSERT_EQ(
        e2e::InChild([&] { return e2e::WriteReturningSave((dir / "data").string(), PrepareNinthArea); }), 0);
    engine::RunOptions options = Options(Script(), kPauseAt + 1, {});
    options.level = std::pair{kArea, kStage};
    // Half a minute after the save: no time away to settle.
    options.now = "2025-03-01T11:00:30";
    Record r;
    const std::string resultShot = Shot("result"), lessonShot = Shot("lesson");
    ASSERT_EQ(Run(options,
                  [&] {
                      auto* w =
                          engine::Scene::Get().CreateObject("UnlockWatcher")->AddComponent<UnlockWatcher>();
                      w->record = &r;
                      w->resultShot = resultShot;
                      w->lessonShot = lessonShot;
                  }),
              0);

    // The mission: the family landed before the father was taken; sixty seconds later, without a
    // kill, the commander came; the father felled him, and the time ran out.
    ASSERT_GT(r.landedAt, 0) << "the family never landed";
    EXPECT_LT(r.landedAt, kFatherAt);
    ASSERT_GT(r.commanderAt, 0) << "the commander never came";
    EXPECT_NEAR(r.commanderAt, r.landedAt + 60, 1.5);
    EXPECT_EQ(r.progressAtCommander, 60);
    EXPECT_LT(r.commanderAt, kAttackFrom);
    EXPECT_TRUE(r.firstKillAt < 0 || r.firstKillAt > r.commanderAt) << "a kill at " << r.firstKillAt;
    ASSERT_GT(r.commanderDownAt, r.commanderAt) << "the commander was not beaten";
    EXPECT_LT(r.commanderDownAt, kAttackTo);
    EXPECT_NEAR(r.missionEndAt, r.landedAt + 180, 1.5) << "the mission ran out its time";

    // The result screen, up before its continue button was tapped, showed the commander's
    // reward: the box of the duplicate weapons, drawn in the screenshot where the game put it.
    ASSERT_GT(r.resultAt, r.missionEndAt);
    EXPECT_LT(r.resultAt + kShotDelay, kContinueAt) << "the screenshot comes before the tap";
    EXPECT_TRUE(r.rewardBox);
    ASSERT_TRUE(r.rewardIcon.has_value()) << "no reward icon drawn";
    const engine::Image result = Load("result");
    EXPECT_GE(shots::Share(result, *r.rewardIcon, r.rewardIcon->colour, 4), 0.5);
    EXPECT_GT(r.resultClosedAt, kContinueAt);

    // Back on the world map the lesson of the duplicates played its ten parts, one tap each, and
    // flagged the shop.
    ASSERT_GT(r.lessonAt, r.resultClosedAt - 0.1) << "the lesson never opened";
    EXPECT_LT(r.lessonAt, kLessonTapFrom);
    EXPECT_GT(r.lessonClosedAt, kLessonTapFrom + kLessonTapStep * (kLessonParts - 1));
    EXPECT_LT(r.lessonClosedAt, kPauseAt);
    const std::vector<std::pair<std::string, int>> dialogs = {{"speaker_dad", 2}, {"speaker_alien", 3},
                                                              {"speaker_dad", 1}, {"speaker_mom", 1},
                                                              {"speaker_kid", 1}, {"speaker_alien", 2}};
    EXPECT_EQ(r.dialogs, dialogs)
        << "the father, the trader, the father, the mother, the daughter, the trader";
    EXPECT_TRUE(r.shopFlagged);
    ASSERT_TRUE(r.speaker.has_value()) << "no speaker drawn";
    EXPECT_GE(shots::Share(Load("lesson"), *r.speaker, r.speaker->colour, 4), 0.5);
    EXPECT_EQ(r.lessonText, "The trader is back, and he looks very pleased with himself.");

    // The autosave of the background holds it all.
    EXPECT_EQ(e2e::InChild([&] { return e2e::ReadAutosave((dir / "data").string(), ReadUnlock); }), 63);
}

}  // namespace
