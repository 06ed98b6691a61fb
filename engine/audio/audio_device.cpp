/*
 * Gives a voice state its lowercase word; a value outside the enumeration passes the switch and
 * reads as "stopped".
 */
#include "engine/audio/audio_device.h"

namespace lf {

const char* VoiceStateName(VoiceState state) {
    switch (state) {
        case VoiceState::Initial: return "initial";
        case VoiceState::Playing: return "playing";
        case VoiceState::Paused: return "paused";
        case VoiceState::Stopped: return "stopped";
    }
    return "stopped";
}

}  // namespace lf
