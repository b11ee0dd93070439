/*
 * Renders the game's sounds in code, with no audio files involved. Each recipe starts from a
 * silent clip of fixed length, mixes tones and noise into it at offsets in seconds, and passes it
 * to Finish, which sets the peak level and makes the clip shared and read-only.
 * SynthesizeGameSounds runs the recipes and files the effects under AudioManager's names, which is
 * how they are looked up later.
 */
#include "darts/audio/game_sounds.h"

#include <memory>
#include <string>

#include "darts/audio/audio_manager.h"
#include "engine/audio/clip_synth.h"

namespace Ovrant::Darts::Common::Audio {

namespace {

using engine::AudioClip;
using engine::Envelope;
using engine::MidiNoteFrequency;
using engine::NoiseSpec;
using engine::ToneSpec;
using engine::Waveform;

constexpr int kSampleRate = 44100;

// Must be the last step of a recipe, because the clip is const afterwards. The peak passed here
// sets how loud sounds are against each other (0.9 for a hit, 0.6 for music), while amplitudes
// inside a recipe only balance its layers.
engine::AudioClipPtr Finish(AudioClip clip, float peak) {
    engine::NormalizePeak(clip, peak);
    return std::make_shared<const AudioClip>(std::move(clip));
}

// Only the dart's body and the drum beat pass an endFrequency; the other tones leave it at zero.
ToneSpec Tone(float frequency, Waveform waveform, float amplitude, Envelope envelope, float endFrequency = 0.0f) {
    ToneSpec tone;
    tone.frequency = frequency;
    tone.endFrequency = endFrequency;
    tone.waveform = waveform;
    tone.amplitude = amplitude;
    tone.envelope = envelope;
    return tone;
}

NoiseSpec Noise(float amplitude, Envelope envelope, float lowPassStart, float lowPassEnd, unsigned seed) {
    NoiseSpec noise;
    noise.amplitude = amplitude;
    noise.envelope = envelope;
    noise.lowPassStart = lowPassStart;
    noise.lowPassEnd = lowPassEnd;
    noise.seed = seed;
    return noise;
}

// A dart sinking into the board: a short low body that drops in pitch under a dull knock.
engine::AudioClipPtr Thud(int variant) {
    AudioClip clip = engine::MakeSilentClip("Hit " + std::to_string(variant + 1), 0.25, kSampleRate);
    // Variants 0, 1 and 2 start at 135, 150 and 165 Hz and head for 45 percent of that, so variant
    // 0 drops to about 61 Hz.
    const float body = 135.0f + 15.0f * variant;
    engine::AddTone(clip, 0.0, 0.22, Tone(body, Waveform::Sine, 0.8f, Envelope::Percussive(0.002f, 0.2f), body * 0.45f));
    // The seed moves with the variant (11, 12, 13), so the knocks differ as well as the pitches.
    engine::AddNoise(clip, 0.0, 0.05, Noise(0.6f, Envelope::Percussive(0.001f, 0.045f), 3200.0f, 700.0f, 11u + variant));
    return Finish(std::move(clip), 0.9f);
}

// A button press: a tick of bright noise over a very short high blip.
engine::AudioClipPtr Click(int variant) {
    AudioClip clip = engine::MakeSilentClip("Tap " + std::to_string(variant + 1), 0.05, kSampleRate);
    engine::AddNoise(clip, 0.0, 0.012, Noise(0.5f, Envelope::Percussive(0.0005f, 0.011f), 0.0f, 0.0f, 31u + variant));
    engine::AddTone(clip, 0.0, 0.03, Tone(1700.0f + 250.0f * variant, Waveform::Triangle, 0.35f, Envelope::Percussive(0.001f, 0.028f)));
    return Finish(std::move(clip), 0.7f);
}

// Air rushing past, rising and falling in brightness, with a small chime as it settles.
engine::AudioClipPtr Whoosh() {
    AudioClip clip = engine::MakeSilentClip("Exchange", 0.6, kSampleRate);
    // The first two times add up to 0.47 s, the length of the noise below; change them together.
    Envelope swell{0.22f, 0.25f, 0.0f, 0.0f, 2.0f};
    engine::AddNoise(clip, 0.0, 0.47, Noise(0.7f, swell, 300.0f, 4500.0f, 57u));
    const Envelope ring = Envelope::Percussive(0.003f, 0.2f, 2.0f);
    // The two chime notes are seven semitones apart and overlap. The second ends at 0.40 + 0.2 =
    // 0.6 s, exactly the clip's length, so a later or longer note needs a longer clip.
    engine::AddTone(clip, 0.34, 0.22, Tone(MidiNoteFrequency(88), Waveform::Sine, 0.25f, ring));
    engine::AddTone(clip, 0.40, 0.2, Tone(MidiNoteFrequency(95), Waveform::Sine, 0.2f, ring));
    return Finish(std::move(clip), 0.8f);
}

// One note of a jingle: a MIDI note number, then its start and length in seconds from the
// beginning of the clip.
struct Step {
    int note;
    double start;
    double length;
};

engine::AudioClipPtr Jingle(const char* name, double seconds, std::initializer_list<Step> steps, Waveform waveform) {
    AudioClip clip = engine::MakeSilentClip(name, seconds, kSampleRate);
    const Envelope pluck{0.005f, 0.12f, 0.45f, 0.06f, 1.5f};
    for (const Step& step : steps) {
        engine::AddTone(clip, step.start, step.length, Tone(MidiNoteFrequency(step.note), waveform, 0.4f, pluck));
        // A quiet sine twelve semitones, one octave, above each note brightens it.
        engine::AddTone(clip, step.start, step.length, Tone(MidiNoteFrequency(step.note + 12), Waveform::Sine, 0.12f, pluck));
    }
    return Finish(std::move(clip), 0.8f);
}

// Four bars over a four-chord progression; every note ends inside the loop so it repeats cleanly.
struct LoopStyle {
    const char* name;
    double beatsPerMinute;
    Waveform bassWave;
    Waveform arpWave;
    bool drums;
};

engine::AudioClipPtr MusicLoop(const LoopStyle& style, const int (&chordRoots)[4]) {
    // Length follows from tempo: 96 beats a minute gives 0.625 s a beat and a 10 s loop, 128 gives
    // 7.5 s.
    const double beat = 60.0 / style.beatsPerMinute;
    AudioClip clip = engine::MakeSilentClip(style.name, 16 * beat, kSampleRate);
    const Envelope bassShape{0.01f, 0.2f, 0.6f, 0.08f, 1.0f};
    const Envelope arpShape{0.004f, 0.1f, 0.3f, 0.05f, 2.0f};
    // Semitones above the chord's root: root, major third, fifth and octave.
    const int chordShape[4] = {0, 4, 7, 12};
    for (int bar = 0; bar < 4; ++bar) {
        const int root = chordRoots[bar];
        const bool minor = bar == 1;
        for (int b = 0; b < 4; ++b) {
            const double at = (bar * 4 + b) * beat;
            engine::AddTone(clip, at, beat * 0.9, Tone(MidiNoteFrequency(root - 12), style.bassWave, 0.35f, bassShape));
            for (int half = 0; half < 2; ++half) {
                // Two notes a beat walk through the four chord tones, so the figure takes two
                // beats and plays twice in a bar.
                const int degree = chordShape[(b * 2 + half) % 4];
                // The figure lies an octave above the root. In the menu loop's bar 1, root 57 with
                // degree 4 gives 57 + 12 + 4 - 1 = 72.
                const int note = root + 12 + degree - (minor && degree == 4 ? 1 : 0);
                // The last of these starts at beat 15.5 and ends at 15.95, just inside the 16
                // beats; a length above half a beat would run past the end of the loop.
                engine::AddTone(clip, at + half * beat / 2, beat * 0.45, Tone(MidiNoteFrequency(note), style.arpWave, 0.18f, arpShape));
            }
            if (style.drums) {
                engine::AddTone(clip, at, beat * 0.5, Tone(120.0f, Waveform::Sine, 0.5f, Envelope::Percussive(0.001f, 0.25f), 45.0f));
                // The off-beat tick gets its own seed on each of the 16 beats, 101 to 116.
                engine::AddNoise(clip, at + beat / 2, beat * 0.15,
                                 Noise(0.12f, Envelope::Percussive(0.001f, 0.06f), 0.0f, 0.0f, 101u + bar * 4 + b));
            }
        }
    }
    return Finish(std::move(clip), 0.6f);
}

}  // namespace

GameSounds SynthesizeGameSounds() {
    GameSounds sounds;
    sounds.gameBgm = MusicLoop({"Menu music", 96.0, Waveform::Triangle, Waveform::Sine, false}, {60, 57, 53, 55});
    sounds.battleBgm = MusicLoop({"Battle music", 128.0, Waveform::Square, Waveform::Triangle, true}, {57, 53, 48, 55});
    // The group ids are the AudioManager constants, so a name passed to PlaySound2D finds its
    // group here. Hits and taps carry several variants because GetRandomClip picks one on each
    // play.
    sounds.soundGroups = {
        SoundGroup{AudioManager::SFX_HIT, {Thud(0), Thud(1), Thud(2)}},
        SoundGroup{AudioManager::SFX_WIN,
                   {Jingle("Win", 0.9, {{72, 0.0, 0.14}, {76, 0.12, 0.14}, {79, 0.24, 0.14}, {84, 0.36, 0.5}}, Waveform::Triangle)}},
        SoundGroup{AudioManager::SFX_LOSE,
                   {Jingle("Lose", 1.0, {{67, 0.0, 0.2}, {64, 0.2, 0.2}, {60, 0.4, 0.2}, {55, 0.6, 0.38}}, Waveform::Saw)}},
        SoundGroup{AudioManager::SFX_TAP, {Click(0), Click(1)}},
        SoundGroup{AudioManager::SFX_EXCHANGE, {Whoosh()}},
    };
    return sounds;
}

}  // namespace Ovrant::Darts::Common::Audio
