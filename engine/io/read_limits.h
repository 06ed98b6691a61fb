// How much the game reads from one file, by kind of file, and how deeply its JSON may nest:
// the limits of every reader in one place. A file over its limit is refused before it is read,
// so a stray huge file (or a link to a device) cannot fill the memory, and a value nested
// deeper than kMaxJsonDepth is refused before it is parsed, so no later walk of a value (a
// copy, a comparison, a dump) can run out of stack.
#pragma once
#include <cstddef>

namespace lf::read_limits {

inline constexpr size_t kMiB = size_t{1} << 20;

// Arrays and objects inside one another, the outermost counted: [[1]] nests 2 deep.
inline constexpr int kMaxJsonDepth = 64;

// The preference store: the player record and a few settings, a few kilobytes in practice.
inline constexpr size_t kStoreBytes = 4 * kMiB;
// A driver script.
inline constexpr size_t kScriptBytes = 4 * kMiB;
// A data file of the assets folder: the catalogue, a chart, a scene, a panel template, an atlas.
inline constexpr size_t kAssetBytes = 16 * kMiB;
// A sound file (WAV or Ogg): a whole song's track as 16-bit WAV is about 30 MiB.
inline constexpr size_t kAudioBytes = 64 * kMiB;
// A source chart given to the chart importer.
inline constexpr size_t kChartSourceBytes = 16 * kMiB;

}  // namespace lf::read_limits
