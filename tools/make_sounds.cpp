// Makes the game's stand-in sounds: every effect a short shaped tone or noise burst, every music
// track a loop of a few simple chords. Writes 16-bit mono WAV files at 22050 Hz to
// <assets root>/Sound/..., one per clip path the sound manager loads.
//
//   make_sounds [assets root]     (default: the build's asset folder)
//
// The synthesis uses whole numbers only (phase accumulators, fixed-point envelopes and filters,
// a seeded xorshift for noise), so every build on every machine writes the same bytes and the
// committed clips can be checked against a fresh run.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/platform/Log.h"

namespace {

// Samples per second, and the base of all timing here. The literal 22050 given to Noise elsewhere
// means one new random value per sample, and the 1323000 noted at Track::bpm is this rate times
// 60, so both must follow a change of RATE.
constexpr int RATE = 22050;
// Peak of a finished clip: effects near full scale, music lower (it plays under the effects).
constexpr int64_t SFX_PEAK = 26000;
// Synthesize scales each clip until its loudest sample reaches its peak, so tone gains only set
// the balance inside one clip. Lowering the gain of a clip's only tone leaves the clip as loud as
// before, apart from rounding.
constexpr int64_t MUSIC_PEAK = 20000;

enum class Wave : int { SINE = 0, TRIANGLE = 1, SQUARE = 2, SAW = 3, NOISE = 4 };
enum class Decay : int {
    FAST = 0,    // falls off quickly (quadratic): hits, clicks, plucks
    LINEAR = 1,  // falls off evenly: sweeps, swooshes
    HOLD = 2,    // stays up and releases at the end: pads, beeps
};

// One shaped tone. Frequencies in milli-hertz; for noise the frequency is how often a new random
// value is drawn, so a falling rate turns a hiss into a rumble.
struct Tone {
    // Render drops samples that fall before 0. Synthesize sizes the clip by the latest start +
    // length, so a late tone lengthens the whole clip.
    int64_t start = 0;   // samples from the clip's beginning
    int64_t length = 0;  // samples
    Wave wave = Wave::SINE;
    int64_t mhz0 = 440000;  // at the start
    int64_t mhz1 = 440000;  // at the end, linear in between
    int gain = 100;         // percent
    // Envelope uses at most half the length, so a long attack on a short tone still leaves room
    // for the decay.
    int64_t attack = 0;     // samples
    Decay decay = Decay::FAST;
    // Each level halves how far the filter moves towards the input per sample: level 1 moves half
    // the way, level 6 one 64th.
    int smooth = 0;  // one-pole low-pass, 0 (off) to 6 (dull)
};

// Widens before multiplying and drops the fraction: 25 ms is 551.25 samples and gives 551.
int64_t Samples(int ms) { return static_cast<int64_t>(ms) * RATE / 1000; }

// A tone of an effect written in milliseconds and hertz, with a few chained adjustments.
struct Voice {
    // Each adjustment returns a changed copy and leaves this voice alone, so a result that is not
    // used is lost. The adjustments set different fields, so their order in a chain does not
    // matter; calling the same one twice keeps the last value, and two Gain calls do not multiply.
    Tone tone;
    Voice At(int ms) const {
        return With([&](Tone& t) { t.start = Samples(ms); });
    }
    Voice Gain(int percent) const {
        return With([&](Tone& t) { t.gain = percent; });
    }
    Voice Attack(int ms) const {
        return With([&](Tone& t) { t.attack = Samples(ms); });
    }
    Voice Linear() const {
        return With([](Tone& t) { t.decay = Decay::LINEAR; });
    }
    Voice Hold() const {
        return With([](Tone& t) { t.decay = Decay::HOLD; });
    }
    Voice Smooth(int level) const {
        return With([&](Tone& t) { t.smooth = level; });
    }

    // The common step behind the adjustments above: copy the voice, let the callable edit the
    // copy's tone, return the copy.
    template <class F>
    Voice With(F change) const {
        Voice v = *this;
        change(v.tone);
        return v;
    }
};

Voice Sweep(Wave wave, int hz0, int hz1, int ms) {
    Voice v;
    v.tone.length = Samples(ms);
    v.tone.wave = wave;
    v.tone.mhz0 = int64_t{hz0} * 1000;
    v.tone.mhz1 = int64_t{hz1} * 1000;
    // A 2 ms rise (44 samples) keeps the tone from starting with a click. Attack replaces it where
    // a slower swell is wanted.
    v.tone.attack = Samples(2);
    return v;
}

Voice Beep(Wave wave, int hz, int ms) { return Sweep(wave, hz, hz, ms); }

Voice Noise(int hz0, int hz1, int ms) { return Sweep(Wave::NOISE, hz0, hz1, ms); }

// Notes one after another, stepMs apart; each rings on over the next, the last for lastMs.
std::vector<Voice> Arp(Wave wave, std::vector<int> hz, int stepMs, int lastMs, int startMs = 0) {
    std::vector<Voice> out;
    for (size_t i = 0; i < hz.size(); ++i) {
        const bool last = i + 1 == hz.size();
        // Every note but the last lasts one and a half steps, so it overlaps the next by half a
        // step. Arp(SINE, {880, 1320}, 50, 80) gives 75 ms at 0 and 80 ms at 50, 130 ms in all. An
        // empty list gives no voices.
        out.push_back(
            Beep(wave, hz[i], last ? lastMs : stepMs * 3 / 2).At(startMs + static_cast<int>(i) * stepMs));
    }
    return out;
}

// What Synthesize needs for one file. The path has no extension, since main adds it, and it also
// seeds the clip's noise, so renaming a clip changes the bytes of any noise in it.
struct Clip {
    std::string path;
    std::vector<Tone> tones;
    int64_t peak = SFX_PEAK;
};

// The two overloads let Sfx take single voices and whole arpeggios side by side in one argument
// list.
void Append(std::vector<Tone>& out, const Voice& v) { out.push_back(v.tone); }
void Append(std::vector<Tone>& out, const std::vector<Voice>& vs) {
    for (const Voice& v : vs) out.push_back(v.tone);
}

template <class... Parts>
Clip Sfx(std::string path, const Parts&... parts) {
    // The fold below appends the parts from left to right. That order counts when a clip has
    // several noise tones, because they draw in turn from one random sequence.
    Clip clip{std::move(path), {}, SFX_PEAK};
    (Append(clip.tones, parts), ...);
    return clip;
}

// --- music ---

// C4 to B4 in milli-hertz; other octaves double or halve.
constexpr int64_t OCTAVE4_MHZ[12] = {261626, 277183, 293665, 311127, 329628, 349228,
                                     369994, 391995, 415305, 440000, 466164, 493883};

int64_t NoteMhz(int midi) {
    const int fromC4 = midi - 60;
    // Rounds down for notes below C4, where plain division would round towards zero and make the
    // table index negative. For B3 (59) fromC4 is -1, octave is -((1 + 11) / 12) = -1 and the
    // index is -1 + 12 = 11, so the result is 493883 >> 1 = 246941.
    const int octave = fromC4 >= 0 ? fromC4 / 12 : -((-fromC4 + 11) / 12);
    const int64_t base = OCTAVE4_MHZ[fromC4 - octave * 12];
    return octave >= 0 ? base << octave : base >> -octave;
}

Tone Note(Wave wave, int midi, int64_t start, int64_t length, int gain, Decay decay, int smooth) {
    Tone t;
    t.start = start;
    t.length = length;
    t.wave = wave;
    t.mhz0 = t.mhz1 = NoteMhz(midi);
    t.gain = gain;
    // Held pads swell in over 40 ms (882 samples), plucked notes over 3 ms (66). The limit of a
    // quarter of the length keeps the rise from taking up a very short note.
    t.attack = std::min<int64_t>(Samples(decay == Decay::HOLD ? 40 : 3), length / 4);
    t.decay = decay;
    t.smooth = smooth;
    return t;
}

// A loop of chords. Every note ends inside its chord, so the end joins the start without a click.
struct Track {
    const char* path = "";
    // The division gives the beat in whole samples: 140 gives 9450, 126 gives 10500. A remainder
    // would be dropped and the loop would run slightly fast.
    int bpm = 120;  // 1323000 (samples per minute) must divide by it
    int beatsPerChord = 2;
    // Each chord needs at least two notes: the arpeggio takes its index modulo the number of notes
    // after the root, and the bass reads the first note unconditionally.
    std::vector<std::vector<int>> chords;  // MIDI notes; the first is the root, played as the bass
    Wave pad = Wave::TRIANGLE;
    Wave arp = Wave::SINE;
    int arpPerBeat = 2;  // 0: no arpeggio
    int drums = 0;       // 0 none, 1 a kick on the first beat of each chord, 2 kick, snare and hat
};

// Turns a chord list into absolute tones, laying pads, bass, arpeggio and drums over each chord in
// turn. At 140 bpm with 2 beats per chord, a beat is 9450 samples, a chord 18900 and four chords
// 75600, about 3.4 seconds.
Clip MakeTrack(const Track& track) {
    Clip clip{track.path, {}, MUSIC_PEAK};
    const int64_t beat = int64_t{RATE} * 60 / track.bpm;
    const int64_t chordLength = beat * track.beatsPerChord;
    int64_t at = 0;
    for (const std::vector<int>& chord : track.chords) {
        // The pads hold the notes above the root for the full chord. The last chord's pads
        // therefore reach exactly the end of the loop and set the clip's length in Synthesize.
        for (size_t i = 1; i < chord.size(); ++i)
            clip.tones.push_back(Note(track.pad, chord[i], at, chordLength, 30, Decay::HOLD, 2));
        for (int b = 0; b < track.beatsPerChord; ++b) {
            const int64_t beatStart = at + b * beat;
            // The bass plays the root an octave down on every beat. Ending at nine tenths of the
            // beat leaves a short gap, so repeated notes are heard as separate strokes.
            clip.tones.push_back(
                Note(Wave::TRIANGLE, chord[0] - 12, beatStart, beat * 9 / 10, 70, Decay::FAST, 1));
            for (int k = 0; k < track.arpPerBeat; ++k) {
                // May drop a fraction (9450 / 4 gives 2362), but each beat starts again from
                // beatStart, so the loss does not add up over the track.
                const int64_t step = beat / track.arpPerBeat;
                // Cycles through the notes above the root, counting on across the beats of a
                // chord. With four notes, 2 beats and 2 steps per beat, n runs 1, 2, 3, 1. The + 1
                // skips the root, and the note is then played an octave higher.
                const size_t n = static_cast<size_t>(b * track.arpPerBeat + k) % (chord.size() - 1) + 1;
                clip.tones.push_back(
                    Note(track.arp, chord[n] + 12, beatStart + k * step, step, 22, Decay::FAST, 2));
            }
            // With drums at 1 only the first beat of a chord gets a kick; with 2 every even beat
            // does, and the odd beats take the snare below.
            if (track.drums >= 1 && (b == 0 || track.drums >= 2) && b % 2 == 0) {
                Tone kick = Sweep(Wave::SINE, 150, 45, 120).tone;
                // The start is set in samples directly because At takes whole milliseconds, and a
                // beat need not be one: 9450 samples are about 428.6 ms.
                kick.start = beatStart;
                kick.gain = 90;
                clip.tones.push_back(kick);
            }
            if (track.drums >= 2) {
                if (b % 2 == 1) {
                    Tone snare = Noise(9000, 5000, 90).Gain(45).Smooth(1).tone;
                    snare.start = beatStart;
                    clip.tones.push_back(snare);
                }
                Tone hat = Noise(22050, 22050, 30).Gain(18).tone;
                // The hat falls halfway through every beat, between the kicks and snares.
                hat.start = beatStart + beat / 2;
                clip.tones.push_back(hat);
            }
        }
        at += chordLength;
    }
    return clip;
}

// MIDI numbers of the notes used below.
constexpr int C3 = 48, E3 = 52, F3 = 53, G3 = 55, A3 = 57, AS3 = 58, B3 = 59;
constexpr int C4 = 60, CS4 = 61, D4 = 62, DS4 = 63, E4 = 64, F4 = 65, FS4 = 66, G4 = 67, GS4 = 68, A4 = 69,
              AS4 = 70, B4 = 71;
constexpr int C5 = 72, D5 = 74, E5 = 76;

// Entries follow the field order of Track: path, bpm, beats per chord, chords, pad, arpeggio wave,
// arpeggio notes per beat, drums. Loop length comes from the first values: four chords of 2 beats
// at 120 bpm are 8 beats, or 4 seconds.
std::vector<Clip> MusicClips() {
    const std::vector<Track> tracks = {
        {"Sound/oxu_trailer_009m",
         100,
         2,
         {{A3, A4, C5, E5}, {F3, A4, C5, F4}, {C4, G4, C5, E5}, {G3, G4, B4, D5}},
         Wave::TRIANGLE,
         Wave::SINE,
         2,
         1},
        {"Sound/oxu_worldmap_003m",
         120,
         2,
         {{C4, E4, G4, C5}, {G3, D4, G4, B4}, {A3, E4, A4, C5}, {F3, F4, A4, C5}},
         Wave::SINE,
         Wave::SQUARE,
         2,
         1},
        {"Sound/oxu_dialog_004m",
         120,
         2,
         {{D4, F4, A4, C5}, {G3, F4, B4, D5}, {C4, E4, G4, B4}, {A3, E4, G4, C5}},
         Wave::SINE,
         Wave::TRIANGLE,
         1,
         0},
        {"Sound/timefreeze_002m",
         60,
         2,
         {{C4, DS4, G4, C5}, {GS4 - 12, C4, DS4, G4}},
         Wave::SINE,
         Wave::TRIANGLE,
         2,
         0},
        {"Sound/oxu_level_1_1_005m",
         140,
         2,
         {{E3, E4, G4, B4}, {C4, E4, G4, C5}, {G3, D4, G4, B4}, {D4, FS4, A4, D5}},
         Wave::TRIANGLE,
         Wave::SQUARE,
         4,
         2},
        {"Sound/oxu_level_1_2_009m",
         140,
         2,
         {{A3, E4, A4, C5}, {F3, F4, A4, C5}, {G3, D4, G4, B4}, {E3, E4, GS4, B4}},
         Wave::TRIANGLE,
         Wave::SAW,
         2,
         2},
        {"Sound/oxu_level_2_swamp_007m",
         100,
         2,
         {{D4, D4, F4, A4}, {AS3, D4, F4, AS4}, {G3, D4, G4, AS4}, {A3, CS4, E4, A4}},
         Wave::TRIANGLE,
         Wave::TRIANGLE,
         2,
         2},
        {"Sound/oxu_level_3_ufo_006m",
         126,
         2,
         {{C4, DS4, G4, C5}, {CS4, F4, GS4, CS4 + 12}, {C4, DS4, G4, C5}, {B3, D4, F4, GS4}},
         Wave::SAW,
         Wave::SQUARE,
         4,
         2},
    };
    std::vector<Clip> out;
    for (const Track& t : tracks) out.push_back(MakeTrack(t));
    return out;
}

// --- effects ---

std::vector<Clip> EffectClips() {
    using W = Wave;
    // In the list below, the voices of one clip start together unless At or the start given to Arp
    // moves them. The path must match what the game loads, and since it seeds the noise, two clips
    // with the same recipe but different names get different noise.
    const std::string s = "Sound/sfx/";
    const std::string m = "Sound/sfx/menu/";
    return {
        // Hits and impacts: short thumps and bursts.
        Sfx(s + "AxeHit_qb", Noise(5000, 900, 90).Smooth(1), Sweep(W::SINE, 180, 70, 110)),
        Sfx(s + "AxeSpecialHit_qb", Noise(6000, 700, 160).Smooth(1),
            Sweep(W::SQUARE, 300, 120, 150).Smooth(3), Sweep(W::SINE, 160, 50, 170)),
        Sfx(s + "BulletHit_qb", Noise(22050, 8000, 50), Sweep(W::SINE, 900, 400, 45).Gain(60)),
        Sfx(s + "BulletHitUfo_qb", Sweep(W::SQUARE, 1300, 650, 70).Smooth(2),
            Beep(W::TRIANGLE, 1950, 90).Gain(50), Noise(22050, 22050, 35).Gain(60)),
        Sfx(s + "PinHit_qb", Sweep(W::TRIANGLE, 1500, 1150, 55), Noise(22050, 22050, 25).Gain(50)),
        Sfx(s + "PinHitSpecial_qb", Sweep(W::TRIANGLE, 1800, 900, 100),
            Beep(W::SINE, 2400, 70).Gain(50).At(15)),
        Sfx(s + "LootDrop_qb", Sweep(W::SINE, 600, 300, 90), Sweep(W::SINE, 350, 250, 70).At(70).Gain(70)),
        Sfx(s + "FireImpact_qb", Noise(3000, 900, 220).Linear().Smooth(2),
            Sweep(W::SINE, 120, 60, 160).Gain(60)),
        Sfx(s + "AcidImpact_qb", Noise(7000, 3000, 150).Smooth(1),
            Sweep(W::SINE, 400, 900, 80).Gain(50).At(40)),
        Sfx(s + "LightningImpact_qb", Noise(22050, 22050, 130).Linear(),
            Sweep(W::SQUARE, 110, 60, 130).Smooth(2)),
        Sfx(s + "LootCollect_qb", Arp(W::SINE, {880, 1320}, 50, 80)),
        Sfx(s + "SpitImpact_qb", Noise(2200, 500, 110).Smooth(2), Sweep(W::SINE, 250, 120, 80).Gain(50)),
        Sfx(s + "PlasmaImpact_qb", Sweep(W::SAW, 500, 100, 160).Smooth(2), Noise(6000, 1500, 90).Gain(50)),
        Sfx(s + "SuicideAlien_Splash_qb", Noise(1500, 300, 260).Smooth(2), Sweep(W::SINE, 150, 55, 220)),
        Sfx(s + "ShieldImpact_qb", Beep(W::TRIANGLE, 700, 130), Beep(W::TRIANGLE, 1050, 130).Gain(70),
            Noise(22050, 22050, 20).Gain(40)),

        // Attacks, splashes, explosions and other combat sounds.
        Sfx(s + "AxeAttack_qb", Noise(1000, 4500, 150).Attack(50).Linear().Smooth(2)),
        Sfx(s + "AxeAttackSpecial_qb", Noise(800, 6000, 250).Attack(80).Linear().Smooth(2),
            Sweep(W::SINE, 200, 420, 230).Gain(60).Attack(60)),
        Sfx(s + "PinAttack_qb", Noise(5000, 10000, 80).Attack(20).Smooth(1),
            Sweep(W::TRIANGLE, 600, 950, 70).Gain(60)),
        Sfx(s + "PinAttackSpecial_qb", Noise(4000, 12000, 140).Attack(30).Smooth(1),
            Sweep(W::TRIANGLE, 500, 1400, 130).Gain(70)),
        Sfx(s + "GunAttack_A_qb", Noise(22050, 6000, 60), Sweep(W::SQUARE, 220, 110, 45).Smooth(2)),
        Sfx(s + "GunAttack_B_qb", Noise(22050, 5000, 70), Sweep(W::SQUARE, 190, 90, 55).Smooth(2)),
        Sfx(s + "GunAttack_C_qb", Noise(22050, 7000, 55), Sweep(W::SQUARE, 250, 130, 40).Smooth(2)),
        Sfx(s + "GunAttackSpecial_qb", Noise(22050, 3000, 130), Sweep(W::SAW, 320, 80, 130).Smooth(2)),
        Sfx(s + "PlasmaAttack_qb", Sweep(W::SAW, 200, 900, 150).Linear().Smooth(2),
            Sweep(W::SINE, 400, 1800, 120).Gain(40)),
        Sfx(s + "SpitAttack_qb", Noise(800, 2600, 110).Attack(20).Smooth(2)),
        Sfx(s + "FleshSplash_qb", Noise(1600, 400, 160).Smooth(2), Sweep(W::SINE, 130, 80, 120).Gain(70)),
        Sfx(s + "VeggieSplash_qb", Noise(3200, 1000, 110).Smooth(1),
            Sweep(W::TRIANGLE, 500, 300, 90).Gain(60)),
        Sfx(s + "FishSplash_qb", Noise(6500, 2000, 150).Smooth(1),
            Sweep(W::SINE, 700, 1400, 90).Gain(50).At(50)),
        Sfx(s + "EggsPlosion_qb", Noise(1300, 200, 320).Smooth(2), Sweep(W::SINE, 110, 45, 260)),
        Sfx(s + "Bubble_qb", Sweep(W::SINE, 300, 900, 80), Sweep(W::SINE, 420, 1100, 70).At(60).Gain(70)),
        Sfx(s + "TogglePlayer_qb", Arp(W::SQUARE, {660, 990}, 45, 60)),
        Sfx(s + "warning_qb", Beep(W::SQUARE, 880, 120).Hold().Smooth(2),
            Beep(W::SQUARE, 880, 120).Hold().Smooth(2).At(180)),
        Sfx(s + "ExplosionPlayer_qb", Noise(1500, 100, 600).Smooth(2), Sweep(W::SINE, 90, 38, 420)),
        Sfx(s + "ExplosionAlien_qb", Noise(2500, 150, 500).Smooth(2), Sweep(W::SINE, 120, 45, 350)),
        Sfx(s + "GranadeThrow_qb", Noise(700, 3500, 200).Attack(60).Linear().Smooth(3)),
        Sfx(s + "SuicideAlien_qb", Arp(W::SQUARE, {400, 600, 900, 1350}, 70, 90)),
        Sfx(s + "UltiHealPulse_qb", Arp(W::SINE, {523, 659, 784, 1047}, 50, 150)),
        Sfx(s + "HealEnergy_qb", Sweep(W::TRIANGLE, 500, 1000, 200).Linear(),
            Sweep(W::SINE, 1000, 2000, 180).Gain(40)),
        Sfx(s + "Start_qb", Beep(W::SINE, 1400, 70), Beep(W::SQUARE, 2100, 50).Gain(40).Smooth(2),
            Noise(22050, 22050, 25).Gain(40)),

        // Menu sounds.
        Sfx(m + "ActivateBoost_qb", Arp(W::SINE, {660, 880, 1320}, 45, 110)),
        Sfx(m + "ActivateDog_qb", Sweep(W::SQUARE, 320, 220, 70).Smooth(3),
            Sweep(W::SQUARE, 360, 240, 80).Smooth(3).At(110)),
        Sfx(m + "DeactivateBoost_qb", Arp(W::SINE, {1320, 880, 660}, 45, 110)),
        Sfx(m + "DeactivateDog_qb", Sweep(W::SQUARE, 300, 180, 110).Smooth(3)),
        Sfx(m + "CardKlick_qb", Beep(W::TRIANGLE, 1200, 30)),
        Sfx(m + "CashGain_qb", Arp(W::SQUARE, {988, 1319}, 60, 160)),
        Sfx(m + "CashGain_qb_B", Arp(W::SQUARE, {1047, 1397}, 60, 160)),
        Sfx(m + "CashGain_qb_C", Arp(W::SQUARE, {1175, 1568}, 60, 160)),
        Sfx(m + "CharacterConfirm_qb", Arp(W::SINE, {660, 880, 1320}, 70, 160)),
        Sfx(m + "CharacterUpgrade_qb", Arp(W::TRIANGLE, {523, 659, 784, 1047}, 60, 180)),
        Sfx(m + "Close_qb", Sweep(W::SINE, 800, 400, 70)),
        Sfx(m + "CrystalGain_qb", Arp(W::SINE, {1568, 2093, 2637}, 45, 160),
            Noise(22050, 22050, 40).Gain(20).At(90)),
        Sfx(m + "DisabledKlick_qb", Beep(W::SQUARE, 200, 70).Hold().Smooth(3)),
        Sfx(m + "DishCreated_qb", Arp(W::TRIANGLE, {523, 659}, 60, 110)),
        Sfx(m + "DishFinished_qb", Arp(W::TRIANGLE, {523, 659, 784, 1047}, 55, 160)),
        Sfx(m + "FreeOfferFlip_qb", Noise(4000, 9000, 80).Attack(20).Smooth(1),
            Sweep(W::TRIANGLE, 700, 1000, 70).At(40)),
        Sfx(m + "klick_qb", Beep(W::SINE, 1000, 25)),

        // High-priority sounds: specials, the drone, rewards and alarms.
        Sfx(s + "Ultiactivate_qb", Sweep(W::SAW, 100, 800, 400).Attack(40).Linear().Smooth(3),
            Noise(1000, 6000, 400).Gain(40).Attack(100).Linear().Smooth(2)),
        Sfx(s + "UltiShockWave_qb", Sweep(W::SINE, 130, 40, 500), Noise(900, 100, 500).Gain(70).Smooth(2)),
        Sfx(s + "UltiFireWave_qb", Noise(2000, 400, 600).Attack(50).Linear().Smooth(2),
            Sweep(W::SAW, 90, 60, 500).Gain(40).Smooth(3)),
        Sfx(s + "UltiReady_qb", Arp(W::SINE, {784, 988, 1175, 1568}, 55, 200)),
        Sfx(s + "DroneQuickEnter_qb", Sweep(W::SAW, 200, 620, 300).Linear().Smooth(3),
            Noise(2000, 5000, 300).Gain(30).Smooth(2)),
        Sfx(s + "DroneQuickLeave_qb", Sweep(W::SAW, 620, 200, 300).Linear().Smooth(3),
            Noise(5000, 2000, 300).Gain(30).Smooth(2)),
        Sfx(s + "Drone_blast_qb", Noise(3000, 200, 400).Smooth(2), Sweep(W::SQUARE, 150, 60, 300).Smooth(3)),
        Sfx(s + "StarCollected_qb", Sweep(W::SINE, 1319, 1760, 120), Noise(22050, 22050, 60).Gain(20).At(40)),
        Sfx(s + "StarComplete_qb", Arp(W::SINE, {1047, 1319, 1568, 2093}, 70, 300)),
        Sfx(s + "MissionCheck_qb", Arp(W::TRIANGLE, {880, 1320}, 80, 140)),
        Sfx(s + "MissionDestroy_qb", Sweep(W::SQUARE, 440, 220, 200).Linear().Smooth(2),
            Noise(3000, 500, 200).Gain(50)),
        Sfx(s + "CommanderCall_qb", Beep(W::SAW, 220, 420).Attack(50).Hold().Smooth(3),
            Beep(W::SAW, 330, 420).Attack(50).Hold().Smooth(3).Gain(70)),
        Sfx(s + "CommanderDefeated_qb", Arp(W::SAW, {440, 330, 220}, 110, 260),
            Noise(2000, 200, 400).Gain(40).Smooth(2)),
        Sfx(s + "CommanderSplash", Noise(1000, 200, 400).Smooth(2), Sweep(W::SINE, 85, 40, 350)),
        Sfx(s + "UfoAppear_qb", Sweep(W::SINE, 400, 1200, 300).Linear(),
            Sweep(W::SINE, 1200, 500, 300).Linear().At(300)),
        Sfx(s + "SubCommanderAppear_qb", Beep(W::SAW, 165, 300).Attack(40).Hold().Smooth(3),
            Beep(W::SAW, 247, 300).Attack(40).Hold().Smooth(3).Gain(70)),
        Sfx(s + "UfoCrash_qb", Noise(2000, 80, 800).Smooth(2),
            Sweep(W::SQUARE, 300, 50, 600).Linear().Smooth(3)),
        Sfx(s + "SpecialLootCollect_qb", Arp(W::SINE, {1047, 1319, 1568, 2093}, 55, 180)),
        Sfx(s + "KidHit_qb", Sweep(W::SQUARE, 900, 600, 100).Smooth(3)),
        Sfx(s + "MomHit_qb", Sweep(W::SQUARE, 600, 400, 120).Smooth(3)),
        Sfx(s + "DadHit_qb", Sweep(W::SQUARE, 350, 220, 140).Smooth(3)),
        Sfx(s + "Alert_qb", Arp(W::SQUARE, {1000, 750, 1000, 750}, 80, 80)),
        Sfx(s + "WeaponOverheat_qb", Noise(7000, 2000, 300).Linear().Smooth(1),
            Sweep(W::SINE, 1200, 600, 250).Gain(50)),
        Sfx(s + "levelup_qb", Arp(W::TRIANGLE, {523, 659, 784, 1047, 1319}, 70, 250)),
        Sfx(m + "AreaUnlock_qb", Arp(W::SINE, {392, 523, 659, 784}, 70, 150),
            Beep(W::TRIANGLE, 523, 300).Hold().At(280).Gain(60),
            Beep(W::TRIANGLE, 659, 300).Hold().At(280).Gain(60)),
        Sfx(m + "ProductionBoost_qb", Sweep(W::SINE, 400, 1600, 250).Linear(),
            Sweep(W::TRIANGLE, 200, 800, 250).Gain(50)),
        Sfx(m + "ProductionInstantFinished_qb", Arp(W::SINE, {784, 1047, 1319, 1568}, 40, 150),
            Noise(22050, 22050, 60).Gain(20).At(120)),
        Sfx(m + "Purchase_qb", Arp(W::SQUARE, {1319, 1760}, 70, 200),
            Noise(22050, 22050, 40).Gain(30).At(70)),
        Sfx(m + "RealMoneyPurchaseDone_qb", Arp(W::SINE, {523, 659, 784, 1047, 1568}, 60, 300)),
        Sfx(m + "SlotPurchase_qb", Arp(W::TRIANGLE, {660, 990, 1320}, 60, 150)),
        Sfx(m + "Upgrade_qb", Sweep(W::TRIANGLE, 300, 1200, 180).Linear(),
            Arp(W::SINE, {1047, 1568}, 60, 140, 160)),
        Sfx(m + "BuildingClick_qb", Arp(W::TRIANGLE, {500, 750}, 40, 60)),
    };
}

// --- synthesis ---

// A sine from a phase, in Q15, by a parabola with one correction step (whole numbers only).
int32_t Sine(uint32_t phase) {
    // The top 16 bits of the phase become x from -32768 to 32767, one full cycle. Phase 0 gives a
    // value of 0, and the first half of the cycle is the negative one.
    const int32_t x = static_cast<int32_t>(phase >> 16) - 32768;
    const int32_t ax = x < 0 ? -x : x;
    // The parabola x * (1 - |x|), scaled to peak at 32768. It meets the sine at the zeros and
    // peaks but is too full between them.
    const auto y = static_cast<int32_t>((int64_t{x} * (32768 - ax)) >> 13);
    // The signed square of y, which is thinner than a sine where y is too full.
    const auto y2 = static_cast<int32_t>((int64_t{y} * (y < 0 ? -y : y)) >> 15);
    // The weights add up to 32768, so the peak keeps its height while the shape between is
    // corrected. For x = 8192 (45 degrees), y is 24576, y2 is 18432 and r is 23193, where an exact
    // sine gives about 23170.
    const auto r = static_cast<int32_t>((int64_t{y} * 25395 + int64_t{y2} * 7373) >> 15);
    return std::clamp(r, -32767, 32767);
}

// Xorshift: a state of 0 would stay 0 for good, so the seed must not be 0; Seed takes care of
// that.
uint32_t NextRandom(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Envelope of sample i of n in Q15.
int64_t Envelope(const Tone& t, int64_t i) {
    const int64_t n = t.length;
    // At most half the tone, so n - a below stays above zero for any tone with samples. With an
    // attack of 0 the next line is skipped and never divides by it.
    const int64_t a = std::min(t.attack, n / 2);
    if (i < a) return 32767 * i / a;
    switch (t.decay) {
        case Decay::FAST: {
            // The even fall from full level to nearly nothing, which squaring then bends. Halfway
            // through the decay lin is 16383 and the result 8191, a quarter of full level instead
            // of a half.
            const int64_t lin = 32767 * (n - i) / (n - a);
            return lin * lin >> 15;
        }
        case Decay::LINEAR:
            return 32767 * (n - i) / (n - a);
        case Decay::HOLD: {
            // The release takes 30 ms (661 samples) or a quarter of the tone, whichever is
            // shorter. With the attack limited to half, the two cannot overlap. Below four samples
            // the release is 0, and the next line then returns first for every sample, so the
            // division is not reached.
            const int64_t release = std::min(n / 4, Samples(30));
            if (i < n - release) return 32767;
            return 32767 * (n - i) / release;
        }
    }
    return 0;
}

// Adds one tone to the mix, sample by sample: oscillator, low-pass, envelope, gain. The random
// state is passed by reference and moved on only by noise tones, so the next noise tone continues
// the sequence.
void Render(const Tone& t, std::vector<int64_t>& mix, uint32_t& random) {
    uint32_t phase = 0;
    int64_t held = 0;
    int64_t filtered = 0;
    // The filter's share per sample in Q15. Level 0 gives 32768, so the filtered value equals the
    // input; level 6 gives 512.
    const int64_t k = int64_t{32768} >> std::clamp(t.smooth, 0, 6);
    for (int64_t i = 0; i < t.length; ++i) {
        // The frequency is worked out anew for each sample and fed into a running phase, so a
        // sweep bends without jumps in the wave. The last sample stops just short of mhz1.
        const int64_t mhz = t.mhz0 + (t.mhz1 - t.mhz0) * i / t.length;
        // At the sample rate or above, a step would be a full turn or more and no longer fit 32
        // bits. Noise then draws on every sample; the other waves would stand still, so their
        // frequencies must stay below RATE.
        const bool everySample = mhz >= int64_t{RATE} * 1000;
        // The part of a cycle covered by one sample, with 2^32 as a full turn: 440 Hz gives
        // 85704562. The check above keeps the shifted value well inside 64 bits.
        const auto step = static_cast<uint32_t>(
            everySample ? 0 : (std::max<int64_t>(mhz, 0) << 32) / (int64_t{RATE} * 1000));
        int64_t s = 0;
        switch (t.wave) {
            case Wave::SINE:
                s = Sine(phase);
                break;
            case Wave::TRIANGLE: {
                // v runs from 0 to 131071. The first half climbs from -32768 to 32767, the second
                // comes back down from 32767 to -32768, with no jump at the turn or at the wrap.
                const int64_t v = phase >> 15;
                s = v < 65536 ? v - 32768 : 98303 - v;
                break;
            }
            case Wave::SQUARE:
                // About two thirds of full scale, since a square wave carries more energy than the
                // other shapes at the same peak.
                s = phase < 0x80000000u ? 22000 : -22000;
                break;
            case Wave::SAW:
                s = static_cast<int64_t>(phase >> 16) - 32768;
                break;
            case Wave::NOISE:
                // Draws a new value when adding the step would wrap the phase, which happens as
                // many times a second as the frequency says; in between the old value is held. At
                // 900 Hz that is about every 24.5 samples. The first sample always draws, or the
                // tone would open with silence.
                if (everySample || i == 0 || phase + step < phase)
                    held = static_cast<int64_t>(NextRandom(random) >> 16) - 32768;
                s = held;
                break;
        }
        // Unsigned overflow is the wrap to the next cycle, so no reduction is needed.
        phase += step;
        // Runs before the envelope, so the filter works on the wave at full level and the fade
        // shapes its output.
        filtered += ((s - filtered) * k) >> 15;
        const int64_t at = t.start + i;
        // The sum may go far beyond 16 bits where tones overlap; the 64-bit mix holds it until
        // Synthesize scales it down.
        if (at >= 0 && at < static_cast<int64_t>(mix.size()))
            mix[static_cast<size_t>(at)] += (filtered * Envelope(t, i) >> 15) * t.gain / 100;
    }
}

uint32_t Seed(std::string_view path) {
    uint32_t h = 2166136261u;
    // The cast makes bytes above 127 count the same whether char is signed or not, which keeps the
    // seed equal across platforms.
    for (char c : path) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h ? h : 1;
}

// Renders the tones into one wide mix, then finds its peak and scales to 16 bits. The scaling
// needs the finished mix, so it cannot be done while rendering. A clip without tones gives no
// samples.
std::vector<int16_t> Synthesize(const Clip& clip) {
    int64_t length = 0;
    for (const Tone& t : clip.tones) length = std::max(length, t.start + t.length);
    std::vector<int64_t> mix(static_cast<size_t>(length), 0);
    // One generator serves the whole clip, so adding, removing or reordering noise tones changes
    // the noise of those after them. Other clips are not affected.
    uint32_t random = Seed(clip.path);
    for (const Tone& t : clip.tones) Render(t, mix, random);
    // Starts at 1 so that a silent mix does not divide by zero below.
    int64_t peak = 1;
    for (int64_t v : mix) peak = std::max(peak, v < 0 ? -v : v);
    std::vector<int16_t> out(mix.size());
    // With a mix peak of 50000 and a clip peak of 26000, a value of 40000 becomes 20800. Quiet
    // mixes are raised in the same way. The clamp matters only if a clip asks for a peak above
    // 32767.
    for (size_t i = 0; i < mix.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp<int64_t>(mix[i] * clip.peak / peak, -32767, 32767));
    return out;
}

// Writes the lowest byte first whatever the byte order of the machine: 22050 (0x5622) in four
// bytes is 22 56 00 00. The count must not exceed 4, as the shift would then reach the width of
// the value.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The tag must have at least four characters; exactly four are copied, without the terminating
// zero.
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and size, so it is the 44-byte header less
    // 8, plus the data.
    PutLe(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // Size of the format fields that follow, up to the data tag.
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, RATE, 4);
    // Bytes per second: two bytes per mono sample.
    PutLe(out, RATE * 2, 4);
    // Bytes per sample frame, then bits per sample. These, the byte rate and the data size must
    // change together if the sample format does.
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    PutTag(out, "data");
    PutLe(out, dataBytes, 4);
    // The cast keeps the two's complement bits: -2 becomes 65534 and is written as FE FF.
    for (int16_t s : samples) PutLe(out, static_cast<uint16_t>(s), 2);
    return out;
}

bool WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    // The result of creating the folders is not checked on its own, because opening the file below
    // fails if its folder is not there. A folder that already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    // A single argument starting with a dash is treated as a mistaken option, so it does not
    // become a folder name. Exit codes are 2 for wrong usage, 1 for a failed write and 0 for
    // success.
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        engine::Log::Error("Usage: make_sounds [assets root]");
        return 2;
    }
    const std::filesystem::path root = argc == 2 ? argv[1] : QUORBEL_ASSET_DIR;
    std::vector<Clip> clips = EffectClips();
    // The order of the clips affects only the order of writing, since each clip is seeded from its
    // own path.
    for (Clip& c : MusicClips()) clips.push_back(std::move(c));

    uint64_t total = 0;
    for (const Clip& clip : clips) {
        // Each clip is rendered and written before the next one starts, so only one clip's samples
        // are in memory at a time. A failure stops the run and leaves the clips already written in
        // place.
        const std::vector<uint8_t> bytes = WavFile(Synthesize(clip));
        const std::filesystem::path file = root / (clip.path + ".wav");
        if (!WriteFile(file, bytes)) {
            engine::Log::Error("Sound clip could not be written: " + file.string());
            return 1;
        }
        total += bytes.size();
    }
    engine::Log::Info("make_sounds: " + std::to_string(clips.size()) + " clips, " + std::to_string(total) +
                      " bytes under " + (root / "Sound").string());
    return 0;
}
