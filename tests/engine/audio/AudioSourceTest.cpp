/*
 * Drives AudioSource components through the AudioSystem singleton on its null device, where
 * playback advances by the step a test passes to audio.Update rather than by real waiting. The
 * fixture writes a short clip under a temporary assets root, initialises the audio system, and
 * later clears the scene before shutting audio down. Results are read from three places that have
 * to agree: the source's own state, the channel table and the recorded event list. The scene and
 * the audio system are shared by the whole process, so each test has to leave both empty. The last
 * test runs without the fixture and needs the system to be uninitialised when it starts.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

using Action = AudioSystem::Event::Action;

// A resource path has no extension: the file on disk is "Sound/beep.wav", while Load, Path and the
// recorded events use this form.
constexpr const char* kBeep = "Sound/beep";
// The update steps in these tests are chosen around this length: 0.1 + 0.09 = 0.19 s is still
// inside the clip, and another 0.02 s makes 0.21 s, just past its end.
constexpr double kBeepSeconds = 0.2;

// The null device with a 0.2 s clip at "Sound/beep" under a temporary assets root.
class NullAudio : public ::testing::Test {
protected:
    // The fixture's members are constructed before this runs, so the temporary root is already in
    // place when the file is written.
    void SetUp() override {
        assets.Add("Sound/beep.wav", audiotest::ToneWav(kBeepSeconds));
        audio.Init(true);
    }
    // The scene goes first, while the audio system is still up, so playing sources are torn down
    // against a live system. The temporary root is removed only later, when the fixture itself is
    // destroyed.
    void TearDown() override {
        Scene::Get().Clear();
        audio.Shutdown();
    }

    // A null clipPath leaves the source with no clip at all. That differs from a path without a
    // file, which gives the source a clip that is not loaded. The caller does not own the returned
    // pointer; it is good until its scene object is destroyed.
    AudioSource* MakeSource(const char* clipPath = kBeep, SceneObject* parent = nullptr) {
        SceneObject* object = Scene::Get().CreateObject("sound", parent);
        auto* source = object->AddComponent<AudioSource>();
        if (clipPath) source->SetClip(AudioClip::Load(clipPath));
        return source;
    }

    // Returns copies in recording order, so the result stays usable after later calls add events.
    // It needs a live source to read the id from.
    std::vector<AudioSystem::Event> EventsOf(const AudioSource& source) const {
        std::vector<AudioSystem::Event> out;
        for (const AudioSystem::Event& e : audio.Events())
            if (e.sourceId == source.Id()) out.push_back(e);
        return out;
    }

    std::vector<Action> ActionsOf(const AudioSource& source) const {
        std::vector<Action> out;
        for (const AudioSystem::Event& e : EventsOf(source)) out.push_back(e.action);
        return out;
    }

    audiotest::TempAssets assets;
    AudioSystem& audio = AudioSystem::Get();
};

TEST_F(NullAudio, PlayRecordsTheClipTheSourceAndTheVolume) {
    AudioSource* source = MakeSource();
    ASSERT_TRUE(source->Clip()->IsLoaded());
    EXPECT_FLOAT_EQ(source->Clip()->Length(), kBeepSeconds);
    // Moves the clock away from 0 first, so that the event's clock time (0.5) can be told apart
    // from its position in the clip (0).
    audio.Update(0.5f);
    source->SetVolume(0.25f);
    source->Play();

    ASSERT_EQ(audio.Events().size(), 1u);
    const AudioSystem::Event& e = audio.Events().back();
    EXPECT_EQ(e.action, Action::PLAY);
    EXPECT_EQ(e.clipPath, kBeep);
    EXPECT_FALSE(e.missing);
    EXPECT_EQ(e.sourceId, source->Id());
    EXPECT_FLOAT_EQ(e.volume, 0.25f);
    EXPECT_FALSE(e.loop);
    EXPECT_FLOAT_EQ(e.clipTime, 0);
    EXPECT_DOUBLE_EQ(e.time, 0.5);
    EXPECT_TRUE(source->IsPlaying());
    // Channel volumes run from 0 to 128, so 0.25 * 128 = 32.
    EXPECT_EQ(audio.ChannelVolume(source->Channel()), 32);
}

TEST_F(NullAudio, PlaysUntilTheClockPassesTheClipLength) {
    AudioSource* source = MakeSource();
    source->Play();
    audio.Update(0.1f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->GetTime(), 0.1, 1e-6);
    audio.Update(0.09f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audio.BusyChannelCount(), 1);

    // The clock passes the end here: 0.19 + 0.02 = 0.21 s. The END event still reports the clip
    // length of 0.2 as its position, not the overshoot.
    audio.Update(0.02f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Channel(), -1);
    EXPECT_EQ(audio.BusyChannelCount(), 0);
    EXPECT_FLOAT_EQ(source->GetTime(), 0);
    EXPECT_EQ(ActionsOf(*source), (std::vector<Action>{Action::PLAY, Action::END}));
    EXPECT_NEAR(audio.Events().back().clipTime, kBeepSeconds, 1e-6);

    // Playing again starts from the beginning.
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(audio.Events().back().clipTime, 0);
}

TEST_F(NullAudio, ALoopWrapsItsTimeAndNeverEnds) {
    AudioSource* source = MakeSource();
    source->loop = true;
    source->Play();
    // 0.25 s is one full round of 0.2 s plus 0.05 s.
    audio.Update(0.25f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->GetTime(), 0.05, 1e-6);
    // Another 10 s, or 50 rounds. Rounding errors add up over the steps, so only the range of the
    // position is checked, with the clip length itself excluded.
    for (int i = 0; i < 100; ++i) audio.Update(0.1f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GE(source->GetTime(), 0);
    EXPECT_LT(source->GetTime(), kBeepSeconds);
    EXPECT_EQ(ActionsOf(*source), std::vector<Action>{Action::PLAY});
    EXPECT_TRUE(audio.Events().back().loop);

    // The loop setting counts from the next start: this run keeps looping.
    source->loop = false;
    audio.Update(1.0f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(NullAudio, SetTimeOnAStoppedSourceWrapsOrClamps) {
    struct Case {
        bool loop;
        float set;
        float expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Without looping the position is clamped to 0 to 0.2, so 5.0 becomes 0.2 and -1.0 becomes 0.
    // NaN becomes 0 as well. With looping it wraps: 0.45 - 2 * 0.2 = 0.05.
    const Case cases[] = {
        {false, 0.15f, 0.15f}, {false, 5.0f, 0.2f},  {false, -1.0f, 0.0f},
        {false, nan, 0.0f},    {true, 0.45f, 0.05f}, {true, 0.15f, 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " set " << c.set);
        // Each case gets a new source, so no position is carried over from the one before.
        AudioSource* source = MakeSource();
        source->loop = c.loop;
        source->SetTime(c.set);
        EXPECT_NEAR(source->GetTime(), c.expected, 1e-6);
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(NullAudio, PlayStartsWhereSetTimePutIt) {
    AudioSource* source = MakeSource();
    source->SetTime(0.15f);
    source->Play();
    EXPECT_NEAR(audio.Events().back().clipTime, 0.15, 1e-6);
    // Counted from the start at 0.15, this reaches 0.19 and the next step 0.21, so the clip ends
    // after 0.06 s of playing.
    audio.Update(0.04f);
    EXPECT_NEAR(source->GetTime(), 0.19, 1e-6);
    EXPECT_TRUE(source->IsPlaying());
    audio.Update(0.02f);
    EXPECT_FALSE(source->IsPlaying());

    // A start at the very end has nothing to play.
    source->SetTime(1.0f);
    // SetTime clamped 1.0 to the clip length, so the start position is exactly the end.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio.Events().back().action, Action::END);
}

TEST_F(NullAudio, SetTimeOnAPlayingSourceJumps) {
    AudioSource* source = MakeSource();
    source->Play();
    audio.Update(0.05f);
    source->SetTime(0.1f);
    EXPECT_NEAR(source->GetTime(), 0.1, 1e-6);
    audio.Update(0.05f);
    EXPECT_NEAR(source->GetTime(), 0.15, 1e-6);
    // Backwards too, which keeps it playing past the old end.
    source->SetTime(0.0f);
    // By now 0.25 s have passed since Play, more than the clip lasts, yet the position is 0.15
    // because it counts from the last jump.
    audio.Update(0.15f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->GetTime(), 0.15, 1e-6);
    // Past the end: it ends at once.
    source->SetTime(0.3f);
    EXPECT_FALSE(source->IsPlaying());
    // The three jumps themselves leave no events; only the start and the end are recorded.
    EXPECT_EQ(ActionsOf(*source), (std::vector<Action>{Action::PLAY, Action::END}));
    EXPECT_EQ(audio.BusyChannelCount(), 0);
}

TEST_F(NullAudio, VolumeAndMuteReachThePlayingChannelAtOnce) {
    AudioSource* source = MakeSource();
    source->SetVolume(0.5f);
    source->Play();
    const int channel = source->Channel();
    ASSERT_GE(channel, 0);
    // 0.5 on the 0 to 128 channel scale is 64.
    EXPECT_EQ(audio.ChannelVolume(channel), 64);

    source->SetVolume(0.25f);
    EXPECT_EQ(audio.ChannelVolume(channel), 32);
    // Mute acts on the effective volume and leaves the stored one alone, which is why unmuting
    // brings back 32 without another SetVolume.
    source->SetMute(true);
    EXPECT_EQ(audio.ChannelVolume(channel), 0);
    EXPECT_FLOAT_EQ(source->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0);
    EXPECT_TRUE(source->IsPlaying());
    source->SetMute(false);
    EXPECT_EQ(audio.ChannelVolume(channel), 32);

    // Values outside 0 to 1 are clamped, so 2.0 gives the full 128. NaN leaves the volume at the 1
    // it had.
    source->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 1);
    EXPECT_EQ(audio.ChannelVolume(channel), 128);
    source->SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source->Volume(), 1);
    source->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 0);

    // A muted start records the volume the mixer gets.
    source->SetVolume(0.8f);
    source->SetMute(true);
    source->Play();
    EXPECT_FLOAT_EQ(audio.Events().back().volume, 0);
}

TEST_F(NullAudio, ManySourcesPlayAtOnceEachOnItsOwnChannel) {
    // More than the channels allocated at start: the table grows.
    constexpr int kSources = AudioSystem::kMinChannels + 8;
    std::vector<AudioSource*> sources;
    // A set drops duplicates, so its size equals kSources only if no two sources share a channel.
    // The value -1 is checked separately, because a single source without a channel would still
    // count as a distinct entry.
    std::set<int> channels;
    for (int i = 0; i < kSources; ++i) {
        sources.push_back(MakeSource());
        sources.back()->Play();
        channels.insert(sources.back()->Channel());
    }
    EXPECT_EQ(channels.size(), static_cast<size_t>(kSources));
    EXPECT_EQ(channels.count(-1), 0u);
    EXPECT_EQ(audio.BusyChannelCount(), kSources);
    EXPECT_GE(audio.ChannelCount(), kSources);
    for (AudioSource* s : sources) EXPECT_TRUE(s->IsPlaying());

    // 0.3 s is past the 0.2 s clip, so all sources end within one update and give their channels
    // back together.
    audio.Update(0.3f);
    for (AudioSource* s : sources) EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(audio.BusyChannelCount(), 0);
}

TEST_F(NullAudio, AMissingClipIsSilenceButItsPlayIsRecorded) {
    // Capturing starts before the clip is loaded, so a message from loading would show up as well
    // as one from playing.
    Log::Capture capture;
    AudioSource* missing = MakeSource("Sound/sfx/not_there");
    ASSERT_TRUE(missing->Clip());
    EXPECT_FALSE(missing->Clip()->IsLoaded());
    EXPECT_FLOAT_EQ(missing->Clip()->Length(), 0);
    // Looping and a start position are set on purpose: with a length of 0 there is nothing to wrap
    // into, so the time has to stay 0 and the source must not count as playing.
    missing->loop = true;
    missing->SetTime(0.1f);
    missing->Play();
    EXPECT_FALSE(missing->IsPlaying());
    EXPECT_EQ(missing->Channel(), -1);
    EXPECT_FLOAT_EQ(missing->GetTime(), 0);
    ASSERT_EQ(EventsOf(*missing).size(), 1u);
    EXPECT_EQ(EventsOf(*missing)[0].action, Action::PLAY);
    EXPECT_EQ(EventsOf(*missing)[0].clipPath, "Sound/sfx/not_there");
    EXPECT_TRUE(EventsOf(*missing)[0].missing);

    // The second kind of silence, a source with no clip: its event has an empty path and is marked
    // missing too.
    AudioSource* empty = MakeSource(nullptr);
    empty->Play();
    ASSERT_EQ(EventsOf(*empty).size(), 1u);
    EXPECT_EQ(EventsOf(*empty)[0].clipPath, "");
    EXPECT_TRUE(EventsOf(*empty)[0].missing);
    EXPECT_FALSE(empty->IsPlaying());

    audio.Update(1.0f);
    missing->Stop();
    EXPECT_EQ(audio.BusyChannelCount(), 0);
    // A missing stand-in is normal: nothing is logged.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(NullAudio, UnreadableFilesLogOneLineAndPlayAsSilence) {
    struct Case {
        const char* name;
        const char* path;
        std::vector<uint8_t> bytes;
    };
    // The middle case is a well-formed WAV header followed by zero frames; the other two are not
    // valid audio at all.
    const Case cases[] = {
        {"garbage", "Sound/garbage.wav", {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'}},
        {"no samples", "Sound/silent.wav", audiotest::ToneWav(0)},
        {"garbage ogg", "Sound/broken.ogg", {'O', 'g', 'g', 'S', 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        assets.Add(c.path, c.bytes);
        // A new capture for each case makes the count of one error belong to that case alone.
        Log::Capture capture;
        // Cuts the extension off, since Load takes the path without it: "Sound/broken.ogg" becomes
        // "Sound/broken".
        const std::string resource = std::string(c.path).substr(0, std::string(c.path).rfind('.'));
        AudioSource* source = MakeSource(resource.c_str());
        source->Play();
        EXPECT_FALSE(source->IsPlaying());
        // at() throws when no event was recorded, so the test fails cleanly where [] would read
        // out of bounds.
        EXPECT_TRUE(EventsOf(*source).at(0).missing);
        EXPECT_EQ(capture.Errors().size(), 1u);
    }
}

TEST_F(NullAudio, ClipsAreLoadedOncePerPathAndRoot) {
    const AudioClipPtr first = AudioClip::Load(kBeep);
    EXPECT_EQ(AudioClip::Load(kBeep), first);
    EXPECT_NE(AudioClip::Load("Sound/other"), first);
    {
        // While this object lives, the same path resolves under another root and gives the 0.5 s
        // clip. When the block ends the first root returns, and the check after it shows that the
        // first clip was still cached.
        audiotest::TempAssets other;
        other.Add("Sound/beep.wav", audiotest::ToneWav(0.5));
        const AudioClipPtr there = AudioClip::Load(kBeep);
        EXPECT_NE(there, first);
        EXPECT_FLOAT_EQ(there->Length(), 0.5f);
    }
    EXPECT_EQ(AudioClip::Load(kBeep), first);
    // The .ogg file wins over a .wav of the same name.
    assets.Add("Sound/both.wav", audiotest::ToneWav(0.3));
    // The empty .ogg cannot be decoded, so a clip that is not loaded proves that the .ogg was
    // chosen and that there is no fallback to the good .wav.
    assets.Add("Sound/both.ogg", {});
    EXPECT_FALSE(AudioClip::Load("Sound/both")->IsLoaded());

    // Opened only now, so the failed load of the empty .ogg is not counted; the single error comes
    // from the path that leaves the root.
    Log::Capture capture;
    EXPECT_FALSE(AudioClip::Load("../outside")->IsLoaded());
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST_F(NullAudio, DestroyingAPlayingSourcesObjectStopsItAtTheEndOfTheFrame) {
    AudioSource* keeper = MakeSource();
    keeper->loop = true;
    keeper->Play();
    SceneObject* parent = Scene::Get().CreateObject("parent");
    AudioSource* doomed = MakeSource(kBeep, parent);
    // The source sits on a child of the doomed object, two levels below the parent that is
    // destroyed. It does not loop, but no update runs before the frame ends, so it is still
    // playing then.
    AudioSource* child = MakeSource(kBeep, doomed->Handle().Get());
    doomed->loop = true;
    doomed->Play();
    child->Play();
    // The ids are copied while the sources are alive; after EndFrame the pointers must not be
    // used.
    const uint32_t doomedId = doomed->Id(), childId = child->Id();
    const int keeperChannel = keeper->Channel();

    // Destroy only marks the objects, so the source keeps playing until EndFrame removes them.
    parent->Destroy();
    EXPECT_TRUE(doomed->IsPlaying());
    Scene::Get().EndFrame();
    EXPECT_EQ(audio.BusyChannelCount(), 1);
    EXPECT_EQ(keeper->Channel(), keeperChannel);
    int stops = 0;
    // Searches the full list by the saved ids, because EventsOf would need the destroyed sources.
    for (const AudioSystem::Event& e : audio.Events())
        if (e.action == Action::STOP && (e.sourceId == doomedId || e.sourceId == childId)) ++stops;
    EXPECT_EQ(stops, 2);

    // The freed channels serve new sources, and later frames never reach the dead ones.
    AudioSource* next = MakeSource();
    next->Play();
    EXPECT_TRUE(next->IsPlaying());
    audio.Update(0.3f);
    EXPECT_TRUE(keeper->IsPlaying());
    EXPECT_FALSE(next->IsPlaying());
}

TEST_F(NullAudio, ChangingTheClipOrStoppingEndsPlaybackAndRewinds) {
    AudioSource* source = MakeSource();
    source->Play();
    audio.Update(0.1f);
    // Load returns the cached clip, so this sets the clip the source already has, and playback
    // goes on.
    source->SetClip(AudioClip::Load(kBeep));
    EXPECT_TRUE(source->IsPlaying());
    source->SetClip(AudioClip::Load("Sound/other"));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->GetTime(), 0);
    EXPECT_EQ(ActionsOf(*source), (std::vector<Action>{Action::PLAY, Action::STOP}));
    // The STOP event carries the old clip and the position reached, so it is recorded before the
    // new clip and the rewind take effect.
    EXPECT_NEAR(EventsOf(*source).back().clipTime, 0.1, 1e-6);
    EXPECT_EQ(EventsOf(*source).back().clipPath, kBeep);

    source->SetClip(AudioClip::Load(kBeep));
    source->SetTime(0.1f);
    source->Stop();
    EXPECT_FLOAT_EQ(source->GetTime(), 0);
    // Stopping a stopped source records nothing.
    EXPECT_EQ(EventsOf(*source).size(), 2u);

    // Play on a playing source starts it again from 0.
    source->Play();
    audio.Update(0.15f);
    source->Play();
    EXPECT_FLOAT_EQ(source->GetTime(), 0);
    // Without the restart the position would be 0.15 + 0.15 = 0.3 s and the clip would have ended.
    audio.Update(0.15f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(NullAudio, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioSource* source = MakeSource();
    source->Play();
    audio.Update(0.05f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // A paused source gives up its channel, so resuming takes a channel again and is recorded as a
    // second PLAY.
    EXPECT_EQ(source->Channel(), -1);
    // Five times the clip length passes, and the held position does not move.
    audio.Update(1.0f);
    EXPECT_NEAR(source->GetTime(), 0.05, 1e-6);
    // The position can be moved during a pause. Playback then goes on from 0.1, so 0.09 s more
    // stays inside the clip and another 0.02 s ends it.
    source->SetTime(0.1f);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    audio.Update(0.09f);
    EXPECT_TRUE(source->IsPlaying());
    audio.Update(0.02f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(ActionsOf(*source),
              (std::vector<Action>{Action::PLAY, Action::PAUSE, Action::PLAY, Action::END}));

    // Play resumes a paused source too.
    source->Play();
    audio.Update(0.05f);
    source->Pause();
    // On a paused source Play goes on from 0.05, whereas on a playing source it starts again from
    // 0.
    source->Play();
    EXPECT_NEAR(EventsOf(*source).back().clipTime, 0.05, 1e-6);
}

TEST_F(NullAudio, TemplateSettingsApply) {
    // Starts without a clip, so the clip found afterwards must come from the settings.
    AudioSource* source = MakeSource(nullptr);
    source->ApplySettings(
        ComponentSettings::parse(R"({"clip": "Sound/beep", "volume": 0.3, "loop": true, "mute": true})"));
    ASSERT_TRUE(source->Clip());
    EXPECT_EQ(source->Clip()->Path(), kBeep);
    EXPECT_FLOAT_EQ(source->Volume(), 0.3f);
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->IsMuted());

    // Wrong types keep what was there; an empty path clears the clip.
    source->ApplySettings(ComponentSettings::parse(R"({"volume": "loud", "loop": 3, "clip": 7})"));
    EXPECT_FLOAT_EQ(source->Volume(), 0.3f);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->Clip()->Path(), kBeep);
    source->ApplySettings(ComponentSettings::parse(R"({"clip": ""})"));
    EXPECT_FALSE(source->Clip());

    // playOnAwake from a template: the object's creation hooks run after its settings.
    Scene::Get().BeginCreationBatch();
    SceneObject* object = Scene::Get().CreateObject("music");
    auto* music = object->AddComponent<AudioSource>();
    music->ApplySettings(ComponentSettings::parse(R"({"clip": "Sound/beep", "playOnAwake": true})"));
    // Inside the batch the creation hooks have not run, so playOnAwake is stored but has no effect
    // until EndCreationBatch.
    EXPECT_FALSE(music->IsPlaying());
    Scene::Get().EndCreationBatch();
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(NullAudio, ShutdownSilencesLiveSourcesAndInitStartsAfresh) {
    AudioSource* source = MakeSource();
    source->Play();
    audio.Shutdown();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Channel(), -1);
    // Between Shutdown and Init the source can still be called; Play and the Update below have no
    // audible effect.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    audio.Update(0.1f);

    audio.Init(true);
    EXPECT_TRUE(audio.Events().empty());
    // Init starts with an empty clip cache, so the same path gives a new clip object while the
    // source still holds the old one. The source is given the new clip before it plays.
    EXPECT_NE(AudioClip::Load(kBeep), source->Clip());
    source->SetClip(AudioClip::Load(kBeep));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

TEST(AudioSystem, UninitialisedItIsSilentAndRecordsNothing) {
    AudioSystem& audio = AudioSystem::Get();
    // Depends on each earlier fixture test having shut the system down.
    ASSERT_FALSE(audio.IsInitialized());
    EXPECT_FALSE(audio.IsNullDevice());
    // Empties the shared list, so the check further down sees only what this test causes.
    audio.ClearEvents();
    SceneObject* object = Scene::Get().CreateObject("sound");
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Load("Sound/whatever"));
    source->Play();
    audio.Update(0.1f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(audio.Events().empty());
    EXPECT_DOUBLE_EQ(audio.Time(), 0);
    // There is no TearDown here, so the test removes its own object from the shared scene.
    Scene::Get().Clear();
}

} // namespace
} // namespace engine
