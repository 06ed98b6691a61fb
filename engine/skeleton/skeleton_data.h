// The data set of an animated figure, read from a figure file: its parts (a hierarchy of
// positioned, rotated, scaled pieces, each drawing a sprite or a plain rectangle) and its named
// animations, keyframes per part and channel played back with linear interpolation.
//   {"name": "singer",
//    "parts": [{"name": "body", "size": [1, 2], "sprite": {"atlas": "...", "region": "..."}},
//              {"name": "head", "parent": "body", "position": [0, 1.2], "rotation": 0, "scale": [1, 1]}],
//    "animations": {"idle": {"duration": 1, "parts": {"head": {
//        "rotation": [{"time": 0, "value": 0}, {"time": 0.5, "value": 8}],
//        "visible": [{"time": 0, "value": true}]}}}}}
// A part's parent comes before it in the list, so the list is also the drawing order.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/assets.h"
#include "engine/math/vec.h"
#include "engine/skeleton/skeleton_pose.h"

namespace lf {

struct Sprite;

struct SkeletonPart {
    std::string name;
    int parent = -1;  // index of an earlier part, -1 for a root
    PartPose setup;   // the pose without an animation
    Vec2 size{1, 1};  // drawn size in figure units (before scale)
    const Sprite* sprite = nullptr;
};

// One channel's keys, sorted by time.
template <class V>
struct KeyTrack {
    std::vector<float> times;
    std::vector<V> values;
    bool Empty() const { return times.empty(); }
};

struct PartTimeline {
    int part = -1;
    KeyTrack<Vec2> position;
    KeyTrack<float> rotation;
    KeyTrack<Vec2> scale;
    KeyTrack<Color> color;
    KeyTrack<bool> visible;  // stepped: each key holds until the next
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;  // seconds; the last key's time unless given
    std::vector<PartTimeline> timelines;

    // Writes the pose at `time` (clamped to the animation) over `poses`, one per part; parts
    // and channels without keys keep what `poses` holds.
    void Sample(float time, std::vector<PartPose>& poses) const;
};

struct SkeletonData {
    // The most parts in a chain from a root part down, the root counted (the JSON nesting bound).
    static constexpr int kMaxPartDepth = 64;
    // The most parts of a figure. Each is an object in the world (and a quad in a canvas) posed
    // and drawn every frame; a figure has tens of them, and with the bound the largest that is
    // taken loads in well under a second and still poses and draws in a fraction of a frame.
    static constexpr size_t kMaxParts = 10000;

    std::string name;
    std::vector<SkeletonPart> parts;
    std::vector<SkeletonAnimationData> animations;

    const SkeletonAnimationData* FindAnimation(std::string_view animation) const;
    // The index of the part of that name, -1 when there is none: a lookup in the names' index
    // (a figure of a hundred thousand parts reads each parent's name in constant time), or a walk
    // of the parts when they were put in by hand rather than by AddPart.
    int FindPart(std::string_view part) const;
    // Appends a part and indexes its name (the reader's way in).
    void AddPart(SkeletonPart part);
    // Of `required`, the names the figure has no animation for, comma separated ("" when it has
    // them all): what a game checks its figures against when it loads them.
    std::string MissingAnimations(std::initializer_list<std::string_view> required) const;
    // The animations' names, comma separated, for messages.
    std::string AnimationNames() const;
    // The setup pose of every part.
    void SetupPose(std::vector<PartPose>& poses) const;
    // Composes part poses (relative to their parents) into the figure's space.
    void Place(const std::vector<PartPose>& poses, std::vector<PlacedPart>& out) const;

    // Reads a figure file; the message gives the place of a bad value as a JSON pointer.
    static bool LoadAsset(const Json& data, SkeletonData& out, AssetLoad& load, std::string& error);

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Part names to indexes, in step with `parts` while every part came through AddPart.
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> partIndex_;
};

}  // namespace lf
