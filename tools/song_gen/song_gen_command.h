// The song_gen command line:
//   song_gen DESCRIPTION.json OUTDIR   compose the song, write NAME_inst.ogg, NAME_voice.ogg and
//                                      NAME_{easy,normal,hard}.src.json (NAME: the description's id)
//   song_gen --menu OUTDIR             write menu_music.ogg, the main menu's loop
//   song_gen --effects OUTDIR          write the sound effects, NAME.ogg for each
// Everything is rendered before anything is written, so a failure leaves OUTDIR as it was.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/song_gen/score.h"

namespace songgen {

class SongGenCommand {
public:
    static constexpr int kRate = 44100;

    // Returns the exit status: 0 done, 1 failed (the reason on `err`), 2 a wrong command line.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static const char* Usage();

    // A source chart as the chart importer reads it.
    static std::string SourceChartText(const SongDescription& description, const SourceChart& chart);
};

}  // namespace songgen
