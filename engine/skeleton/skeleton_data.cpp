/*
 * Reads a figure from JSON into parts and keyed animations, and computes poses from them.
 * LoadAsset reads the parts first, because each animation names the parts it moves and those names
 * are resolved to indices while reading. For playback, SetupPose fills a list with one pose per
 * part and Sample then overwrites the channels an animation has keys for; Place turns such local
 * poses into positions relative to the whole figure. Parents stand before their children in the
 * list, and key times strictly rise within a track; the lookups and placing here depend on both.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"

namespace lf {
namespace {

// A nested reader's message placed under `where`.
std::string At(const std::string& where, const std::string& error) {
    // A message that starts with a slash already carries a path, so the two paths join: "/parts/2"
    // and "/x: bad" give "/parts/2/x: bad". Other messages get a colon between.
    if (!error.empty() && error[0] == '/') return where + error;
    return where + ": " + error;
}

template <class V>
bool ReadValue(const Json& in, V& out, std::string& error) {
    return FromJson(in, out, error);
}

// Appends each key to two parallel lists, times and values. An error can leave the track partly
// filled, which does no harm because the callers then discard the whole timeline.
template <class V>
bool ReadTrack(const Json& in, const std::string& where, KeyTrack<V>& out, std::string& error) {
    if (!in.is_array() || in.empty()) {
        error = where + ": expected a list of keys {\"time\": t, \"value\": v}, got " + JsonGot(in);
        return false;
    }
    // Below any allowed time, so that a first key at 0 passes the "later than the previous" test.
    float last = -1;
    for (size_t i = 0; i < in.size(); ++i) {
        const std::string at = where + "/" + std::to_string(i);
        const Json& key = in[i];
        if (!key.is_object() || !key.contains("time") || !key.contains("value")) {
            error = at + ": expected {\"time\": t, \"value\": v}, got " + JsonGot(key);
            return false;
        }
        float time = 0;
        if (!FromJson(key["time"], time, error)) return error = At(at + "/time", error), false;
        // Written as a negated comparison so that NaN is refused too. Equal times are refused as
        // well: KeyAt divides by the gap between neighbouring keys, which must not be zero.
        if (!(time >= 0) || !std::isfinite(time) || time <= last) {
            error = at + "/time: expected a time after the previous key's (" + std::to_string(last < 0 ? 0 : last) +
                    "), got " + JsonGot(key["time"]);
            return false;
        }
        V value{};
        if (!ReadValue(key["value"], value, error)) return error = At(at + "/value", error), false;
        last = time;
        out.times.push_back(time);
        out.values.push_back(value);
    }
    return true;
}

// Index of the last key at or before `time` (0 before the first), and the blend toward the next.
template <class V>
size_t KeyAt(const KeyTrack<V>& track, float time, float& blend) {
    // Finds the first key later than the time, so the key before it is the one in force. With keys
    // at 0, 0.5 and 1, a time of 0.75 finds index 2, giving i = 1 and a blend of 0.25 / 0.5 = 0.5.
    auto it = std::upper_bound(track.times.begin(), track.times.end(), time);
    if (it == track.times.begin()) {
        blend = 0;
        return 0;
    }
    size_t i = static_cast<size_t>(it - track.times.begin()) - 1;
    // Past the last key its value holds. The zero blend also tells Apply that there is no next
    // value to read.
    if (i + 1 >= track.times.size()) {
        blend = 0;
        return i;
    }
    blend = (time - track.times[i]) / (track.times[i + 1] - track.times[i]);
    return i;
}

// Rotations are mixed as plain numbers, with no shortest way round: from 350 to 10 the halfway
// value is 180, not 0.
float Mix(float a, float b, float t) { return Lerp(a, b, t); }
Vec2 Mix(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
Color Mix(Color a, Color b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)}; }

template <class V>
void Apply(const KeyTrack<V>& track, float time, V& out) {
    if (track.Empty()) return;
    float blend = 0;
    const size_t i = KeyAt(track, time, blend);
    // values[i + 1] is touched only for a blend above 0, which KeyAt gives only when a next key
    // exists.
    out = blend > 0 ? Mix(track.values[i], track.values[i + 1], blend) : track.values[i];
}

// Flags cannot be mixed, so each key's value holds until the next key. Overload resolution prefers
// this plain function to the template above for bool tracks.
void Apply(const KeyTrack<bool>& track, float time, bool& out) {
    if (track.Empty()) return;
    float blend = 0;
    out = track.values[KeyAt(track, time, blend)];
}

template <class V>
float LastTime(const KeyTrack<V>& track) {
    return track.Empty() ? 0 : track.times.back();
}

// Builds the part in a local and adds it to the figure as the last step, so a refused part never
// appears in data.
bool ReadPart(const Json& in, const std::string& where, SkeletonData& data, AssetLoad& load, std::string& error) {
    if (!in.is_object()) return error = where + ": expected a part {\"name\": ..., ...}, got " + JsonGot(in), false;
    SkeletonPart part;
    auto name = in.find("name");
    if (name == in.end() || !name->is_string() || name->get<std::string>().empty()) {
        error = where + "/name: expected the part's name, got " + (name == in.end() ? "nothing" : JsonGot(*name));
        return false;
    }
    part.name = name->get<std::string>();
    if (data.FindPart(part.name) >= 0) return error = where + "/name: a second part named '" + part.name + "'", false;
    if (auto parent = in.find("parent"); parent != in.end() && !parent->is_null()) {
        std::string parentName;
        if (!FromJson(*parent, parentName, error)) return error = At(where + "/parent", error), false;
        // Only parts read so far can be found, so a parent's index is always smaller than its
        // child's. This rules out cycles, and a part naming itself as parent is refused too.
        part.parent = data.FindPart(parentName);
        if (part.parent < 0) {
            error = where + "/parent: no part '" + parentName + "' before this one";
            return false;
        }
        // Each part is an object under its parent's in the world: a chain of parts thousands
        // deep would be a hierarchy that deep, which every walk of it (placing, activation,
        // removal) would follow. A figure is a few parts deep; past the bound it is refused.
        int depth = 1;
        // Counts the new part as 1 and adds one for each ancestor. If the bound were 3, a part
        // under a root's child would reach 3 and pass, while one under a grandchild would reach 4
        // and be refused.
        for (int up = part.parent; up >= 0; up = data.parts[static_cast<size_t>(up)].parent) {
            if (++depth > SkeletonData::kMaxPartDepth) {
                error = where + "/parent: parts nest at most " + std::to_string(SkeletonData::kMaxPartDepth) +
                        " deep, and '" + parentName + "' is " + std::to_string(SkeletonData::kMaxPartDepth) + " deep already";
                return false;
            }
        }
    }
    // Pairs each optional key with the function that stores it. The lambdas capture nothing, so
    // they convert to plain function pointers and the table can be constexpr.
    struct Field {
        const char* key;
        bool (*read)(const Json&, SkeletonPart&, std::string&);
    };
    static constexpr Field kFields[] = {
        {"position", [](const Json& j, SkeletonPart& p, std::string& e) { return FromJson(j, p.setup.position, e); }},
        {"rotation", [](const Json& j, SkeletonPart& p, std::string& e) { return FromJson(j, p.setup.rotation, e); }},
        {"scale", [](const Json& j, SkeletonPart& p, std::string& e) { return FromJson(j, p.setup.scale, e); }},
        {"color", [](const Json& j, SkeletonPart& p, std::string& e) { return FromJson(j, p.setup.color, e); }},
        {"visible", [](const Json& j, SkeletonPart& p, std::string& e) { return FromJson(j, p.setup.visible, e); }},
        {"size", [](const Json& j, SkeletonPart& p, std::string& e) { return FromJson(j, p.size, e); }},
    };
    for (const Field& f : kFields) {
        auto it = in.find(f.key);
        // A key that is absent leaves the part's default in place. Unlike for parent and sprite,
        // an explicit null is not skipped here but goes to the reader.
        if (it != in.end() && !f.read(*it, part, error)) return error = At(where + "/" + f.key, error), false;
    }
    if (auto sprite = in.find("sprite"); sprite != in.end() && !sprite->is_null()) {
        // A string is taken as the path of a sprite asset; any other value is read as a sprite
        // described on the spot.
        if (sprite->is_string()) {
            part.sprite = load.assets.Load<Sprite>(sprite->get<std::string>(), error);
        } else {
            part.sprite = load.assets.LoadInPlace<Sprite>(*sprite, error);
        }
        if (!part.sprite) return error = At(where + "/sprite", error), false;
    }
    data.AddPart(std::move(part));
    return true;
}

// Reads one named animation and adds it to data once everything in it has been accepted. The
// figure's parts must be complete by then, since a timeline stores a part's index and not its
// name.
bool ReadAnimation(const std::string& name, const Json& in, const std::string& where, SkeletonData& data,
                   std::string& error) {
    if (!in.is_object()) return error = where + ": expected an animation {\"parts\": {...}}, got " + JsonGot(in), false;
    SkeletonAnimationData anim;
    anim.name = name;
    float longest = 0;
    if (auto parts = in.find("parts"); parts != in.end()) {
        if (!parts->is_object()) return error = where + "/parts: expected an object of parts, got " + JsonGot(*parts), false;
        for (auto it = parts->begin(); it != parts->end(); ++it) {
            const std::string at = where + "/parts/" + JsonPointerStep(it.key());
            PartTimeline line;
            line.part = data.FindPart(it.key());
            if (line.part < 0) return error = at + ": the figure has no part '" + it.key() + "'", false;
            if (!it->is_object()) return error = at + ": expected an object of channels, got " + JsonGot(*it), false;
            for (auto ch = it->begin(); ch != it->end(); ++ch) {
                const std::string c = at + "/" + JsonPointerStep(ch.key());
                bool ok;
                if (ch.key() == "position") ok = ReadTrack(*ch, c, line.position, error);
                else if (ch.key() == "rotation") ok = ReadTrack(*ch, c, line.rotation, error);
                else if (ch.key() == "scale") ok = ReadTrack(*ch, c, line.scale, error);
                else if (ch.key() == "color") ok = ReadTrack(*ch, c, line.color, error);
                else if (ch.key() == "visible") ok = ReadTrack(*ch, c, line.visible, error);
                else {
                    error = c + ": not a channel (position, rotation, scale, color or visible)";
                    return false;
                }
                if (!ok) return false;
            }
            // Keeps the latest key time over all channels and parts. Position keys up to 0.8 and
            // color keys up to 1.2 give 1.2.
            longest = std::max({longest, LastTime(line.position), LastTime(line.rotation), LastTime(line.scale),
                                LastTime(line.color), LastTime(line.visible)});
            anim.timelines.push_back(std::move(line));
        }
    }
    anim.duration = longest;
    // A given duration replaces the one taken from the keys. A longer one holds the last values to
    // its end; a shorter one cuts off the keys after it, since Sample clamps to the duration.
    if (auto duration = in.find("duration"); duration != in.end()) {
        if (!FromJson(*duration, anim.duration, error)) return error = At(where + "/duration", error), false;
        if (!(anim.duration >= 0) || !std::isfinite(anim.duration)) {
            error = where + "/duration: expected a length in seconds, got " + JsonGot(*duration);
            return false;
        }
    }
    data.animations.push_back(std::move(anim));
    return true;
}

}  // namespace

// Writes only the channels that have keys and leaves the rest of each pose alone, so the caller
// fills poses with the setup pose first. Otherwise, values from an earlier animation would linger.
void SkeletonAnimationData::Sample(float time, std::vector<PartPose>& poses) const {
    // std::clamp needs its bounds in order, which the check for a duration of at least 0 in
    // ReadAnimation provides.
    time = std::clamp(time, 0.0f, duration);
    for (const PartTimeline& line : timelines) {
        // Skips timelines for parts the list does not hold, so a shorter pose list is not written
        // past its end.
        if (line.part < 0 || static_cast<size_t>(line.part) >= poses.size()) continue;
        PartPose& pose = poses[static_cast<size_t>(line.part)];
        Apply(line.position, time, pose.position);
        Apply(line.rotation, time, pose.rotation);
        Apply(line.scale, time, pose.scale);
        Apply(line.color, time, pose.color);
        Apply(line.visible, time, pose.visible);
    }
}

// The pointer is into the animations vector, so it stays good only while that vector is neither
// changed nor destroyed.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view animation) const {
    for (const auto& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

int SkeletonData::FindPart(std::string_view part) const {
    // The index is consulted only when it has one entry per part, as it does when unique parts
    // come in through AddPart. With parts put in the list some other way, or two sharing a name,
    // the counts differ and the scan below answers with the first match.
    if (partIndex_.size() == parts.size()) {
        auto it = partIndex_.find(part);
        // The entry is checked against the part itself before it is believed; one that no longer
        // matches falls through to the scan.
        if (it != partIndex_.end() && static_cast<size_t>(it->second) < parts.size() &&
            parts[static_cast<size_t>(it->second)].name == part)
            return it->second;
        if (it == partIndex_.end()) return -1;
    }
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == part) return static_cast<int>(i);
    return -1;
}

void SkeletonData::AddPart(SkeletonPart part) {
    // Goes before the push_back for two reasons: parts.size() is still the index the new part will
    // get, and the name must be read before the part is moved from. For a repeated name emplace
    // keeps the earlier entry.
    partIndex_.emplace(part.name, static_cast<int>(parts.size()));
    parts.push_back(std::move(part));
}

// Joins the names not found with commas, in the order asked for; an empty result means the figure
// has them all.
std::string SkeletonData::MissingAnimations(std::initializer_list<std::string_view> required) const {
    std::string missing;
    for (std::string_view name : required)
        if (!FindAnimation(name)) missing += (missing.empty() ? "" : ", ") + std::string(name);
    return missing;
}

std::string SkeletonData::AnimationNames() const {
    std::string names;
    for (const auto& a : animations) names += (names.empty() ? "" : ", ") + a.name;
    return names.empty() ? "none" : names;
}

void SkeletonData::SetupPose(std::vector<PartPose>& poses) const {
    // Resizing and then overwriting each entry lets the caller reuse one vector from frame to
    // frame without a new allocation when the part count stays the same.
    poses.resize(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) poses[i] = parts[i].setup;
}

// Works in a single pass because a parent's entry in out is already final when its child is
// reached. If poses is shorter than the part list, the entries past its end are not computed.
void SkeletonData::Place(const std::vector<PartPose>& poses, std::vector<PlacedPart>& out) const {
    out.resize(parts.size());
    for (size_t i = 0; i < parts.size() && i < poses.size(); ++i) {
        const PartPose& p = poses[i];
        if (parts[i].parent < 0) {
            out[i] = {p.position, p.rotation, p.scale};
            continue;
        }
        const PlacedPart& up = out[static_cast<size_t>(parts[i].parent)];
        // The child's position is scaled by the parent first and then turned. With a parent at
        // (10, 0), rotated 90 degrees and scaled by 2, a child at (1, 0) becomes (2, 0), then (0,
        // 2), and lands at (10, 2).
        const Vec3 offset = Quat::FromZ(up.rotation).Rotate({p.position.x * up.scale.x, p.position.y * up.scale.y, 0});
        out[i] = {{up.position.x + offset.x, up.position.y + offset.y},
                  up.rotation + p.rotation,
                  {up.scale.x * p.scale.x, up.scale.y * p.scale.y}};
    }
}

// Reads into a local figure and moves it to out only at the end, so a failed load leaves out as it
// was. The name is optional, the list of parts must hold at least one, and the animations object
// must be present but may be empty.
bool SkeletonData::LoadAsset(const Json& data, SkeletonData& out, AssetLoad& load, std::string& error) {
    if (!data.is_object()) return JsonExpected(error, "a figure {\"parts\": [...], \"animations\": {...}}", data);
    SkeletonData read;
    if (auto name = data.find("name"); name != data.end() && !FromJson(*name, read.name, error))
        return error = At("/name", error), false;
    auto parts = data.find("parts");
    if (parts == data.end() || !parts->is_array() || parts->empty()) {
        error = "/parts: expected a list of parts, got " + (parts == data.end() ? "nothing" : JsonGot(*parts));
        return false;
    }
    // Checked before any space is reserved or any part is read, so an oversized list is turned
    // away at little cost.
    if (parts->size() > kMaxParts) {
        error = "/parts: a figure has at most " + std::to_string(kMaxParts) + " parts, this one " +
                std::to_string(parts->size());
        return false;
    }
    read.parts.reserve(parts->size());
    read.partIndex_.reserve(parts->size());
    for (size_t i = 0; i < parts->size(); ++i)
        if (!ReadPart((*parts)[i], "/parts/" + std::to_string(i), read, load, error)) return false;
    auto animations = data.find("animations");
    if (animations == data.end() || !animations->is_object()) {
        error = "/animations: expected an object of named animations, got " +
                (animations == data.end() ? "nothing" : JsonGot(*animations));
        return false;
    }
    // The name comes from the object's key. JsonPointerStep is applied only to the path used in
    // messages, while the animation keeps the key as written.
    for (auto it = animations->begin(); it != animations->end(); ++it)
        if (!ReadAnimation(it.key(), *it, "/animations/" + JsonPointerStep(it.key()), read, error)) return false;
    out = std::move(read);
    return true;
}

}  // namespace lf
