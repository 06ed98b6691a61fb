// A component that writes each engine step it receives, with the frame it came in, to a
// shared list of lines ("A.Awake@0"), so tests can compare whole sequences of steps.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/object/component.h"
#include "engine/object/world.h"

namespace lf::test {

class StepLog : public Component {
public:
    std::vector<std::string>* lines = nullptr;
    std::string label;
    // Optional hooks run inside the step, after the line is written.
    std::function<void(StepLog&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

    int awakes = 0, enables = 0, starts = 0, updates = 0, lateUpdates = 0, disables = 0, destroys = 0;

    void Awake() override { Step("Awake", awakes, onAwake); }
    void OnEnable() override { Step("OnEnable", enables, onEnable); }
    void Start() override { Step("Start", starts, onStart); }
    void Update() override { Step("Update", updates, onUpdate); }
    void LateUpdate() override { Step("LateUpdate", lateUpdates, onLateUpdate); }
    void OnDisable() override { Step("OnDisable", disables, onDisable); }
    void OnDestroy() override { Step("OnDestroy", destroys, onDestroy); }

    // Writes a line of the test's own ("A.task@3").
    void Note(const std::string& what) {
        if (lines) lines->push_back(label + "." + what + "@" + std::to_string(Frame()));
    }

private:
    uint64_t Frame() const { return World::Current() ? World::Current()->Clock().FrameCount() : 0; }
    void Step(const char* name, int& count, const std::function<void(StepLog&)>& hook) {
        ++count;
        Note(name);
        if (hook) hook(*this);
    }
};

// Adds a StepLog writing to `lines` under `label`; `setUp` runs before it is attached (so
// before its Awake, which comes at once on an active object).
inline StepLog* AddStepLog(GameObject& o, std::vector<std::string>& lines, std::string label,
                           const std::function<void(StepLog&)>& setUp = {}) {
    auto s = std::make_unique<StepLog>();
    s->lines = &lines;
    s->label = std::move(label);
    if (setUp) setUp(*s);
    return static_cast<StepLog*>(o.AttachComponent(std::move(s)));
}

// Clears the hooks of every StepLog in the world: tests call it before their locals go, since
// tearing down the engine still runs OnDisable and OnDestroy.
inline void DisarmStepLogs(World& world) {
    for (StepLog* s : world.FindObjectsOfType<StepLog>(true))
        s->onAwake = s->onEnable = s->onStart = s->onUpdate = s->onLateUpdate = s->onDisable = s->onDestroy = {};
}

}  // namespace lf::test
