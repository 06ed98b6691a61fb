// Writes a rendered track as Ogg Vorbis, with libvorbis and libogg: stereo, variable bit rate at
// quality 0.3 (about 110 kb/s at 44.1 kHz: a few hundred kB a minute, clean for music and voice),
// the encoder fed 4096 frames at a time. The stream's serial number comes from the song's seed,
// so the same samples and seed always give the same bytes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace songgen {

inline constexpr float kOggQuality = 0.3f;

// The stream's serial number for a seed (a 64-bit mix folded to the 31 bits Ogg tools show).
int OggSerial(uint64_t serialSeed);

// The whole file in `bytes`. False with `error` when the samples cannot be encoded: an odd
// count (not stereo), none at all, a sample that is not a finite number, a rate libvorbis refuses.
bool EncodeOgg(const std::vector<float>& stereo, int rate, uint64_t serialSeed, std::string& bytes, std::string& error);

// Encodes and writes `path` (its folder made on the way) through a temporary beside it renamed
// over it, so a failure leaves an earlier file as it was. `error` names the file.
bool WriteOgg(const std::filesystem::path& path, const std::vector<float>& stereo, int rate, uint64_t serialSeed,
              std::string& error);

}  // namespace songgen
