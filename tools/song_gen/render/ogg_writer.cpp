/*
 * Encodes interleaved stereo as an Ogg Vorbis stream in memory and then writes it to a file.
 * EncodeOgg checks the samples and drives a VorbisStream in a fixed order: Start once for the
 * headers, Feed for each block of samples, and a last Feed of 0 frames to end the stream. Finished
 * pages are appended to a byte string as they appear. The stream's serial number is derived from
 * the caller's seed, so equal seeds give equal serials.
 */
#include "tools/song_gen/render/ogg_writer.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/prefs/durable_file.h"
#include "tools/song_gen/render/seeded_random.h"

namespace songgen {

namespace {

constexpr int kBlockFrames = 4096;

// The encoder's state, cleared in the reverse order of its making whatever happens.
class VorbisStream {
public:
    // These two are set up here so that the destructor can clear them even when Start fails; the
    // two flags cover the rest.
    VorbisStream() {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
    }
    ~VorbisStream() {
        // The block goes before the analysis state it was made from, and the info last, since the
        // analysis state points to it.
        if (streamMade_) ogg_stream_clear(&stream_);
        if (analysisMade_) {
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    // To be called once, before any Feed. A refused rate returns before anything is added to
    // `bytes` and before either flag is set.
    bool Start(int rate, int serial, std::string& bytes, std::string& error) {
        if (vorbis_encode_init_vbr(&info_, 2, rate, kOggQuality) != 0) {
            error = "the Vorbis encoder refuses a rate of " + std::to_string(rate) + " Hz";
            return false;
        }
        vorbis_comment_add_tag(&comment_, "ENCODER", "song_gen");
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        analysisMade_ = true;
        ogg_stream_init(&stream_, serial);
        streamMade_ = true;
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
        // The order is fixed by Vorbis: identification, comments, then codebooks. A decoder needs
        // all three before the first audio packet.
        ogg_stream_packetin(&stream_, &id);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // The headers on pages of their own, as the format asks.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) Append(page, bytes);
        return true;
    }

    // `frames` frames from `stereo` (interleaved); 0 ends the stream.
    void Feed(const float* stereo, int frames, std::string& bytes) {
        // With 0 frames `stereo` is not read and may be null; passing 0 to vorbis_analysis_wrote
        // is what tells the encoder that the input has ended.
        if (frames > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp_, frames);
            for (int i = 0; i < frames; ++i) {
                // The encoder wants each channel in an array of its own.
                buffer[0][i] = stereo[2 * i];
                buffer[1][i] = stereo[2 * i + 1];
            }
        }
        vorbis_analysis_wrote(&dsp_, frames);
        // The encoder gathers input until it has enough for a block, so one Feed may yield no
        // blocks or several.
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            // The null packet leaves the output to the bitrate manager, from which the loop below
            // fetches it.
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) Append(page, bytes);
            }
        }
        // Until now only pages that had filled up were written; the flush forces out the last,
        // partly filled one.
        if (frames == 0) {
            ogg_page page;
            while (ogg_stream_flush(&stream_, &page) != 0) Append(page, bytes);
        }
    }

private:
    static void Append(const ogg_page& page, std::string& bytes) {
        // A page only points into the stream's own memory, so its bytes are copied before the next
        // call on the stream.
        bytes.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        bytes.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
    bool analysisMade_ = false;
    bool streamMade_ = false;
};

}  // namespace

// The mask keeps the low 31 bits, so the serial is never negative.
int OggSerial(uint64_t serialSeed) { return static_cast<int>(SeededRandom::Mix(serialSeed, 0x0995) & 0x7FFFFFFF); }

bool EncodeOgg(const std::vector<float>& stereo, int rate, uint64_t serialSeed, std::string& bytes, std::string& error) {
    // Cleared before the checks, so each failure leaves an empty string and no part of a stream.
    bytes.clear();
    if (stereo.empty() || stereo.size() % 2 != 0) {
        error = stereo.empty() ? "no samples to encode" : "an odd number of samples (" + std::to_string(stereo.size()) + "): not stereo";
        return false;
    }
    // One NaN or infinity would spoil the encoder's output, so the samples are all tested before
    // encoding starts.
    for (size_t i = 0; i < stereo.size(); ++i)
        if (!std::isfinite(stereo[i])) {
            error = "sample " + std::to_string(i) + " is not a number";
            return false;
        }
    if (rate <= 0) {
        error = "a rate of " + std::to_string(rate) + " Hz";
        return false;
    }
    VorbisStream stream;
    if (!stream.Start(rate, OggSerial(serialSeed), bytes, error)) return false;
    const size_t frames = stereo.size() / 2;
    for (size_t at = 0; at < frames; at += kBlockFrames) {
        // The last block takes what is left: 10000 frames go in as 4096, 4096 and 1808.
        const int count = static_cast<int>(std::min<size_t>(kBlockFrames, frames - at));
        stream.Feed(stereo.data() + 2 * at, count, bytes);
    }
    stream.Feed(nullptr, 0, bytes);
    return true;
}

bool WriteOgg(const std::filesystem::path& path, const std::vector<float>& stereo, int rate, uint64_t serialSeed,
              std::string& error) {
    std::string bytes;
    // Encoding is finished before the disk is touched, so samples that are refused create neither
    // a folder nor a file.
    if (!EncodeOgg(stereo, rate, serialSeed, bytes, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    std::error_code ec;
    // A bare file name has no parent folder to make.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::string warning;
    if (!lf::DurableFile::WriteAtomically(path, bytes, error, warning)) return false;
    return true;
}

}  // namespace songgen
