// Single-instance bases for managers: one instance per type and run, reached through Instance(),
// found among the active objects of the loaded scenes or created on first use.
//   Singleton<T>            kept across scene loads; locked lookup; nothing after quit;
//                           Registered() reads the instance without looking for one
//   SingletonDestroy<T>     goes with its scene
//   SingletonDontDestroy<T> kept across scene loads; registers only when first looked up
// The registered instance is run state of the world (a new run starts without one); only the
// lock is the type's own.
#pragma once
#include <mutex>
#include <string>

#include "engine/log/log.h"
#include "engine/object/component.h"
#include "engine/object/world.h"
#include "game/util/type_name.h"

// The instance slot of T in the current run; null outside a run.
template <class T>
struct InstanceSlot {
    lf::Ref<T> instance;
    static InstanceSlot* Current() {
        lf::World* world = lf::World::Current();
        return world ? &world->State<InstanceSlot>() : nullptr;
    }
};

template <class T>
class Singleton : public lf::Component {
public:
    static T* Instance() {
        lf::World* world = lf::World::Current();
        if (!world) return nullptr;
        Statics& s = world->State<Statics>();
        if (s.applicationIsQuitting) {
            lf::Log::Warning("[Singleton] Instance '" + TypeName<T>() +
                             "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard lock(_lock);
        if (!s._instance) {
            auto found = world->FindObjectsOfType<T>();
            s._instance = found.empty() ? nullptr : found.front();
            if (s._instance) world->DontDestroyOnLoad(&s._instance->Object());
            if (found.size() > 1) {
                lf::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
            } else if (!s._instance && !s.applicationIsQuitting) {
                lf::GameObject* o = world->CreateObject("(singleton) " + TypeName<T>());
                T* created = o->AddComponent<T>();
                s._instance = created;
                world->DontDestroyOnLoad(o);
            }
        }
        return s._instance.Get();
    }

    // The registered instance, without looking for one or making one: null when none has been
    // created in this run (or it is gone) and once the run is quitting.
    static T* Registered() {
        lf::World* world = lf::World::Current();
        if (!world) return nullptr;
        Statics& s = world->State<Statics>();
        if (s.applicationIsQuitting) return nullptr;
        std::lock_guard lock(_lock);
        return s._instance.Get();
    }

    static bool ApplicationIsQuitting() {
        lf::World* world = lf::World::Current();
        return world && world->State<Statics>().applicationIsQuitting;
    }

protected:
    // The creation step: this object's T becomes the instance and is kept across loads. An
    // older instance that it replaces (the start-up scene loaded again) is destroyed with its
    // object, so that the run keeps one of each manager.
    void Awake() override {
        Statics& s = GetWorld().template State<Statics>();
        T* self = Object().template GetComponent<T>();
        T* older = s._instance.Get();
        s._instance = self;
        if (!self) return;
        GetWorld().DontDestroyOnLoad(&Object());
        if (older && older != self) GetWorld().Destroy(&older->Object());
    }
    // The quit step: from now on Instance answers none and creates nothing.
    void OnApplicationQuit() override { GetWorld().template State<Statics>().applicationIsQuitting = true; }

private:
    struct Statics {
        lf::Ref<T> _instance;
        bool applicationIsQuitting = false;
    };
    static inline std::recursive_mutex _lock;
};

template <class T>
class SingletonDestroy : public lf::Component {
public:
    static T* Instance() {
        lf::World* world = lf::World::Current();
        if (!world) return nullptr;
        lf::Ref<T>& inst = world->State<InstanceSlot<T>>().instance;
        if (!inst) {
            inst = world->template FindObjectOfType<T>();
            if (!inst) inst = world->CreateObject(TypeName<T>())->template AddComponent<T>();
        }
        return inst.Get();
    }
    static void SetInstance(T* instance) {
        if (auto* slot = InstanceSlot<T>::Current()) slot->instance = instance;
    }

protected:
    void Awake() override { GetWorld().template State<InstanceSlot<T>>().instance = Object().template GetComponent<T>(); }
};

template <class T>
class SingletonDontDestroy : public lf::Component {
public:
    static T* Instance() {
        lf::World* world = lf::World::Current();
        if (!world) return nullptr;
        lf::Ref<T>& inst = world->State<InstanceSlot<T>>().instance;
        if (!inst) {
            inst = world->template FindObjectOfType<T>();
            if (!inst) {
                lf::GameObject* o = world->CreateObject(TypeName<T>());
                inst = o->template AddComponent<T>();
                world->DontDestroyOnLoad(o);
            }
        }
        return inst.Get();
    }
    static void SetInstance(T* instance) {
        if (auto* slot = InstanceSlot<T>::Current()) slot->instance = instance;
    }
};
