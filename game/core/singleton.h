// Single-instance bases for managers: one instance per type, reached through Instance(),
// found among the active objects of the loaded scenes or created on first use.
//   Singleton<T>            kept across scene loads; locked lookup; nothing after quit
//   SingletonDestroy<T>     goes with its scene
//   SingletonDontDestroy<T> kept across scene loads; registers only when first looked up
// Each type has its own statics, reset for every new engine (tests run many).
#pragma once
#include <mutex>
#include <string>

#include "engine/app/engine.h"
#include "engine/log/log.h"
#include "engine/object/component.h"
#include "game/util/type_name.h"

// One handle per type, emptied for every new engine.
template <class T>
lf::Ref<T>& PerEngineInstance() {
    static lf::Ref<T> instance;
    static bool registered = [] {
        lf::Engine::OnNewEngine([] { instance = nullptr; });
        return true;
    }();
    (void)registered;
    return instance;
}

template <class T>
class Singleton : public lf::Component {
public:
    static T* Instance() {
        Statics& s = Get();
        if (s.applicationIsQuitting) {
            lf::Log::Warning("[Singleton] Instance '" + TypeName<T>() +
                             "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard lock(s._lock);
        if (!s._instance) {
            lf::Engine* engine = lf::Engine::Current();
            if (!engine) return nullptr;
            lf::World& world = engine->GetWorld();
            auto found = world.FindObjectsOfType<T>();
            s._instance = found.empty() ? nullptr : found.front();
            if (s._instance) world.DontDestroyOnLoad(&s._instance->Object());
            if (found.size() > 1) {
                lf::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
            } else if (!s._instance && !s.applicationIsQuitting) {
                lf::GameObject* o = world.CreateObject("(singleton) " + TypeName<T>());
                T* created = o->AddComponent<T>();
                s._instance = created;
                world.DontDestroyOnLoad(o);
            }
        }
        return s._instance.Get();
    }

    static bool ApplicationIsQuitting() { return Get().applicationIsQuitting; }

protected:
    // The creation step: this object's T becomes the instance and is kept across loads.
    void Awake() override {
        Statics& s = Get();
        s._instance = Object().template GetComponent<T>();
        if (s._instance) GetWorld().DontDestroyOnLoad(&Object());
    }
    // The quit step: from now on Instance answers none and creates nothing.
    void OnApplicationQuit() override { Get().applicationIsQuitting = true; }

private:
    struct Statics {
        lf::Ref<T> _instance;
        std::recursive_mutex _lock;
        bool applicationIsQuitting = false;
    };
    static Statics& Get() {
        static Statics s;
        static bool registered = [] {
            lf::Engine::OnNewEngine([] {
                s._instance = nullptr;
                s.applicationIsQuitting = false;
            });
            return true;
        }();
        (void)registered;
        return s;
    }
};

template <class T>
class SingletonDestroy : public lf::Component {
public:
    static T* Instance() {
        lf::Ref<T>& inst = Slot();
        if (!inst) {
            lf::Engine* engine = lf::Engine::Current();
            if (!engine) return nullptr;
            inst = engine->GetWorld().template FindObjectOfType<T>();
            if (!inst) inst = engine->GetWorld().CreateObject(TypeName<T>())->template AddComponent<T>();
        }
        return inst.Get();
    }
    static void SetInstance(T* instance) { Slot() = instance; }

protected:
    void Awake() override { Slot() = Object().template GetComponent<T>(); }

private:
    static lf::Ref<T>& Slot() { return PerEngineInstance<T>(); }
};

template <class T>
class SingletonDontDestroy : public lf::Component {
public:
    static T* Instance() {
        lf::Ref<T>& inst = Slot();
        if (!inst) {
            lf::Engine* engine = lf::Engine::Current();
            if (!engine) return nullptr;
            inst = engine->GetWorld().template FindObjectOfType<T>();
            if (!inst) {
                lf::GameObject* o = engine->GetWorld().CreateObject(TypeName<T>());
                inst = o->template AddComponent<T>();
                engine->GetWorld().DontDestroyOnLoad(o);
            }
        }
        return inst.Get();
    }
    static void SetInstance(T* instance) { Slot() = instance; }

private:
    static lf::Ref<T>& Slot() { return PerEngineInstance<T>(); }
};
