// What the run's local stand-ins of the outside services share: the script they answer from,
// the queue their events reach game code through, and the record of every call. The program
// gives one to the world (`GetWorld().Get<sdk::LocalServices>()`), made from `--services FILE`
// or empty (every service offline); tests make their own.
#pragma once
#include "sdk/local/call_record.h"
#include "sdk/local/local_events.h"
#include "sdk/local/services_script.h"

namespace sdk {

struct LocalServices {
    ServicesScript script;
    LocalEvents events;
    CallRecord calls;
};

}  // namespace sdk
