// A small UI on a headless engine for the UI tests: a root canvas over the reference view,
// boxes placed by their canvas rectangle, a graphic that records what it was asked to draw,
// and taps given in canvas pixels.
#pragma once
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/object/layers.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/support/headless_game.h"

namespace lf::test {

inline std::string RectText(const UIRect& r) {
    std::ostringstream os;
    os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
    return os.str();
}

inline bool Near(const UIRect& a, const UIRect& b, float eps = 1e-3f) {
    auto close = [eps](float x, float y) { return std::abs(x - y) < eps; };
    return close(a.x, b.x) && close(a.y, b.y) && close(a.w, b.w) && close(a.h, b.h);
}

// Records each DrawUI: its name in a shared list, and the colour and alpha it was given.
class ProbeGraphic : public Graphic {
public:
    std::vector<std::string>* drawn = nullptr;
    Color lastColor;
    float lastAlpha = -1;
    int draws = 0;

    void DrawUI(UIDrawContext&, float alpha) override {
        ++draws;
        lastColor = color;
        lastAlpha = alpha;
        if (drawn) drawn->push_back(Object().Name());
    }
};

class UIScene {
public:
    HeadlessGame game;
    GameObject* root = nullptr;
    std::vector<std::string> drawn;

    UIScene() { root = MakeCanvas("Canvas", nullptr, true); }

    UISystem& UI() { return game.Eng().UI(); }

    // A canvas object; a sub-canvas stretches over its parent.
    GameObject* MakeCanvas(const std::string& name, GameObject* parent, bool isRoot = false) {
        GameObject* o = game.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        o->AddComponent<lf::Canvas>()->SetRoot(isRoot);
        o->SetLayer(Layers::UI);
        return o;
    }

    // An element whose rectangle is `r` in its parent's rectangle (bottom-left anchors and pivot).
    GameObject* Box(const std::string& name, GameObject* parent, UIRect r) {
        GameObject* o = game.CreateObject(name, &parent->GetTransform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({r.w, r.h});
        rect->SetAnchoredPosition({r.x, r.y});
        o->SetLayer(Layers::UI);
        return o;
    }

    ProbeGraphic* Probe(const std::string& name, GameObject* parent, UIRect r) {
        auto* g = Box(name, parent, r)->AddComponent<ProbeGraphic>();
        g->drawn = &drawn;
        return g;
    }

    Button* ButtonBox(const std::string& name, GameObject* parent, UIRect r, int* clicks) {
        GameObject* o = Box(name, parent, r);
        o->AddComponent<Image>();
        Button* b = o->AddComponent<Button>();
        if (clicks) b->onClick.AddListener(*b, [clicks] { ++*clicks; });
        return b;
    }

    Vec2 Screen(Vec2 canvas) { return UI().CanvasToScreen(canvas); }
    void Push(PlatformEvent::Kind kind, Vec2 canvas) { game.Eng().PushEvent({kind, Screen(canvas)}); }
    // Down on one frame, up on the next.
    void Tap(Vec2 downAt, Vec2 upAt) {
        Push(PlatformEvent::Kind::PointerDown, downAt);
        game.RunFrames(1);
        Push(PlatformEvent::Kind::PointerUp, upAt);
        game.RunFrames(1);
    }
    void Tap(Vec2 at) { Tap(at, at); }

    std::vector<std::string> HitNames(Vec2 canvas) {
        std::vector<GameObject*> hits;
        UI().RaycastAll(Screen(canvas), hits);
        std::vector<std::string> names;
        for (GameObject* o : hits) names.push_back(o->Name());
        return names;
    }
};

}  // namespace lf::test
