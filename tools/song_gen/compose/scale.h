// The song's key: its tonic and mode, and the MIDI pitches of its scale degrees. Degrees count
// scale steps from the tonic and run on through the octaves: 7 is the tonic an octave up, -1 the
// step below the tonic.
#pragma once

namespace songgen {

class Scale {
public:
    Scale(int tonicPitchClass, bool minor);

    int Tonic() const { return tonic_; }
    bool Minor() const { return minor_; }
    // The MIDI pitch of `degree`, counted from the tonic at MIDI pitch `tonicMidi`.
    int Pitch(int degree, int tonicMidi) const;
    // Whether a MIDI pitch is a tone of the scale.
    bool Contains(int midi) const;
    // The MIDI pitch of the tonic nearest to `around` (the lower one on a tie).
    int TonicNear(int around) const;
    // The degree within the octave, 0 to 6, of any degree.
    static int Wrap(int degree) { return ((degree % 7) + 7) % 7; }

private:
    int tonic_;
    bool minor_;
};

}  // namespace songgen
