/*
 * Plays short clips through AudioSource and AudioSystem on a real SDL_mixer and compares their
 * state with what the mixer itself reports for the channel. The fixture writes the clips to a
 * temporary asset folder, opens the audio and clears scene and audio again after each test, as
 * both are shared by the whole process. Sound runs in real time, so tests that wait for a clip's
 * end call RunUntil, which keeps updating the audio system. Chunk sizes in bytes show which part
 * of a clip is playing.
 */
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

// Clips are named without their extension; the file behind this one is Sound/beep.wav.
constexpr const char* kBeep = "Sound/beep";
// 0.2 s at 44.1 kHz, in the mixer's 16-bit stereo.
constexpr Uint32 kBeepBytes = 8820 * 4;

// A file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The real SDL_mixer path on SDL's "dummy" audio driver, which consumes sound in real time and
// outputs nothing. Skipped where no mixer opens at all.
class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the audio opens; the final 0 keeps a driver already chosen in the
        // environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        assets.Add("Sound/beep.wav", audiotest::ToneWav(0.2));
        assets.Add("Sound/tone.ogg",
                   ReadBytes(std::string(QUORBEL_TEST_DATA_DIR) + "/audio/tone_660hz_0.5s.ogg"));
        // False asks for the real mixer, which can still end up as the null device; the test is
        // then skipped, though TearDown runs all the same.
        audio.Init(false);
        if (audio.IsNullDevice()) GTEST_SKIP() << "no SDL audio device";
    }
    void TearDown() override {
        // Sources go first, while the audio system they play through is still up.
        Scene::Get().Clear();
        audio.Shutdown();
    }

    // The object belongs to the scene, so the pointer holds only until the object is destroyed or
    // the scene cleared. A null path makes a source without a clip.
    AudioSource* MakeSource(const char* clipPath = kBeep) {
        auto* source = Scene::Get().CreateObject("sound")->AddComponent<AudioSource>();
        if (clipPath) source->SetClip(AudioClip::Load(clipPath));
        return source;
    }

    // Runs frames of about 5 ms until `done` holds; the seconds it took, or -1 on timeout.
    template <class Done>
    double RunUntil(Done done, double timeout = 3.0) {
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            audio.Update(0.005f);
            const double waited =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Asked before the timeout, so a condition met in the last frame still counts. With a
            // condition that never holds, the loop simply runs frames for the given time.
            if (done()) return waited;
            if (waited > timeout) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    audiotest::TempAssets assets;
    AudioSystem& audio = AudioSystem::Get();
};

TEST_F(MixerAudio, DecodesClipsIntoTheMixerFormat) {
    EXPECT_FALSE(audio.IsNullDevice());
    // Passing -1 returns the number of channels without changing it.
    EXPECT_GE(Mix_AllocateChannels(-1), AudioSystem::kMinChannels);
    const AudioClipPtr beep = AudioClip::Load(kBeep);
    ASSERT_TRUE(beep->IsLoaded());
    EXPECT_NEAR(beep->Length(), 0.2, 1e-4);
    const AudioClipPtr ogg = AudioClip::Load("Sound/tone");
    ASSERT_TRUE(ogg->IsLoaded());
    EXPECT_NEAR(ogg->Length(), 0.5, 0.01);

    Log::Capture capture;
    assets.Add("Sound/broken.wav", {'R', 'I', 'F', 'F', 0, 0});
    EXPECT_FALSE(AudioClip::Load("Sound/broken")->IsLoaded());
    EXPECT_FALSE(AudioClip::Load("Sound/absent")->IsLoaded());
    // Both loads fail, but together they log just one error.
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST_F(MixerAudio, PlaysUntilTheMixerReportsTheEnd) {
    AudioSource* source = MakeSource();
    source->SetVolume(0.5f);
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    const int channel = source->Channel();
    EXPECT_EQ(Mix_Playing(channel), 1);
    // The mixer's full volume is 128, so 0.5 becomes 64; -1 reads the volume without setting it.
    EXPECT_EQ(Mix_Volume(channel, -1), 64);
    EXPECT_EQ(Mix_GetChunk(channel)->alen, kBeepBytes);

    const double waited = RunUntil([&] { return !source->IsPlaying(); });
    ASSERT_GE(waited, 0) << "the clip never ended";
    // Guards against an end reported at once; the bound is well under the clip's 0.2 s to leave
    // room for buffering.
    EXPECT_GT(waited, 0.1);
    EXPECT_EQ(Mix_Playing(channel), 0);
    EXPECT_EQ(audio.BusyChannelCount(), 0);
    // Only the null device records events.
    EXPECT_TRUE(audio.Events().empty());
}

TEST_F(MixerAudio, SeekingPlaysAFrameAlignedViewOfTheClip) {
    AudioSource* source = MakeSource();
    source->SetTime(0.1f);
    source->Play();
    const int channel = source->Channel();
    ASSERT_GE(channel, 0);
    // Starting at 0.1 s of 0.2 s leaves half the clip, 17640 of 35280 bytes.
    EXPECT_EQ(Mix_GetChunk(channel)->alen, kBeepBytes / 2);
    EXPECT_NEAR(source->GetTime(), 0.1, 0.05);

    source->SetTime(0.05f);
    // A jump during play swaps the chunk on the same channel: from 0.05 s on, 0.15 s or three
    // quarters remain.
    EXPECT_EQ(Mix_GetChunk(channel)->alen, kBeepBytes * 3 / 4);
    EXPECT_EQ(Mix_Playing(channel), 1);
    // The halt behind the jump must not count as the clip's end.
    audio.Update(0.005f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GE(RunUntil([&] { return !source->IsPlaying(); }), 0);
}

TEST_F(MixerAudio, ALoopStartedPastZeroLoopsTheWholeClipAfterTheTail) {
    AudioSource* source = MakeSource();
    source->loop = true;
    source->SetTime(0.1f);
    source->Play();
    const int channel = source->Channel();
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_GetChunk(channel)->alen, kBeepBytes / 2);
    // The tail plays once as a chunk of its own; the full size appears when its end has been
    // handled and the whole clip started on the same channel.
    ASSERT_GE(RunUntil([&] { return Mix_GetChunk(channel)->alen == kBeepBytes; }), 0);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Mix_Playing(channel), 1);
    EXPECT_LT(source->GetTime(), 0.2);
    // And it keeps looping.
    RunUntil([] { return false; }, 0.3);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(MixerAudio, AStopDoesNotEndTheNextSourceOnTheSameChannel) {
    AudioSource* first = MakeSource();
    first->Play();
    const int channel = first->Channel();
    first->Stop();
    AudioSource* second = MakeSource();
    second->Play();
    // The test proves something only if the channel is reused, so it stops here otherwise.
    ASSERT_EQ(second->Channel(), channel);
    // An end left over from the stopped source would be handled in this update and could be taken
    // for the second one's.
    audio.Update(0.005f);
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(Mix_Playing(channel), 1);
}

TEST_F(MixerAudio, VolumeAndMuteAreLive) {
    AudioSource* source = MakeSource();
    source->loop = true;
    source->Play();
    const int channel = source->Channel();
    source->SetVolume(0.25f);
    EXPECT_EQ(Mix_Volume(channel, -1), 32);
    source->SetMute(true);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    source->SetMute(false);
    // Muting leaves the set volume alone: 0.25 * 128 = 32 is back afterwards.
    EXPECT_EQ(Mix_Volume(channel, -1), 32);
}

TEST_F(MixerAudio, ManySourcesMixAtOnceAndAMissingClipIsSilent) {
    // More than the 8 channels SDL_mixer opens by default.
    constexpr int kSources = 20;
    for (int i = 0; i < kSources; ++i) MakeSource()->Play();
    AudioSource* missing = MakeSource("Sound/absent");
    missing->Play();
    AudioSource* none = MakeSource(nullptr);
    none->Play();
    // With -1 the mixer counts the playing channels overall, so the two sources without sound must
    // not add to the 20.
    EXPECT_EQ(Mix_Playing(-1), kSources);
    EXPECT_FALSE(missing->IsPlaying());
    EXPECT_FALSE(none->IsPlaying());
    // Waits for both counts, as the audio system frees its own channels only while it is being
    // updated.
    EXPECT_GE(RunUntil([&] { return Mix_Playing(-1) == 0 && audio.BusyChannelCount() == 0; }), 0);
}

TEST_F(MixerAudio, DestroyingAPlayingSourceHaltsItsChannel) {
    AudioSource* source = MakeSource();
    source->loop = true;
    // Starting past zero puts the 0.1 s tail on the channel first, the state in which a restart is
    // still to come.
    source->SetTime(0.1f);
    source->Play();
    // Noted now, because the source must not be touched once its object is gone.
    const int channel = source->Channel();
    SceneObject& object = source->Object();
    object.Destroy();
    Scene::Get().EndFrame();
    EXPECT_EQ(Mix_Playing(channel), 0);
    EXPECT_EQ(audio.BusyChannelCount(), 0);
    // The tail's end would have restarted the loop; nothing of the source is left to reach.
    RunUntil([] { return false; }, 0.2);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudio, ShutdownUnderPlayingSourcesLeavesThemSilent) {
    AudioSource* source = MakeSource();
    source->loop = true;
    source->Play();
    // Holds on to the clip across the shutdown.
    const AudioClipPtr clip = source->Clip();
    audio.Shutdown();
    EXPECT_FALSE(source->IsPlaying());
    // -1 stands for no channel.
    EXPECT_EQ(source->Channel(), -1);
    // The clip outlives the mixer without its samples.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());

    // Back on the null device the old clip still knows its length.
    audio.Init(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

} // namespace
} // namespace engine
