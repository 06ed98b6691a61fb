// Benchmarks of the song generator's stages: loading the sound font, the instrumental (FluidSynth)
// and vocal (the voice synthesiser) renders, the Ogg Vorbis encoding, and song_gen's whole run
// for one song; each reports how many times real time it runs (`x_real_time`, by the wall clock).
#pragma once

namespace bench {

void RegisterSongBenchmarks();

}  // namespace bench
