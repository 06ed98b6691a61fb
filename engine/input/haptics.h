// Short rumbles on the platform's game controllers (a phone build plays its haptics here).
// The last request is kept so that tests and the driver can see it.
#pragma once
#include <cstdint>

namespace lf {

class Backend;

struct HapticRequest {
    float low = 0;
    float high = 0;
    uint32_t durationMs = 0;
    uint64_t count = 0;  // requests so far
};

class Haptics {
public:
    explicit Haptics(Backend& backend) : backend_(backend) {}
    void Rumble(float low, float high, uint32_t durationMs);
    const HapticRequest& Last() const { return last_; }

private:
    Backend& backend_;
    HapticRequest last_;
};

}  // namespace lf
