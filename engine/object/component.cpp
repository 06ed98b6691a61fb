#include "engine/object/component.h"

#include "engine/app/engine.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/task/invoke_scheduler.h"
#include "engine/task/task_scheduler.h"

namespace lf {

Engine& Component::GetEngine() const { return *object_->GetWorld().GetEngine(); }
const GameClock& Component::Clock() const { return GetEngine().Clock(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Not yet on an object (being read from data): attaching it applies the flag.
    if (object_) GetWorld().OnComponentEnabledChanged(*this);
}

TaskHandle Component::StartTask(Task task) {
    // As with a task started on an inactive object: it does not start.
    if (!object_->ActiveInHierarchy() || destroyPending_) {
        Log::Warning("A task cannot start on the inactive object '" + object_->Path() + "'");
        return {};
    }
    return GetWorld().Tasks().Start(this, std::move(task));
}

void Component::StopTask(TaskHandle handle) { GetWorld().Tasks().Stop(handle); }
void Component::StopAllTasks() { GetWorld().Tasks().StopAll(this); }
bool Component::IsTaskRunning(TaskHandle handle) const { return GetWorld().Tasks().IsRunning(handle); }

void Component::Invoke(std::string_view name, double delay, std::function<void()> fn) {
    if (!object_->ActiveInHierarchy() || destroyPending_) return;
    GetWorld().Invokes().Schedule(this, name, delay, -1, std::move(fn));
}

void Component::InvokeRepeating(std::string_view name, double delay, double rate, std::function<void()> fn) {
    if (!object_->ActiveInHierarchy() || destroyPending_) return;
    GetWorld().Invokes().Schedule(this, name, delay, rate < 0 ? 0 : rate, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { GetWorld().Invokes().Cancel(this, name); }
void Component::CancelInvoke() { GetWorld().Invokes().CancelAll(this); }
bool Component::IsInvoking(std::string_view name) const { return GetWorld().Invokes().IsScheduled(this, name); }

}  // namespace lf
