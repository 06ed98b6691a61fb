/*
 * Plays a score through FluidSynth into interleaved stereo. Open must succeed before Render can:
 * it loads the sound font into a holder synthesiser, which only keeps the font and never renders.
 * Render checks the score, lends the font to a fresh synthesiser, sets up a channel for each part
 * and flattens the notes into one sorted list of events. It then alternates between rendering up
 * to an event and sending it, so that the position in the output buffer is the clock.
 */
#include "tools/song_gen/render/instrumental_renderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

#include "tools/song_gen/render/level.h"
#include "tools/song_gen/render/sound_font.h"

namespace songgen {

namespace {

constexpr int kBlock = 64;  // FluidSynth's block of frames (FLUID_BUFSIZE)

// FluidSynth's own messages are not ours to print: failures come back as return values.
void QuietLog(int, const char*, void*) {}

// Each note becomes two of these, an on and an off, sorted by frame and then by order.
struct Event {
    int64_t frame = 0;
    int order = 0;  // at one frame: note offs first, so that a repeated note sounds again
    int channel = 0;
    int pitch = 0;
    int velocity = 0;  // 0: note off
};

// Both ends of the range are allowed. `error` is written only on failure, so calls can be chained
// with || and the first fault found is the one reported.
bool CheckMidi(int value, int low, int high, const std::string& where, const char* what, std::string& error) {
    if (value >= low && value <= high) return true;
    error = where + ": " + what + " " + std::to_string(value) + " is not in " + std::to_string(low) + ".." +
            std::to_string(high);
    return false;
}

bool CheckParts(const Score& score, std::string& error) {
    // The finite test is needed because a NaN would pass both comparisons. The upper limit bounds
    // the buffer Render allocates: an hour at 96000 Hz is 345.6 million frames.
    if (!std::isfinite(score.lengthSeconds) || score.lengthSeconds <= 0 || score.lengthSeconds > 3600) {
        error = "the score's length " + std::to_string(score.lengthSeconds) + " s is not above 0 s and at most an hour";
        return false;
    }
    for (size_t p = 0; p < score.parts.size(); ++p) {
        const Part& part = score.parts[p];
        const std::string where = "part " + std::to_string(p) + " \"" + part.name + "\"";
        if (!CheckMidi(part.channel, 0, 15, where, "channel", error) ||
            !CheckMidi(part.program, 0, 127, where, "program", error) ||
            !CheckMidi(part.volume, 0, 127, where, "volume", error) || !CheckMidi(part.pan, 0, 127, where, "pan", error))
            return false;
        // A channel plays one program: a second part on it would change the first's instrument.
        for (size_t q = 0; q < p; ++q)
            if (score.parts[q].channel == part.channel) {
                error = where + ": channel " + std::to_string(part.channel) + " is part " + std::to_string(q) + " \"" +
                        score.parts[q].name + "\"'s already";
                return false;
            }
        for (size_t n = 0; n < part.notes.size(); ++n) {
            const PartNote& note = part.notes[n];
            const std::string at = where + " note " + std::to_string(n);
            // Velocity starts at 1 because an Event with velocity 0 means note off.
            if (!CheckMidi(note.pitch, 0, 127, at, "pitch", error) || !CheckMidi(note.velocity, 1, 127, at, "velocity", error))
                return false;
            // A duration of 0 is accepted; Render lengthens it to one frame.
            if (!std::isfinite(note.start) || !std::isfinite(note.duration) || note.start < 0 || note.duration < 0) {
                error = at + ": start " + std::to_string(note.start) + " s and duration " + std::to_string(note.duration) +
                        " s must be numbers of 0 or more";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// The synthesiser that loaded the sound font keeps it; each render plays it on a synthesiser of
// its own, made afresh, so that nothing of an earlier render (the reverb's and chorus's state,
// voices, controllers) can reach it.
struct InstrumentalRenderer::Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* holder = nullptr;
    fluid_sfont_t* font = nullptr;
    ~Synth() {
        // The synthesiser goes before the settings it was made from, and takes the font with it.
        // Either pointer may still be null when Open gave up halfway.
        if (holder) delete_fluid_synth(holder);
        if (settings) delete_fluid_settings(settings);
    }
};

namespace {

// A synthesiser lent the loaded font for one render, handing it back when done.
class LentSynth {
public:
    LentSynth(fluid_settings_t* settings, fluid_sfont_t* font) : font_(font) {
        synth_ = new_fluid_synth(settings);
        // When the font cannot be added, the synthesiser is deleted here and Get returns null,
        // which also tells the destructor that there is nothing to hand back.
        if (synth_ && fluid_synth_add_sfont(synth_, font) == FLUID_FAILED) {
            delete_fluid_synth(synth_);
            synth_ = nullptr;
        }
    }
    ~LentSynth() {
        if (!synth_) return;
        // The font must be taken out first: deleting a synthesiser frees the fonts it still has,
        // and this one belongs to the holder and is needed by the next render.
        fluid_synth_remove_sfont(synth_, font_);
        delete_fluid_synth(synth_);
    }
    // A copy would remove the font and delete the synthesiser a second time.
    LentSynth(const LentSynth&) = delete;
    LentSynth& operator=(const LentSynth&) = delete;
    fluid_synth_t* Get() const { return synth_; }

private:
    fluid_synth_t* synth_ = nullptr;
    fluid_sfont_t* font_;
};

}  // namespace

// Defined here and not in the header because unique_ptr can destroy a Synth only where the type is
// complete.
InstrumentalRenderer::InstrumentalRenderer() = default;
InstrumentalRenderer::~InstrumentalRenderer() = default;

bool InstrumentalRenderer::Open(int rate, const std::filesystem::path& font, std::string& error) {
    std::filesystem::path file = font;
    // An empty path asks for a search; a path that was given is used as it is.
    if (file.empty() && !SoundFont::Find(file, error)) return false;
    if (rate < 8000 || rate > 96000) {
        error = "a rate of " + std::to_string(rate) + " Hz (8000 to 96000)";
        return false;
    }
    // The log functions belong to the whole process, so this silences other users of FluidSynth in
    // it too.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, QuietLog, nullptr);
    auto synth = std::make_unique<Synth>();
    // Render makes its synthesisers from these same settings, so the rate, gain and reverb chosen
    // here hold for each render. They are set before new_fluid_synth, which reads them as it
    // builds.
    synth->settings = new_fluid_settings();
    fluid_settings_t* s = synth->settings;
    fluid_settings_setnum(s, "synth.sample-rate", rate);
    fluid_settings_setint(s, "synth.cpu-cores", 1);
    fluid_settings_setint(s, "synth.lock-memory", 0);
    fluid_settings_setint(s, "synth.polyphony", 256);
    fluid_settings_setnum(s, "synth.gain", 0.5);
    // A medium room on everything, the parts' reverb sends set below; no chorus.
    fluid_settings_setint(s, "synth.reverb.active", 1);
    fluid_settings_setnum(s, "synth.reverb.room-size", 0.55);
    fluid_settings_setnum(s, "synth.reverb.damp", 0.35);
    fluid_settings_setnum(s, "synth.reverb.width", 0.9);
    fluid_settings_setnum(s, "synth.reverb.level", 0.7);
    fluid_settings_setint(s, "synth.chorus.active", 0);
    synth->holder = new_fluid_synth(s);
    if (!synth->holder) {
        error = "FluidSynth could not make a synthesiser at " + std::to_string(rate) + " Hz";
        return false;
    }
    // The 0 leaves the holder's channels without new presets; they would serve nothing, as Render
    // chooses programs on its own synthesiser.
    const int id = fluid_synth_sfload(synth->holder, file.c_str(), 0);
    synth->font = id == FLUID_FAILED ? nullptr : fluid_synth_get_sfont_by_id(synth->holder, id);
    if (!synth->font) {
        error = "FluidSynth cannot load the sound font \"" + file.string() + "\"";
        return false;
    }
    // The members change only after everything has worked, so a failed second Open leaves the
    // earlier font and rate in use.
    synth_ = std::move(synth);
    rate_ = rate;
    return true;
}

bool InstrumentalRenderer::Render(const Score& score, std::vector<float>& stereo, std::string& error) {
    if (!CheckParts(score, error)) return false;
    if (!synth_) {
        error = "the instrumental renderer has no sound font loaded";
        return false;
    }
    // A local object, so the font is handed back on every way out of this function.
    LentSynth lent(synth_->settings, synth_->font);
    fluid_synth_t* synth = lent.Get();
    if (!synth) {
        error = "FluidSynth could not make a synthesiser for the score";
        return false;
    }

    for (const Part& part : score.parts) {
        // Channel 9, counted from 0, is General MIDI's percussion channel, and FluidSynth keeps
        // drum kits in bank 128. Controllers 7 and 10 below are channel volume and pan.
        const bool drums = part.channel == 9;
        fluid_synth_bank_select(synth, part.channel, drums ? 128 : 0);
        fluid_synth_program_change(synth, part.channel, part.program);
        fluid_synth_cc(synth, part.channel, 7, part.volume);
        fluid_synth_cc(synth, part.channel, 10, part.pan);
        fluid_synth_cc(synth, part.channel, 91, drums ? 24 : 40);  // reverb send
    }

    std::vector<Event> events;
    for (const Part& part : score.parts)
        for (const PartNote& note : part.notes) {
            const int64_t on = std::llround(note.start * rate_);
            // The end is at least one frame after the start. With both on one frame the off would
            // sort before its own on, and the note would never be released.
            const int64_t off = std::max(on + 1, static_cast<int64_t>(std::llround((note.start + note.duration) * rate_)));
            events.push_back({on, 1, part.channel, note.pitch, note.velocity});
            events.push_back({off, 0, part.channel, note.pitch, 0});
        }
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.frame != b.frame ? a.frame < b.frame : a.order < b.order; });

    const int64_t frames = static_cast<int64_t>(std::ceil(score.lengthSeconds * rate_));
    stereo.assign(static_cast<size_t>(frames) * 2, 0.0f);
    int64_t done = 0;
    // Renders from `done` up to `until`, cut to the buffer's end so that nothing is written past
    // it; a target already reached does nothing. Pieces of at most 65536 frames keep the count
    // within an int.
    const auto renderTo = [&](int64_t until) {
        until = std::min(until, frames);
        while (done < until) {
            const int count = static_cast<int>(std::min<int64_t>(until - done, 1 << 16));
            float* at = stereo.data() + 2 * done;
            // Both channels write into the same memory, left from offset 0 and right from offset 1
            // with a stride of 2, which gives interleaved samples.
            fluid_synth_write_float(synth, count, at, 0, 2, at, 1, 2);
            done += count;
        }
    };
    // Adding half a block and dividing as integers rounds to the nearest boundary: frame 95 gives
    // 127 / 64 = 1, so 64, and frame 96 gives 128 / 64 = 2, so 128.
    for (const Event& e : events) {
        // The block boundary nearest the event: always a multiple of 64 from the start.
        renderTo(std::max(done, (e.frame + kBlock / 2) / kBlock * kBlock));
        // Events whose boundary is at or past the end are dropped; notes still sounding there are
        // cut off by the end of the buffer, which the fade below softens.
        if (done >= frames) break;
        if (e.velocity > 0)
            fluid_synth_noteon(synth, e.channel, e.pitch, e.velocity);
        else
            fluid_synth_noteoff(synth, e.channel, e.pitch);
    }
    // Renders what rings on after the last event.
    renderTo(frames);
    Level::FadeEnds(stereo, rate_, 0.0, 0.05);
    return true;
}

// The empty path makes Open search for a font. It is loaded again on each call, so several scores
// are better rendered with one InstrumentalRenderer.
bool RenderInstrumental(const Score& score, int rate, std::vector<float>& stereo, std::string& error) {
    InstrumentalRenderer renderer;
    if (!renderer.Open(rate, {}, error) || !renderer.Render(score, stereo, error)) return false;
    Level::Normalise(stereo, rate, -18, -1);
    return true;
}

}  // namespace songgen
