// A scheduler of work that acts on an object without belonging to it (a tween of a pooled note
// started by the controller). It counts that work on the target object's life block
// (LifeBlock::aimedWork), and the world ends it, running nothing of it, the moment the object is
// no longer active in the hierarchy or is destroyed, or the component it is aimed at is destroyed.
#pragma once

namespace lf {

class Component;
class GameObject;

class AimedWork {
public:
    virtual ~AimedWork() = default;
    // Ends everything aimed at `object` itself or at one of its components.
    virtual void EndAllAimedAt(const GameObject& object) = 0;
    // Ends everything aimed at `component`.
    virtual void EndAllAimedAt(const Component& component) = 0;
};

}  // namespace lf
