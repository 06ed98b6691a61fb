#include "engine/object/component.h"

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/task/invoke_scheduler.h"
#include "engine/task/task_scheduler.h"

namespace lf {

Component::~Component() {
    // Removal has ended every piece of work already; this only guards a component freed some
    // other way, so that no scheduler keeps a pointer to it.
    if (object_ && HasWork()) object_->GetWorld().EndWorkOf(*this);
}

const GameClock& Component::Clock() const { return GetWorld().Clock(); }

bool Component::CanOwnWork() const { return object_ && object_->ActiveInHierarchy() && !retired_ && !destroyPending_; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Not yet on an object (being read from data): attaching it applies the flag.
    if (object_) GetWorld().OnComponentEnabledChanged(*this);
}

TaskHandle Component::StartTask(Task task) {
    // As with a task started on an inactive object: it does not start.
    if (!CanOwnWork()) {
        Log::Warning(std::string("A task cannot start on the ") + (retired_ ? "destroyed" : "inactive") + " object '" +
                     object_->Path() + "'");
        return {};
    }
    return GetWorld().Tasks().Start(this, std::move(task));
}

void Component::StopTask(TaskHandle handle) { GetWorld().Tasks().Stop(handle); }
void Component::StopAllTasks() { GetWorld().Tasks().StopAll(this); }
bool Component::IsTaskRunning(TaskHandle handle) const { return GetWorld().Tasks().IsRunning(handle); }

void Component::Invoke(std::string_view name, double delay, std::function<void()> fn, TimeLine line) {
    if (!CanOwnWork()) return;
    GetWorld().Invokes().Schedule(this, name, delay, -1, std::move(fn), line);
}

void Component::InvokeRepeating(std::string_view name, double delay, double rate, std::function<void()> fn,
                                TimeLine line) {
    if (!CanOwnWork()) return;
    GetWorld().Invokes().Schedule(this, name, delay, rate < 0 ? 0 : rate, std::move(fn), line);
}

void Component::CancelInvoke(std::string_view name) { GetWorld().Invokes().Cancel(this, name); }
void Component::CancelInvoke() { GetWorld().Invokes().CancelAll(this); }
bool Component::IsInvoking(std::string_view name) const { return GetWorld().Invokes().IsScheduled(this, name); }

}  // namespace lf
