/*
 * Exercises the sound manager: which of its fifteen effect sources a sound gets, how long a repeat
 * is refused, and how music starts, continues, fades, pauses and changes volume. The first fixture
 * runs on the null audio device over short-lived fake clips, and its tests read the device's event
 * log to see what was played where and from which position. Time moves only through Frame, which
 * updates the scene, then the audio, then ends the frame. Effects are refused just after creation,
 * so tests load the clips and let a little time pass first. The second fixture loads the real
 * clips to prove that they exist and decode.
 */
#include "core/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/app/EngineComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "state/PlayerData.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace engine;
using SFX = SoundManager::SFX;
using Music = SoundManager::Music;
using Action = AudioSystem::Event::Action;
using EventType = GameEventManager::EventType;

namespace {

// Clip lengths of the fixture, in seconds: effects ring long enough to keep their sources busy.
constexpr double EFFECT_SECONDS = 1;
// Longer than any position the tests reach (the highest is 64.85 s), so a level track never wraps
// around during a check.
constexpr double LEVEL_SECONDS = 120;
// Short enough to be played to its end, which the restart test does by running 30.5 s.
constexpr double OTHER_MUSIC_SECONDS = 30;
// The manager squares the music setting before applying it to the source, so the expected volume
// is the default times itself. Effects are not squared.
constexpr float MUSIC_VOLUME = SoundManager::MUSIC_DEFAULT_VOLUME * SoundManager::MUSIC_DEFAULT_VOLUME;

// These enum values delimit the priority bands and are no sounds: they have no path, no load step
// and no clip.
bool IsMarker(SFX sfx) {
    return sfx == SFX::LOW_PRIO || sfx == SFX::MID_PRIO || sfx == SFX::HIGH_PRIO || sfx == SFX::MAX_SFX;
}

// The bus, a game manager (only its state, not started) with a player record, and the sound
// manager made from its template, on the null device. The clips are header-only stand-ins under a
// temporary assets root; the two templates are copied there from the real assets.
class SoundManagerTest : public ::testing::Test {
protected:
    // The order matters: files first, then the cache and the registrations, then the audio device,
    // the bus and the game manager, and last the sound manager, whose Create registers with the
    // bus. A fatal failure here skips the test body, but TearDown still runs.
    void SetUp() override {
        Scene::Get().Clear();
        // copy_file does not create folders, so the target folder has to be there first.
        std::filesystem::create_directories(assets.Root() / "Prefabs");
        for (const char* t : {"Prefabs/SoundManager.json", "Prefabs/SFXAudioSource.json"})
            std::filesystem::copy_file(std::filesystem::path(QUORBEL_ASSET_DIR) / t, assets.Root() / t);
        for (int i = 0; i < SoundManager::SFX_SLOT_COUNT; ++i) {
            const std::string_view path = SoundManager::GetSFXPath(static_cast<SFX>(i));
            // Markers have an empty path and get no file. Some effects share a path, for example
            // START and CHARACTER_CONFIRM; their clip is simply added twice with the same content.
            if (!path.empty()) AddClip(std::string(path), EFFECT_SECONDS);
        }
        for (const char* p : {SoundManager::BGM_LEVEL_V1, SoundManager::BGM_LEVEL_V2,
                              SoundManager::BGM_LEVEL_V3, SoundManager::BGM_LEVEL_V4})
            AddClip(p, LEVEL_SECONDS);
        for (const char* p : {SoundManager::BGM_INTRO, SoundManager::BGM_WORLDMAP, SoundManager::BGM_DIALOG,
                              SoundManager::BGM_TIMEFREEZE})
            AddClip(p, OTHER_MUSIC_SECONDS);

        // Templates cached under another root must go before the copies in the temporary folder
        // are used.
        TemplateLibrary::Get().ClearCache();
        RegisterEngineComponents();
        RegisterGameComponents();
        audio.Init(true);
        bus = Scene::Get().CreateObject("bus")->AddComponent<GameEventManager>();
        gm = std::make_unique<GameManager>();
        gm->playerData = std::make_unique<PlayerData>();
        // The manager is built outside the scene, so the global pointer is set by hand. The level
        // track choice and the loading check look at its state.
        GameManager::instance = gm.get();
        SceneObject* object = PrefabFactory::Create(PrefabFactory::SOUND_MANAGER);
        ASSERT_NE(object, nullptr);
        sm = object->GetComponent<SoundManager>();
        ASSERT_NE(sm, nullptr);
        sm->Create();
    }
    // The scene is cleared while the audio system is still up, so that the sources go before the
    // device does. The cache is dropped because the next test has another temporary root.
    void TearDown() override {
        gm.reset();
        Scene::Get().Clear();
        audio.Shutdown();
        TemplateLibrary::Get().ClearCache();
    }

    void AddClip(const std::string& path, double seconds) {
        // 100 samples a second: the null device only reads the length from the header.
        assets.Add(path + ".wav", audiotest::ToneWav(seconds, 100));
    }
    // Everything the first load brings in.
    void LoadAll() {
        // The intro clip is not part of steps 0 to 9 and has its own call.
        sm->PrepareIntro();
        for (int step = 0; step <= 9; ++step) sm->Init(step);
    }
    // One engine frame, in the order the app runs it.
    void Frame(float dt) {
        // The scene's components see the new time step before the audio clock advances, and
        // removal of objects comes last. Changing this order would shift the positions and times
        // that the tests expect.
        Scene::Get().Update(dt);
        audio.Update(dt);
        Scene::Get().EndFrame();
    }
    void Run(float seconds, float dt = 0.1f) {
        // Rounds to the nearest frame count because the float quotient may fall just below a whole
        // number: 1.1 s at 0.1 s must give 11 frames, not 10.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) Frame(dt);
    }
    // Lets the repeat guard of every effect run out.
    void Settle() { Frame(0.1f); }

    std::vector<AudioSystem::Event> EventsOf(const AudioSource* source, Action action) const {
        std::vector<AudioSystem::Event> out;
        // The log keeps growing until ClearEvents, so the result covers everything the source did
        // since then, oldest first.
        for (const AudioSystem::Event& e : audio.Events())
            if (e.sourceId == source->Id() && e.action == action) out.push_back(e);
        return out;
    }
    std::vector<AudioSystem::Event> Plays(const AudioSource* source) const {
        return EventsOf(source, Action::PLAY);
    }
    AudioSource* Bgm() const { return sm->bgmAudioSource.Get(); }
    AudioSource* Effect(int i) const { return sm->sfxAudioSource[static_cast<size_t>(i)].Get(); }
    // Indices of the effect sources playing now.
    std::vector<int> Busy() const {
        // Indices come out in ascending order, so the result can be compared directly with Range.
        std::vector<int> out;
        for (int i = 0; i < SoundManager::SFX_SOURCE_COUNT; ++i)
            if (Effect(i)->IsPlaying()) out.push_back(i);
        return out;
    }
    // All PLAY events of every effect source, oldest first.
    std::vector<std::string> EffectPlays() const {
        std::vector<std::string> out;
        for (const AudioSystem::Event& e : audio.Events()) {
            if (e.action != Action::PLAY) continue;
            // Events of the music source match no effect source and are left out.
            for (int i = 0; i < SoundManager::SFX_SOURCE_COUNT; ++i)
                if (e.sourceId == Effect(i)->Id()) out.push_back(e.clipPath);
        }
        return out;
    }

    // Declared first, therefore destroyed last: the temporary files outlive the other members.
    audiotest::TempAssets assets;
    AudioSystem& audio = AudioSystem::Get();
    // Owned by the scene, like sm below; both pointers are invalid once the scene has been
    // cleared.
    GameEventManager* bus = nullptr;
    std::unique_ptr<GameManager> gm;
    SoundManager* sm = nullptr;
};

// The upper bound is excluded: Range(10, 15) is 10, 11, 12, 13, 14.
std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i < to; ++i) out.push_back(i);
    return out;
}

}  // namespace

// --- creation and loading ---

TEST_F(SoundManagerTest, CreateMakesTheMusicSourceAndFifteenEffectSourcesOnce) {
    ASSERT_NE(Bgm(), nullptr);
    // The music source sits on the manager's own object, while the effect sources are separate
    // objects at the scene root.
    EXPECT_EQ(&Bgm()->Object(), &sm->Object());
    EXPECT_TRUE(Bgm()->loop);
    EXPECT_FLOAT_EQ(Bgm()->Volume(), MUSIC_VOLUME);
    for (int i = 0; i < SoundManager::SFX_SOURCE_COUNT; ++i) {
        ASSERT_NE(Effect(i), nullptr) << i;
        EXPECT_EQ(Effect(i)->Object().Parent(), nullptr);
        EXPECT_NE(&Effect(i)->Object(), &sm->Object());
        EXPECT_FLOAT_EQ(Effect(i)->Volume(), SoundManager::SFX_DEFAULT_VOLUME);
        for (int j = 0; j < i; ++j) EXPECT_NE(Effect(i), Effect(j));
    }
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(bus->Receivers().empty());
    EXPECT_EQ(bus->Receivers().front(), sm);

    // A second Create must change nothing: no further objects, the same sources, and no second
    // entry on the bus, which would deliver events twice.
    const size_t objects = Scene::Get().ObjectCount();
    AudioSource* first = Effect(0);
    sm->Create();
    EXPECT_EQ(Scene::Get().ObjectCount(), objects);
    EXPECT_EQ(Effect(0), first);
    EXPECT_EQ(bus->Receivers().size(), 1u);
}

TEST_F(SoundManagerTest, EachStepLoadsItsClips) {
    struct Case {
        SFX sfx;
        const char* path;
        int step;
    };
    // Samples from the path and step tables. START and CHARACTER_CONFIRM share one file but load
    // in different steps, so the step belongs to the effect, not to the file.
    const Case cases[] = {
        {SFX::AXE_HIT, "Sound/sfx/AxeHit_qb", 5},
        {SFX::LOOT_DROP, "Sound/sfx/LootDrop_qb", 6},
        {SFX::SPIT_IMPACT, "Sound/sfx/SpitImpact_qb", 8},
        {SFX::VEGGY_SPLASH, "Sound/sfx/VeggieSplash_qb", 7},
        {SFX::THROW, "Sound/sfx/GranadeThrow_qb", 7},
        {SFX::CRIT, "Sound/sfx/Start_qb", 8},
        {SFX::CASH_GAIN_V2, "Sound/sfx/menu/CashGain_qb_B", 9},
        {SFX::KLICK, "Sound/sfx/menu/klick_qb", 9},
        {SFX::COMMANDER_SPLASH, "Sound/sfx/CommanderSplash", 8},
        {SFX::START, "Sound/sfx/menu/CharacterConfirm_qb", 8},
        {SFX::CHARACTER_CONFIRM, "Sound/sfx/menu/CharacterConfirm_qb", 9},
        {SFX::ENTER_BUILDING, "Sound/sfx/menu/BuildingClick_qb", 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoundManager::GetSFXPath(c.sfx), c.path) << static_cast<int>(c.sfx);
        EXPECT_EQ(SoundManager::GetSFXLoadStep(c.sfx), c.step) << static_cast<int>(c.sfx);
    }
    // Every effect has a path and a step of 5 to 9; the markers and values outside have neither.
    for (int i = -1; i <= SoundManager::SFX_SLOT_COUNT; ++i) {
        const auto sfx = static_cast<SFX>(i);
        const bool effect = i >= 0 && i < SoundManager::SFX_SLOT_COUNT && !IsMarker(sfx);
        EXPECT_EQ(SoundManager::GetSFXPath(sfx).empty(), !effect) << i;
        const int step = SoundManager::GetSFXLoadStep(sfx);
        EXPECT_TRUE(effect ? step >= 5 && step <= 9 : step == -1) << i;
    }

    // Step 5 alone must leave an effect of step 6 unloaded. The loop below then runs step 5 a
    // second time.
    sm->Init(5);
    EXPECT_TRUE(sm->sfxList[static_cast<int>(SFX::AXE_HIT)]->IsLoaded());
    EXPECT_EQ(sm->sfxList[static_cast<int>(SFX::LOOT_DROP)], nullptr);
    for (int step = 0; step <= 9; ++step) {
        // Checked before each step, the last included: the flag may turn true only when step 9 has
        // finished.
        EXPECT_FALSE(sm->mayContinueMusic) << step;
        sm->Init(step);
    }
    EXPECT_TRUE(sm->mayContinueMusic);
    // Shows that the steps leave the intro alone.
    EXPECT_EQ(sm->bgmIntro, nullptr);
    sm->PrepareIntro();
    for (const AudioClipPtr& clip : {sm->bgmIntro, sm->bgmWorldmap, sm->bgmDialog, sm->bgmTimefreeze,
                                     sm->bgmLevelV1, sm->bgmLevelV2, sm->bgmLevelV3, sm->bgmLevelV4}) {
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->IsLoaded()) << clip->Path();
    }
    for (int i = 0; i < SoundManager::SFX_SLOT_COUNT; ++i) {
        const AudioClipPtr& clip = sm->sfxList[static_cast<size_t>(i)];
        if (IsMarker(static_cast<SFX>(i))) {
            EXPECT_EQ(clip, nullptr) << i;
        } else {
            ASSERT_NE(clip, nullptr) << i;
            EXPECT_EQ(clip->Path(), SoundManager::GetSFXPath(static_cast<SFX>(i)));
        }
    }
    // Steps outside 0 to 9 load nothing.
    const int loaded = sm->loadedSteps;
    sm->Init(-1);
    sm->Init(10);
    EXPECT_EQ(sm->loadedSteps, loaded);
}

TEST_F(SoundManagerTest, AMissingClipPlaysAsSilenceWithoutALogLine) {
    std::filesystem::remove(assets.Root() / "Sound/sfx/menu/klick_qb.wav");
    Log::Capture capture;
    LoadAll();
    Settle();
    sm->PlaySFX(SFX::KLICK);
    EXPECT_TRUE(Busy().empty());
    // The play is still logged, marked as missing, yet no source becomes busy. A missing file
    // therefore cannot block a source for other effects.
    ASSERT_EQ(EffectPlays(), std::vector<std::string>{"Sound/sfx/menu/klick_qb"});
    EXPECT_TRUE(audio.Events().back().missing);
    EXPECT_TRUE(capture.Lines().empty());
}

// --- effects ---

TEST_F(SoundManagerTest, NoEffectPlaysUntilTheRepeatGuardHasRunOutAfterCreate) {
    LoadAll();
    sm->PlaySFX(SFX::KLICK);
    Frame(0.02f);
    sm->PlaySFX(SFX::KLICK);
    Frame(0.02f);
    sm->PlaySFX(SFX::KLICK);
    EXPECT_TRUE(EffectPlays().empty());
    Frame(0.02f);
    sm->PlaySFX(SFX::KLICK);
    EXPECT_EQ(EffectPlays().size(), 1u);
}

TEST_F(SoundManagerTest, TheFramesOfAFirstLoadWithoutIntroAreNotCounted) {
    LoadAll();
    // With these two settings and no intro on screen the manager leaves its timers untouched. A
    // full second passes, the timer still reads 0, and the guard keeps refusing.
    gm->isLoading = true;
    gm->loadingState = GameManager::LoadingState::INITIAL;
    Run(1);
    sm->PlaySFX(SFX::KLICK);
    EXPECT_TRUE(EffectPlays().empty());
    EXPECT_FLOAT_EQ(sm->sfxLastPlayTime[0], 0);

    // With the intro on screen (or in any other loading state) the timers run.
    gm->showIntroScreen = true;
    Frame(0.1f);
    sm->PlaySFX(SFX::KLICK);
    EXPECT_EQ(EffectPlays().size(), 1u);
}

TEST_F(SoundManagerTest, TheSameEffectTwiceInAFramePlaysOnceAndAgainAfterTheGuard) {
    LoadAll();
    Settle();
    sm->PlaySFX(SFX::AXE_HIT);
    // Refused because the same effect was played in this frame. BULLET_HIT has its own timer and
    // is not held back.
    sm->PlaySFX(SFX::AXE_HIT);
    sm->PlaySFX(SFX::BULLET_HIT);
    EXPECT_EQ(EffectPlays(), (std::vector<std::string>{"Sound/sfx/AxeHit_qb", "Sound/sfx/BulletHit_qb"}));
    Frame(0.04f);
    sm->PlaySFX(SFX::AXE_HIT);
    EXPECT_EQ(EffectPlays().size(), 2u);
    Frame(0.02f);
    // 0.06 s after the accepted play. The refused attempt at 0.04 s must not have restarted the
    // timer, or this one would be only 0.02 s old and refused as well.
    sm->PlaySFX(SFX::AXE_HIT);
    EXPECT_EQ(EffectPlays().size(), 3u);
    EXPECT_EQ(sm->lastSFX, SFX::AXE_HIT);
}

TEST_F(SoundManagerTest, EachBandFillsItsSourcesAndThenDropsOrStealsTheLast) {
    struct Case {
        const char* name;
        SFX first;  // effects first, first+1, ... are played, one each
        int firstSource;
        bool steals;  // with the band full, a further effect replaces source 14
    };
    // The bands overlap at the upper end: low effects may use sources 10 to 14, mid 5 to 14, high
    // 0 to 14. The test counts upward from the first effect, so the enum needs one more effect in
    // the band than the band has sources, 16 for the high one.
    const Case cases[] = {
        {"low", SFX::AXE_HIT, 10, false},
        {"mid", SFX::AXE_ATTACK, 5, false},
        {"high", SFX::ULTI_ACTIVATE, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadAll();
        // The previous case leaves its sources playing. They are stopped, the guards run out, and
        // only then is the log cleared, so the counts below begin at zero.
        for (int i = 0; i < SoundManager::SFX_SOURCE_COUNT; ++i) Effect(i)->Stop();
        Settle();
        audio.ClearEvents();
        // Gives 5, 10 and 15 sources for the three cases.
        const int bandSize = SoundManager::SFX_SOURCE_COUNT - c.firstSource;
        for (int i = 0; i < bandSize; ++i) sm->PlaySFX(static_cast<SFX>(static_cast<int>(c.first) + i));
        EXPECT_EQ(Busy(), Range(c.firstSource, SoundManager::SFX_SOURCE_COUNT));
        for (int i = 0; i < bandSize; ++i) {
            const auto sfx = static_cast<SFX>(static_cast<int>(c.first) + i);
            // Sources are taken in ascending order, so the effect number i of the band must be on
            // the source number i of the band.
            ASSERT_EQ(Plays(Effect(c.firstSource + i)).size(), 1u);
            EXPECT_EQ(Plays(Effect(c.firstSource + i))[0].clipPath, SoundManager::GetSFXPath(sfx));
        }

        const auto extra = static_cast<SFX>(static_cast<int>(c.first) + bandSize);
        sm->PlaySFX(extra);
        const std::vector<AudioSystem::Event> last = Plays(Effect(14));
        if (c.steals) {
            // Source 14 was stopped once and then started with the new clip, which makes two
            // plays. The timer of the new effect is back at 0, so it counts as played and its
            // guard runs.
            ASSERT_EQ(last.size(), 2u);
            EXPECT_EQ(last[1].clipPath, SoundManager::GetSFXPath(extra));
            EXPECT_EQ(EventsOf(Effect(14), Action::STOP).size(), 1u);
            EXPECT_FLOAT_EQ(sm->sfxLastPlayTime[static_cast<size_t>(extra)], 0);
        } else {
            EXPECT_EQ(last.size(), 1u);
            EXPECT_EQ(EffectPlays().size(), static_cast<size_t>(bandSize));
        }
        // The same sources are busy either way: a dropped effect changes nothing, and a stolen
        // source is at once in use again.
        EXPECT_EQ(Busy(), Range(c.firstSource, SoundManager::SFX_SOURCE_COUNT));
    }
}

TEST_F(SoundManagerTest, ALowEffectIsDroppedWhileItsSourcesAreBusyEvenWithTheOthersFree) {
    LoadAll();
    Settle();
    for (SFX sfx : {SFX::AXE_HIT, SFX::AXE_HIT_SPECIAL, SFX::BULLET_HIT, SFX::BULLET_HIT_UFO, SFX::PIN_HIT})
        sm->PlaySFX(sfx);
    // The sixth low effect finds 10 to 14 busy and is dropped although 0 to 9 are free, which
    // keeps room for more important sounds.
    sm->PlaySFX(SFX::PIN_HIT_SPECIAL);
    EXPECT_EQ(Busy(), Range(10, 15));
    EXPECT_EQ(EffectPlays().size(), 5u);

    // With every source busy a mid effect is dropped; a high one takes source 14.
    for (int i = 0; i < 5; ++i) sm->PlaySFX(static_cast<SFX>(static_cast<int>(SFX::AXE_ATTACK) + i));
    // The mid effects took 5 to 9, the first free ones in their band; the high ones now take 0 to
    // 4, and all fifteen are busy.
    for (int i = 0; i < 5; ++i) sm->PlaySFX(static_cast<SFX>(static_cast<int>(SFX::ULTI_ACTIVATE) + i));
    EXPECT_EQ(Busy(), Range(0, 15));
    sm->PlaySFX(SFX::KLICK);
    EXPECT_EQ(EffectPlays().size(), 15u);
    sm->PlaySFX(SFX::ALERT);
    EXPECT_EQ(EffectPlays().back(), "Sound/sfx/Alert_qb");
    EXPECT_EQ(Plays(Effect(14)).back().clipPath, "Sound/sfx/Alert_qb");

    // A source whose clip has ended is free again.
    Run(1.1f);
    EXPECT_TRUE(Busy().empty());
    sm->PlaySFX(SFX::PIN_HIT_SPECIAL);
    EXPECT_EQ(Busy(), std::vector<int>{10});
}

TEST_F(SoundManagerTest, CashGainsWithinASecondRepeatTheirVariant) {
    LoadAll();
    Settle();
    Random::Seed(7);
    // Puts the time since the last gain above a second, so the first call below picks a variant
    // afresh.
    sm->lastCashSFXPlayed = 5;
    for (int i = 0; i < 3; ++i) {
        sm->PlaySFXCashGain();
        // 0.3 s is longer than the repeat guard, so the same effect is accepted again, and shorter
        // than the second within which the variant is kept.
        Run(0.3f);
    }
    const std::vector<std::string> plays = EffectPlays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[1], plays[0]);
    EXPECT_EQ(plays[2], plays[0]);
    // The stored variation is an offset from CASH_GAIN in the enum, so the variants must stay next
    // to each other there.
    EXPECT_EQ(SoundManager::GetSFXPath(
                  static_cast<SFX>(static_cast<int>(SFX::CASH_GAIN) + sm->lastCashSFXVariation)),
              plays[0]);

    // After a pause of more than a second every variant comes up again.
    bool other = false;
    // A random pick may give the same variant several times in a row, hence up to 40 tries; the
    // loop stops at the first different one.
    for (int i = 0; i < 40 && !other; ++i) {
        Run(1.1f);
        sm->PlaySFXCashGain();
        other = EffectPlays().back() != plays[0];
    }
    EXPECT_TRUE(other);
}

// --- music ---

TEST_F(SoundManagerTest, TheLevelTrackFollowsTheAreaAndTheToggle) {
    LoadAll();
    struct Case {
        int area;
        bool toggle;
        const char* path;
    };
    // Areas 3 and 7 use track V3 and areas 8 and 9 use V4, whatever the toggle says. For 0 and 5
    // the toggle decides between V1 and V2.
    const Case cases[] = {
        {0, true, SoundManager::BGM_LEVEL_V1},  {0, false, SoundManager::BGM_LEVEL_V2},
        {5, true, SoundManager::BGM_LEVEL_V1},  {3, true, SoundManager::BGM_LEVEL_V3},
        {7, false, SoundManager::BGM_LEVEL_V3}, {7, true, SoundManager::BGM_LEVEL_V3},
        {8, true, SoundManager::BGM_LEVEL_V4},  {9, false, SoundManager::BGM_LEVEL_V4},
    };
    for (const Case& c : cases) {
        gm->playerData->currentLevelArea = c.area;
        sm->toggleMainLevelLoop = c.toggle;
        sm->StartMusic(Music::LEVEL);
        ASSERT_FALSE(Plays(Bgm()).empty());
        EXPECT_EQ(Plays(Bgm()).back().clipPath, c.path) << c.area << " " << c.toggle;
        EXPECT_FALSE(sm->mayContinueMusic);
    }
    // Without a game manager the area counts as 0.
    GameManager::instance = nullptr;
    sm->toggleMainLevelLoop = false;
    sm->StartMusic(Music::LEVEL);
    EXPECT_EQ(Plays(Bgm()).back().clipPath, SoundManager::BGM_LEVEL_V2);
}

TEST_F(SoundManagerTest, StartingATrackSetsItsClipVolumeAndRestartRule) {
    LoadAll();
    struct Case {
        Music music;
        const char* path;
        bool mayContinue;
    };
    // The order of the rows matters for the last one: NONE keeps whatever clip was set, here the
    // dialog track from the row before, but still turns off the restart.
    const Case cases[] = {
        {Music::INTRO, SoundManager::BGM_INTRO, false},
        {Music::WORLDMAP, SoundManager::BGM_WORLDMAP, true},
        {Music::DIALOG, SoundManager::BGM_DIALOG, true},
        {Music::TIMEFREEZE, SoundManager::BGM_TIMEFREEZE, true},
        {Music::SETTINGS_PAUSE, SoundManager::BGM_DIALOG, true},
        {Music::NONE, SoundManager::BGM_DIALOG, false},  // keeps the clip
    };
    for (const Case& c : cases) {
        sm->StartMusic(c.music, 2);
        // Taken as a copy, because Plays returns a temporary list.
        const AudioSystem::Event e = Plays(Bgm()).back();
        EXPECT_EQ(e.clipPath, c.path) << static_cast<int>(c.music);
        EXPECT_FLOAT_EQ(e.volume, MUSIC_VOLUME);
        EXPECT_FLOAT_EQ(e.clipTime, 2);
        EXPECT_EQ(sm->mayContinueMusic, c.mayContinue) << static_cast<int>(c.music);
        EXPECT_EQ(sm->currentMusic, c.music);
        EXPECT_TRUE(Bgm()->IsPlaying());
        EXPECT_TRUE(sm->musicPlaying);
    }
}

TEST_F(SoundManagerTest, TheLevelTrackContinuesOneSecondLaterAfterTheTimeFreeze) {
    LoadAll();
    sm->StartMusic(Music::LEVEL);
    Run(20);
    sm->StartMusic(Music::TIMEFREEZE);
    // 20 s played plus the one second that the time freeze adds gives 21.
    EXPECT_NEAR(sm->levelLoopTime, 21, 1e-3);
    Run(6);
    sm->StartMusic(Music::LEVEL, 0);
    AudioSystem::Event e = Plays(Bgm()).back();
    EXPECT_EQ(e.clipPath, SoundManager::BGM_LEVEL_V2);
    // The start time of 0 passed in is overridden by the stored position, and the six seconds of
    // the freeze do not count. The flag is then used up.
    EXPECT_NEAR(e.clipTime, 21, 1e-3);
    EXPECT_FALSE(sm->continueLevelLoop);

    // Started once more, it begins where it is told to.
    sm->StartMusic(Music::LEVEL, 61.85f);
    // With the flag cleared the caller's start time counts again.
    EXPECT_NEAR(Plays(Bgm()).back().clipTime, 61.85f, 1e-3);

    // The settings track keeps the position as it is; a new mission forgets it.
    Run(3);
    sm->StartMusic(Music::SETTINGS_PAUSE);
    // 61.85 + 3 = 64.85, without the extra second that the time freeze adds.
    EXPECT_NEAR(sm->levelLoopTime, 64.85f, 1e-3);
    sm->StartMusic(Music::LEVEL);
    EXPECT_NEAR(Plays(Bgm()).back().clipTime, 64.85f, 1e-3);
    sm->StartMusic(Music::TIMEFREEZE);
    sm->StopMusic();
    // The toggle switches from V2 to V1 and discards the position that the freeze had stored, so
    // the track starts at 0.
    sm->ToggleMainLevelLoop();
    sm->StartMusic(Music::LEVEL);
    e = Plays(Bgm()).back();
    EXPECT_EQ(e.clipPath, SoundManager::BGM_LEVEL_V1);
    EXPECT_FLOAT_EQ(e.clipTime, 0);
}

TEST_F(SoundManagerTest, AFadeTakesOneSecondAndEndsTheMusic) {
    LoadAll();
    sm->StartMusic(Music::WORLDMAP);
    sm->FadeOutMusic();
    EXPECT_TRUE(sm->fadeOutMusic);
    // Two frames of 0.25 s, half of the fade. Quarter seconds are exact in binary, so the
    // multiplier can be compared closely.
    Run(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(sm->musicVolumeMultiplier, 0.5f);
    EXPECT_NEAR(Bgm()->Volume(), MUSIC_VOLUME * 0.5f, 1e-4);
    EXPECT_TRUE(Bgm()->IsPlaying());
    Run(0.5f, 0.25f);
    EXPECT_FALSE(Bgm()->IsPlaying());
    EXPECT_FALSE(sm->fadeOutMusic);
    // Were this still true, the update would start the world-map track again once it found the
    // source silent.
    EXPECT_FALSE(sm->mayContinueMusic);
    // The world-map track does not come back by itself.
    Run(1);
    EXPECT_FALSE(Bgm()->IsPlaying());
    EXPECT_EQ(Plays(Bgm()).size(), 1u);

    // Nothing to fade when nothing plays; a new track starts at full volume.
    sm->FadeOutMusic();
    EXPECT_FALSE(sm->fadeOutMusic);
    sm->StartMusic(Music::DIALOG);
    EXPECT_FLOAT_EQ(Bgm()->Volume(), MUSIC_VOLUME);
    EXPECT_FLOAT_EQ(sm->musicVolumeMultiplier, 1);
}

TEST_F(SoundManagerTest, OnlyTheWorldMapAndDialogTracksStartAgainWhenTheyEnd) {
    LoadAll();
    // The template's source loops; without looping the manager's restart rule shows.
    Bgm()->loop = false;
    struct Case {
        Music music;
        bool restarts;
    };
    for (const Case c : {Case{Music::WORLDMAP, true}, Case{Music::DIALOG, true}, Case{Music::INTRO, false},
                         Case{Music::TIMEFREEZE, false}}) {
        sm->StartMusic(c.music);
        // Cleared after the start, so a play found below can only be the manager's own restart.
        audio.ClearEvents();
        // Runs half a second past the end of the 30 s clip, enough for exactly one restart.
        Run(static_cast<float>(OTHER_MUSIC_SECONDS) + 0.5f);
        EXPECT_EQ(Bgm()->IsPlaying(), c.restarts) << static_cast<int>(c.music);
        EXPECT_EQ(Plays(Bgm()).size(), c.restarts ? 1u : 0u);
    }
    // Stopped, a track stays stopped.
    sm->StartMusic(Music::DIALOG);
    sm->StopMusic();
    Run(1);
    EXPECT_FALSE(Bgm()->IsPlaying());
    EXPECT_FALSE(sm->musicPlaying);
}

TEST_F(SoundManagerTest, PauseRemembersThePositionAndResumeContinuesThere) {
    LoadAll();
    sm->StartMusic(Music::LEVEL);
    Run(12);
    sm->PauseMusic();
    EXPECT_FALSE(Bgm()->IsPlaying());
    EXPECT_TRUE(sm->pausedMusic);
    EXPECT_NEAR(sm->resumeMusicTime, 12, 1e-3);
    // The time spent paused must not move the stored position; the track continues at 12 s, not
    // 14.
    Run(2);
    sm->ResumeMusic();
    EXPECT_TRUE(Bgm()->IsPlaying());
    EXPECT_NEAR(Plays(Bgm()).back().clipTime, 12, 1e-3);
    EXPECT_FALSE(sm->pausedMusic);
    const size_t plays = Plays(Bgm()).size();
    // A second resume finds no pause and must not start the track over.
    sm->ResumeMusic();
    EXPECT_EQ(Plays(Bgm()).size(), plays);

    // A new mission forgets a pause.
    sm->PauseMusic();
    sm->ToggleMainLevelLoop();
    sm->ResumeMusic();
    EXPECT_FALSE(Bgm()->IsPlaying());
}

// --- volumes ---

TEST_F(SoundManagerTest, TheMusicSliderSetsTheSquaredVolume) {
    LoadAll();
    sm->StartMusic(Music::WORLDMAP);
    bus->SendEvent(EventType::GAME_EVENT_TOGGLE_MUSIC_VOLUME, 0.5f);
    // Gives an event that the bus may hold back a frame in which to arrive, before the result is
    // checked.
    Frame(0.02f);
    EXPECT_FLOAT_EQ(sm->musicDefaultVolume, 0.5f);
    EXPECT_FLOAT_EQ(Bgm()->Volume(), 0.25f);
    // 0.5 squared is 0.25, which on a channel scale with 128 as full volume gives 32.
    EXPECT_EQ(audio.ChannelVolume(Bgm()->Channel()), 32);

    // Values from outside are kept in range; a NaN changes nothing.
    bus->SendEvent(EventType::GAME_EVENT_TOGGLE_MUSIC_VOLUME, 3.0f);
    // 3.0 is limited to 1. The NaN that follows must leave this value alone, as no comparison
    // could bring it into range.
    Frame(0.02f);
    EXPECT_FLOAT_EQ(sm->musicDefaultVolume, 1);
    bus->SendEvent(EventType::GAME_EVENT_TOGGLE_MUSIC_VOLUME, std::nanf(""));
    Frame(0.02f);
    EXPECT_FLOAT_EQ(sm->musicDefaultVolume, 1);
    EXPECT_TRUE(EffectPlays().empty());
}

TEST_F(SoundManagerTest, TheEffectsSliderPlaysItsSampleAtMostEveryHalfSecond) {
    LoadAll();
    Settle();
    // The slider moves every frame for two seconds.
    std::vector<double> times;
    // 120 frames of 1/60 s make two seconds, and the last value sent is 0.5 - 119/1000 = 0.381.
    for (int i = 0; i < 120; ++i) {
        bus->SendEvent(EventType::GAME_EVENT_TOGGLE_SFX_VOLUME, 0.5f - i / 1000.0f);
        Frame(1.0f / 60);
    }
    for (const AudioSystem::Event& e : audio.Events())
        if (e.action == Action::PLAY && e.clipPath == "Sound/sfx/AxeAttack_qb") times.push_back(e.time);
    // Plays at least half a second apart fit no more than four times into the two seconds.
    ASSERT_GE(times.size(), 3u);
    ASSERT_LE(times.size(), 4u);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.5 - 1e-6);
    EXPECT_NEAR(sm->sfxDefaultVolume, 0.381f, 1e-6);
    // Only the sample is held back; the volume itself follows each movement, down to the last
    // value.
    for (int i = 0; i < SoundManager::SFX_SOURCE_COUNT; ++i) EXPECT_NEAR(Effect(i)->Volume(), 0.381f, 1e-6);
}

TEST_F(SoundManagerTest, MuteTwiceThenUnmuteRestoresTheVolumesOfBeforeTheFirstMute) {
    LoadAll();
    sm->SetVolume(0.9f, 0.3f);
    // 0.9 squared is 0.81 for the music, while the effects take their 0.3 unchanged.
    EXPECT_FLOAT_EQ(Bgm()->Volume(), 0.81f);
    EXPECT_FLOAT_EQ(Effect(7)->Volume(), 0.3f);
    sm->Mute();
    EXPECT_TRUE(sm->isMuted);
    EXPECT_FLOAT_EQ(sm->musicDefaultVolume, 0);
    EXPECT_FLOAT_EQ(Bgm()->Volume(), 0);
    EXPECT_FLOAT_EQ(Effect(7)->Volume(), 0);
    // The second call must not save the current zeros over the volumes remembered by the first, or
    // Unmute would restore silence.
    sm->Mute();
    sm->Unmute();
    EXPECT_FALSE(sm->isMuted);
    EXPECT_FLOAT_EQ(sm->musicDefaultVolume, 0.9f);
    EXPECT_FLOAT_EQ(sm->sfxDefaultVolume, 0.3f);
    EXPECT_FLOAT_EQ(Bgm()->Volume(), 0.81f);
    EXPECT_FLOAT_EQ(Effect(14)->Volume(), 0.3f);
    // Without a mute in force nothing may be restored or changed.
    sm->Unmute();
    EXPECT_FLOAT_EQ(sm->musicDefaultVolume, 0.9f);

    // The sliders ignore the mute state.
    sm->Mute();
    bus->SendEvent(EventType::GAME_EVENT_TOGGLE_MUSIC_VOLUME, 0.4f);
    Frame(0.02f);
    // 0.4 squared. The music is audible again although the manager still counts as muted.
    EXPECT_FLOAT_EQ(Bgm()->Volume(), 0.16f);
    EXPECT_TRUE(sm->isMuted);

    // Volumes from a save file are kept in range.
    sm->SetVolume(-1, std::nanf(""));
    EXPECT_FLOAT_EQ(sm->musicDefaultVolume, 0);
    EXPECT_FLOAT_EQ(sm->sfxDefaultVolume, 0);
    EXPECT_FLOAT_EQ(sm->GetTranslatedMusicVolume(), 0);
}

TEST_F(SoundManagerTest, ALoadedRecordsVolumesReachEveryEffectSourceInRange) {
    const struct {
        int version;
        float music, sfx;
        float musicAfter, sfxAfter;
    } cases[] = {
        {4, 0.5f, 0.2f, 0.5f, 0.2f},
        {4, std::nanf(""), 0.3f, 0.5f, 0.3f},  // NaN: the music stays
        {4, -1, 7, 0, 1},                      // out of range: kept in
        {1, 0.9f, 0.9f, 0, 1},                 // version 1 holds no volumes
    };
    // PostLoadGame reaches the sound manager through the game manager, so this reference has to be
    // set before the first row.
    gm->soundManager = engine::Ref<SoundManager>(sm);
    sm->SetVolume(0.5f, 0.5f);
    for (const auto& c : cases) {
        PlayerData& pd = *gm->playerData;
        pd.saveGameVersion = c.version;
        pd.saveGameMusicVolume = c.music;
        pd.saveGameSFXVolume = c.sfx;
        pd.PostLoadGame();
        EXPECT_FLOAT_EQ(sm->musicDefaultVolume, c.musicAfter) << c.version << " " << c.music;
        EXPECT_FLOAT_EQ(sm->sfxDefaultVolume, c.sfxAfter) << c.version << " " << c.sfx;
        EXPECT_FLOAT_EQ(Bgm()->Volume(), c.musicAfter * c.musicAfter) << c.version << " " << c.music;
        for (int i = 0; i < SoundManager::SFX_SOURCE_COUNT; ++i)
            EXPECT_FLOAT_EQ(Effect(i)->Volume(), c.sfxAfter) << "source " << i << ", " << c.sfx;
    }
}

// --- the committed clips ---

namespace {

// The sound manager over the real assets, everything loaded, on the null device or the mixer
// (SDL's dummy driver, which plays in real time and outputs nothing).
class SoundManagerAssets : public ::testing::Test {
protected:
    // Also called by hand in the middle of a test to switch devices, so it has to bear running
    // twice.
    void TearDown() override {
        Scene::Get().Clear();
        AudioSystem::Get().Shutdown();
    }
    // False when the device asked for does not open.
    bool Start(bool nullDevice) {
        Scene::Get().Clear();
        Assets::SetRoot(QUORBEL_ASSET_DIR);
        TemplateLibrary::Get().ClearCache();
        RegisterEngineComponents();
        RegisterGameComponents();
        // The last argument of 0 keeps a driver already chosen in the environment. It must be set
        // before Init, which opens the device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        AudioSystem::Get().Init(nullDevice);
        // Init can end up on the null device although the mixer was asked for; that case is
        // reported to the caller rather than tested by mistake.
        if (AudioSystem::Get().IsNullDevice() != nullDevice) return false;
        SceneObject* object = PrefabFactory::Create(PrefabFactory::SOUND_MANAGER);
        sm = object ? object->GetComponent<SoundManager>() : nullptr;
        if (!sm) return false;
        sm->Create();
        sm->PrepareIntro();
        for (int step = 0; step <= 9; ++step) sm->Init(step);
        return true;
    }
    std::vector<AudioClipPtr> MusicClips() const {
        return {sm->bgmIntro,   sm->bgmWorldmap, sm->bgmDialog,  sm->bgmTimefreeze,
                sm->bgmLevelV1, sm->bgmLevelV2,  sm->bgmLevelV3, sm->bgmLevelV4};
    }

    SoundManager* sm = nullptr;
};

}  // namespace

TEST_F(SoundManagerAssets, EveryPathHasACommittedClip) {
    ASSERT_TRUE(Start(true));
    for (int i = 0; i < SoundManager::SFX_SLOT_COUNT; ++i) {
        if (IsMarker(static_cast<SFX>(i))) continue;
        const AudioClipPtr& clip = sm->sfxList[static_cast<size_t>(i)];
        ASSERT_NE(clip, nullptr) << i;
        EXPECT_TRUE(clip->IsLoaded()) << clip->Path();
        // The bounds catch a clip that is practically empty or too long; an effect lasting a
        // second or more would hold its source too long.
        EXPECT_GT(clip->Length(), 0.02f) << clip->Path();
        EXPECT_LT(clip->Length(), 1.0f) << clip->Path();
    }
    for (const AudioClipPtr& clip : MusicClips()) {
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->IsLoaded()) << clip->Path();
        EXPECT_GE(clip->Length(), 3.0f) << clip->Path();
    }
}

TEST_F(SoundManagerAssets, TheCommittedClipsDecodeAndPlayOnTheMixer) {
    // Keyed by path, so effects that share a file share one entry.
    std::map<std::string, float> headerLengths;
    ASSERT_TRUE(Start(true));
    for (const AudioClipPtr& clip : sm->sfxList)
        if (clip) headerLengths[clip->Path()] = clip->Length();
    // The first pass, on the null device, takes lengths from the file headers. The second decodes
    // the files, and a difference means that header and content disagree.
    for (const AudioClipPtr& clip : MusicClips()) headerLengths[clip->Path()] = clip->Length();
    // Leaves sm dangling until the next Start has assigned it again.
    TearDown();

    if (!Start(false)) GTEST_SKIP() << "no SDL audio device";
    size_t decoded = 0;
    for (const AudioClipPtr& clip : sm->sfxList) {
        if (!clip) continue;
        EXPECT_TRUE(clip->IsLoaded()) << clip->Path();
        EXPECT_NEAR(clip->Length(), headerLengths[clip->Path()], 1e-3) << clip->Path();
        ++decoded;
    }
    for (const AudioClipPtr& clip : MusicClips()) {
        EXPECT_TRUE(clip->IsLoaded()) << clip->Path();
        EXPECT_NEAR(clip->Length(), headerLengths[clip->Path()], 1e-3) << clip->Path();
        ++decoded;
    }
    // Counts slots and not files: 89 effects, with those sharing a file counted singly, and the 8
    // music clips.
    EXPECT_EQ(decoded, 89u + 8u);

    sm->StartMusic(Music::WORLDMAP);
    EXPECT_TRUE(sm->bgmAudioSource->IsPlaying());
    // Advances only the manager's timers, which ends the repeat guard without waiting for real
    // time to pass.
    sm->Update(0.1f);
    sm->PlaySFX(SFX::KLICK);
    // KLICK belongs to the mid band, whose first source is number 5.
    EXPECT_TRUE(sm->sfxAudioSource[5]->IsPlaying());
    // One channel for the music and one for the effect.
    EXPECT_GE(AudioSystem::Get().BusyChannelCount(), 2);
}
