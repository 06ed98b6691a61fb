// The OpenAL Soft device on the library's null output (no sound card needed): voices started in
// one call pause in one call at the same sample, pause and stop behave as the time-keeping
// device's do, and the heard position comes through the latency extension.
#include "engine/backend/openal/openal_device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <thread>

namespace {

using lf::VoiceState;

std::string Name(VoiceState s) { return lf::VoiceStateName(s); }

std::unique_ptr<lf::AudioDevice> OpenNullOutput(std::string& error) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);  // read when the library first opens a device
    return lf::OpenAlDevice::Open(error);
}

TEST(OpenAlDevice, VoicesOfOneCallStartAndPauseTogether) {
    std::string error;
    auto device = OpenNullOutput(error);
    if (!device) GTEST_SKIP() << "OpenAL Soft's null output is not available: " << error;
    auto& al = static_cast<lf::OpenAlDevice&>(*device);
    EXPECT_TRUE(al.HasLatencyExtension()) << "expected AL_SOFT_source_latency in OpenAL Soft";

    lf::AudioData tone;
    tone.sampleRate = 44100;
    tone.channels = 2;
    tone.frames = 44100 * 2;
    tone.samples.assign(static_cast<size_t>(tone.frames * 2), 1000);
    const int buffer = device->CreateBuffer(tone, "tone", error);
    ASSERT_NE(buffer, lf::AudioDevice::kNone) << error;
    std::array<int, 2> voices{device->CreateVoice(), device->CreateVoice()};
    for (int v : voices) {
        ASSERT_NE(v, lf::AudioDevice::kNone);
        device->SetBuffer(v, buffer);
        EXPECT_EQ(Name(device->State(v)), "initial");
    }

    device->Play(voices);
    for (int v : voices) EXPECT_EQ(Name(device->State(v)), "playing");
    // The mixer runs on its own thread: wait (up to 2 s) until it has mixed some of the tone.
    for (int i = 0; i < 200 && device->Position(voices[0]) <= 0.0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    device->Pause(voices);
    for (int v : voices) EXPECT_EQ(Name(device->State(v)), "paused");
    EXPECT_GT(device->Position(voices[0]), 0.0) << "expected the mixer to have moved on";
    EXPECT_EQ(device->Position(voices[0]), device->Position(voices[1]))
        << "expected one sample for both, got " << device->Position(voices[0]) << " and " << device->Position(voices[1]);

    device->Play(voices);  // resumes
    EXPECT_EQ(Name(device->State(voices[0])), "playing");
    device->Stop(std::span<const int>(&voices[0], 1));
    EXPECT_EQ(Name(device->State(voices[0])), "stopped");
    EXPECT_EQ(device->Position(voices[0]), 0.0) << "expected a stopped voice at 0, got " << device->Position(voices[0]);
    EXPECT_EQ(Name(device->State(voices[1])), "playing") << "expected the other voice untouched";
    for (int v : voices) device->DeleteVoice(v);
}

}  // namespace
