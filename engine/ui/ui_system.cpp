/*
 * Holds the enabled canvases and buttons and runs drawing, hit testing and the pointer step over
 * them. Drawing and raycasts both take their roots from SortRoots and walk each tree depth first
 * in the same order, so a reversed hit list has the element drawn last at its front. Each canvas
 * caches a flat draw list that is collected again when its subtree stamp changes, while alphas and
 * viewports are worked out at every draw. ProcessPointer turns events into presses, drags and
 * clicks through the raycasts, and keeps what the followed pointer holds in pressed_, slider_ and
 * dragScroll_.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_draw_context.h"

namespace lf {

UISystem::UISystem(Backend& backend, Renderer& renderer) : backend_(backend), renderer_(renderer) {
    // Room for the usual sizes, not limits: the vectors still grow past these counts.
    canvases_.reserve(64);
    roots_.reserve(16);
    buttons_.reserve(256);
    hitScratch_.reserve(64);
    groupAlpha_.reserve(64);
    clipRects_.reserve(16);
    // The overlay captures this, so the system has to outlive the renderer's calls to it.
    renderer_.AddOverlay([this](Backend& b) { Draw(b); });
}

// ---------------------------------------------------------------- spaces

float UISystem::ScaleFactor() const { return backend_.ScreenSize().y / kReferenceHeight; }

// On a 960 pixel high screen the scale is 0.5, so the screen point (270, 240) becomes (540, (960 -
// 240) / 0.5) = (540, 1440).
Vec2 UISystem::ScreenToCanvas(Vec2 screen) const {
    const float k = ScaleFactor();
    // A screen without height has scale 0; the origin is returned instead of dividing by it.
    if (k <= 0) return {};
    return {screen.x / k, (backend_.ScreenSize().y - screen.y) / k};
}

// The inverse of ScreenToCanvas: at scale 0.5 and height 960, (540, 1440) goes back to (270, 960 -
// 720) = (270, 240).
Vec2 UISystem::CanvasToScreen(Vec2 canvas) const {
    const float k = ScaleFactor();
    return {canvas.x * k, backend_.ScreenSize().y - canvas.y * k};
}

Vec2 UISystem::ScreenPointOf(const RectTransform& rect) const { return CanvasToScreen(rect.WorldRect().Center()); }

// ---------------------------------------------------------------- bookkeeping

void UISystem::AddCanvas(Canvas& canvas) {
    if (canvas.registered_) return;
    canvas.registered_ = true;
    // Each registration takes a new number, so a canvas removed and added again draws above others
    // of equal sortingOrder.
    canvas.enableOrder_ = nextEnableOrder_++;
    // The stamp alone is not trusted across a removal: the first draw after it collects the tree
    // again.
    canvas.drawList_.built = false;
    canvases_.push_back(&canvas);
}

void UISystem::RemoveCanvas(Canvas& canvas) {
    if (!canvas.registered_) return;
    canvas.registered_ = false;
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

void UISystem::AddButton(Button& button) {
    if (std::find(buttons_.begin(), buttons_.end(), &button) == buttons_.end()) buttons_.push_back(&button);
}

void UISystem::RemoveButton(Button& button) {
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), &button), buttons_.end());
    // The pointer stays held with no button, so its up clicks nothing, and another pointer's down
    // may be followed if no list or slider is held either.
    if (pressed_ == &button) {
        pressed_ = nullptr;
        pressedInside_ = false;
        if (PressRecord* r = FollowedRecord()) r->outcome = PressRecord::Outcome::Lost;
    }
}

// Rebuilt for each draw and raycast, so a changed sortingOrder counts at once. Sorting orders 0,
// 10, 0 enabled in that order come out as first, third, second.
void UISystem::SortRoots() {
    roots_.clear();
    for (Canvas* c : canvases_) {
        if (c->IsRoot()) roots_.push_back(c);
    }
    // A handful of canvases: insertion sort, stable and without allocation.
    for (size_t i = 1; i < roots_.size(); ++i) {
        Canvas* c = roots_[i];
        size_t j = i;
        while (j > 0 && (roots_[j - 1]->sortingOrder > c->sortingOrder ||
                         (roots_[j - 1]->sortingOrder == c->sortingOrder && roots_[j - 1]->enableOrder_ > c->enableOrder_))) {
            roots_[j] = roots_[j - 1];
            --j;
        }
        roots_[j] = c;
    }
}

// ---------------------------------------------------------------- drawing

void UISystem::ApplyButtonTints() {
    for (Button* b : buttons_) {
        if (Graphic* g = b->TargetGraphic()) g->SetTint(b->CurrentTint());
    }
}

void UISystem::Draw(Backend& backend) {
    ApplyButtonTints();
    SortRoots();
    UIDrawContext ctx(backend, backend.ScreenSize(), ScaleFactor());
    // Points at a local, so it is valid only until the end of this call; DrawCanvas relies on it
    // being set.
    drawContext_ = &ctx;
    for (size_t i = 0; i < roots_.size(); ++i) DrawCanvas(*roots_[i]);
    drawContext_ = nullptr;
}

void UISystem::DrawCanvas(Canvas& canvas) {
    GameObject& object = canvas.Object();
    if (!object.ActiveInHierarchy()) return;
    Canvas::DrawList& list = canvas.drawList_;
    // The list keeps raw pointers and leaves out what was inactive or switched off when collected,
    // so it holds only as long as the stamp stays the same.
    if (!list.built || list.stamp != object.SubtreeStamp()) {
        list.groups.clear();
        list.clips.clear();
        list.items.clear();
        CollectTree(object, -1, -1, true, list);
        list.built = true;
        list.stamp = object.SubtreeStamp();
    }
    // The groups' alphas as they are now, each after the group above it.
    groupAlpha_.resize(list.groups.size());
    // CollectTree adds a group before anything below it, so a parent's index is lower and one
    // forward pass is enough. A group at 0.4 under one at 0.5 gives 0.2; a disabled group passes
    // on the value above it.
    for (size_t i = 0; i < list.groups.size(); ++i) {
        const Canvas::DrawGroup& g = list.groups[i];
        const float above = g.parent < 0 ? 1.0f : groupAlpha_[static_cast<size_t>(g.parent)];
        groupAlpha_[i] = g.group->Enabled() ? above * g.group->EffectiveAlpha() : above;
    }
    // The viewports as they are now (they move with their panels), each inside the one above.
    clipRects_.resize(list.clips.size());
    // Parents come first here too, so a nested viewport is cut by one that is already cut by its
    // own ancestors.
    for (size_t i = 0; i < list.clips.size(); ++i) {
        const Canvas::DrawClip& c = list.clips[i];
        const UIRect own = c.scroll->ViewportRect();
        clipRects_[i] = c.parent < 0 ? own : own.Intersection(clipRects_[static_cast<size_t>(c.parent)]);
    }
    for (const Canvas::DrawItem& item : list.items) {
        const float alpha = item.group < 0 ? 1.0f : groupAlpha_[static_cast<size_t>(item.group)];
        if (alpha <= 0) continue;  // nothing under a transparent group shows
        // Disabled graphics are collected as well, so their state is asked at each draw.
        if (!item.graphic->IsActiveAndEnabled()) continue;
        if (item.clip < 0) {
            item.graphic->DrawTinted(*drawContext_, alpha);
            continue;
        }
        const UIRect& clip = clipRects_[static_cast<size_t>(item.clip)];
        // Viewports that do not overlap leave an empty clip, under which nothing can show.
        if (clip.w <= 0 || clip.h <= 0) continue;
        drawContext_->SetClip(&clip);
        item.graphic->DrawTinted(*drawContext_, alpha);
        // Taken off again, or the next item without a viewport would be cut by this one.
        drawContext_->SetClip(nullptr);
    }
}

// `group` and `clip` are indices into the list, -1 for none. They are passed by value, so what an
// object adds reaches its own children but not its siblings.
void UISystem::CollectTree(GameObject& object, int group, int clip, bool top, Canvas::DrawList& list) {
    if (!object.ActiveInHierarchy()) return;
    bool hidden = false;
    object.ForEachComponent<Canvas>([&](const Canvas& canvas) {
        // Switched off, or a root of its own, drawn in its own turn.
        if (!canvas.Enabled() || (canvas.IsRoot() && !top)) hidden = true;
    });
    if (hidden) return;
    // Groups go in before the graphics, so a group also fades the graphics on its own object.
    // Several groups on one object chain, each under the one before.
    object.ForEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
        list.groups.push_back({&g, group});
        group = static_cast<int>(list.groups.size()) - 1;
    });
    object.ForEachComponent<Graphic>([&](Graphic& g) { list.items.push_back({&g, group, clip}); });
    // A scroll view clips what is under it, not itself.
    object.ForEachComponent<ScrollRect>([&](const ScrollRect& s) {
        if (!s.Enabled()) return;
        list.clips.push_back({&s, clip});
        clip = static_cast<int>(list.clips.size()) - 1;
    });
    for (Transform* child : object.GetTransform().Children()) CollectTree(child->Object(), group, clip, false, list);
}

// ---------------------------------------------------------------- raycast

void UISystem::HitTree(GameObject& object, Vec2 canvasPoint, bool top, std::vector<GameObject*>& hits) {
    // Returning here or at `blocked` drops the whole subtree, not just this object.
    if (!object.ActiveInHierarchy()) return;
    bool blocked = false;
    object.ForEachComponent<Canvas>([&](const Canvas& canvas) {
        if (!canvas.Enabled() || (canvas.IsRoot() && !top)) blocked = true;
    });
    // Each group is asked for its own alpha as the walk goes down; a transparent one ends the walk
    // for all below it, so no product is needed.
    object.ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
        if (group.Enabled() && (!group.blocksRaycasts || group.EffectiveAlpha() <= 0)) blocked = true;
    });
    if (blocked) return;
    object.ForEachComponent<Graphic>([&](Graphic& g) {
        if (!g.raycastTarget || !g.IsActiveAndEnabled()) return;
        const RectTransform* rect = g.Rect();
        if (!rect || !rect->WorldRect().Contains(canvasPoint)) return;
        // Graphics of one object are visited in a row, so comparing with the last hit is enough to
        // keep one entry per object.
        if (hits.empty() || hits.back() != &object) hits.push_back(&object);
    });
    // Under a scroll view, only what lies inside its viewport takes touches.
    bool outside = false;
    // Tested after the object's own graphics, so a scroll view's own graphic can be hit outside
    // the viewport while its children cannot.
    object.ForEachComponent<ScrollRect>([&](const ScrollRect& s) {
        if (s.Enabled() && !s.ViewportRect().Contains(canvasPoint)) outside = true;
    });
    if (outside) return;
    for (Transform* child : object.GetTransform().Children()) HitTree(child->Object(), canvasPoint, false, hits);
}

void UISystem::RaycastAll(Vec2 screenPoint, std::vector<GameObject*>& hits) {
    hits.clear();
    SortRoots();
    const Vec2 p = ScreenToCanvas(screenPoint);
    for (size_t i = 0; i < roots_.size(); ++i) HitTree(roots_[i]->Object(), p, true, hits);
    std::reverse(hits.begin(), hits.end());  // drawn last is on top
}

GameObject* UISystem::TopHit(Vec2 screenPoint) {
    // The scratch list is overwritten by every TopHit and HasElementOnLayer call, so no result may
    // be kept in it between calls.
    RaycastAll(screenPoint, hitScratch_);
    return hitScratch_.empty() ? nullptr : hitScratch_.front();
}

bool UISystem::HasElementOnLayer(Vec2 screenPoint, int layer) {
    RaycastAll(screenPoint, hitScratch_);
    for (GameObject* o : hitScratch_) {
        if (o->Layer() == layer) return true;
    }
    return false;
}

Button* UISystem::ButtonOf(GameObject* hit) {
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
        Button* found = nullptr;
        t->Object().ForEachComponent<Button>([&found](Button& b) {
            // Interactable is not asked here: a button that is not interactable still takes the
            // press and keeps it from a parent's button, and the up then decides.
            if (!found && b.IsActiveAndEnabled()) found = &b;
        });
        if (found) return found;
    }
    return nullptr;
}

Button* UISystem::ButtonAt(Vec2 screenPoint) { return ButtonOf(TopHit(screenPoint)); }

ScrollRect* UISystem::ScrollRectAt(Vec2 screenPoint) {
    GameObject* hit = TopHit(screenPoint);
    const Vec2 p = ScreenToCanvas(screenPoint);
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
        ScrollRect* found = nullptr;
        t->Object().ForEachComponent<ScrollRect>([&](ScrollRect& s) {
            // A list that cannot scroll is passed over, so a press in it can drag a scrolling list
            // around it.
            if (!found && s.IsActiveAndEnabled() && s.CanScroll() && s.ViewportRect().Contains(p)) found = &s;
        });
        if (found) return found;
    }
    return nullptr;
}

Slider* UISystem::SliderAt(Vec2 screenPoint) {
    GameObject* hit = TopHit(screenPoint);
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
        bool button = false;
        // Asked before the sliders of the same object, so a button wins over a slider beside it as
        // well as one above it.
        t->Object().ForEachComponent<Button>([&button](Button& b) { button = button || b.IsActiveAndEnabled(); });
        if (button) return nullptr;
        Slider* found = nullptr;
        t->Object().ForEachComponent<Slider>([&found](Slider& s) {
            if (!found && s.TakesPress()) found = &s;
        });
        if (found) return found;
    }
    return nullptr;
}

// ---------------------------------------------------------------- pointer

PressRecord& UISystem::BeginRecord(int64_t pointer) {
    PressRecord* slot = &records_[0];
    for (PressRecord& r : records_) {
        if (r.serial != 0 && r.pointer == pointer) {  // this pointer's own record
            slot = &r;
            break;
        }
        if (r.serial < slot->serial) slot = &r;  // else the oldest (or an unused one)
    }
    *slot = PressRecord{};
    slot->pointer = pointer;
    // Counted up before use, so the first down gets 1 and 0 keeps meaning unused.
    slot->serial = ++downs_;
    return *slot;
}

// Null also when enough downs of other pointers have replaced the held pointer's record, so
// callers test the result.
PressRecord* UISystem::FollowedRecord() {
    if (!pointerHeld_) return nullptr;
    for (PressRecord& r : records_) {
        if (r.serial != 0 && r.pointer == pointer_) return &r;
    }
    return nullptr;
}

const PressRecord* UISystem::LastPressOf(int64_t pointer) const {
    for (const PressRecord& r : records_) {
        if (r.serial != 0 && r.pointer == pointer) return &r;
    }
    return nullptr;
}

void UISystem::MovePointer(Vec2 canvas) {
    // A held slider ends the step here even when it no longer takes presses, so the move never
    // reaches a list.
    if (Slider* slider = slider_.Get()) {
        if (slider->TakesPress()) slider->PointerAt(canvas);
        return;
    }
    ScrollRect* scroll = dragScroll_.Get();
    if (!scroll) return;
    if (!dragging_) {
        const Vec2 d = canvas - pressCanvas_;
        // The distance counts in any direction, and a move of exactly the threshold is still a
        // press.
        if (std::sqrt(d.x * d.x + d.y * d.y) <= ScrollRect::kDragThreshold) return;
        // A drag, not a press: the button it began on lets go.
        dragging_ = true;
        if (pressed_) {
            // Written only when a button was pressed; a drag begun beside the buttons keeps its
            // NoButton.
            if (PressRecord* r = FollowedRecord()) r->outcome = PressRecord::Outcome::Dragged;
        }
        pressed_ = nullptr;
        pressedInside_ = false;
        scroll->BeginDrag();
    }
    // The whole way from the down, not the last step: pressed at y 500 and now at 560 gives 60.
    // The move that starts the drag gets here too.
    scroll->DragTo(canvas.y - pressCanvas_.y);
}

void UISystem::ProcessPointer(const std::vector<PlatformEvent>& events) {
    using Outcome = PressRecord::Outcome;
    for (const PlatformEvent& e : events) {
        // Worked out for each event, since an earlier one in the same batch may have changed the
        // followed pointer.
        const bool followed = pointerHeld_ && e.pointer == pointer_;
        switch (e.kind) {
            case PlatformEvent::Kind::PointerDown: {
                if (followed) {  // a second down of the pointer held only moves it
                    MovePointer(ScreenToCanvas(e.position));
                    // Comes after MovePointer, which may have turned the press into a drag and
                    // cleared pressed_.
                    if (pressed_) pressedInside_ = ButtonAt(e.position) == pressed_.Get();
                    break;
                }
                // Made before the refusal, so a refused down can be looked up with LastPressOf
                // too.
                PressRecord& record = BeginRecord(e.pointer);
                // Another pointer holds a button or a list: this one is not followed.
                if (pointerHeld_ && (pressed_ || dragScroll_ || slider_)) {
                    record.outcome = Outcome::Refused;
                    // Stays null when the other pointer holds only a list or a slider.
                    record.holder = pressed_;
                    break;
                }
                // Nothing held, or a pointer that holds nothing of the UI: this one is followed.
                pointerHeld_ = true;
                // A pointer followed until now is dropped here: its later moves and up are passed
                // over.
                pointer_ = e.pointer;
                Button* b = ButtonAt(e.position);
                pressed_ = b;
                pressedInside_ = b != nullptr;
                // A slider takes the press whole: it moves to the pointer at once, and no list drags.
                slider_ = b ? nullptr : SliderAt(e.position);
                // Set even when a button was pressed, which is what lets a press on a button
                // inside a list become a drag.
                dragScroll_ = slider_ ? nullptr : ScrollRectAt(e.position);
                pressCanvas_ = ScreenToCanvas(e.position);
                dragging_ = false;
                record.button = b;
                if (!b) record.outcome = Outcome::NoButton;
                if (Slider* slider = slider_.Get()) slider->PointerAt(pressCanvas_);
                break;
            }
            case PlatformEvent::Kind::PointerMove:
                if (!followed) break;
                MovePointer(ScreenToCanvas(e.position));
                if (pressed_) pressedInside_ = ButtonAt(e.position) == pressed_.Get();
                break;
            case PlatformEvent::Kind::PointerUp: {
                if (!followed) break;
                // The up may lie further away than the last move, so it can itself start the drag
                // and so cancel the click.
                MovePointer(ScreenToCanvas(e.position));
                // Has to come before pointerHeld_ is cleared, after which FollowedRecord gives
                // null.
                PressRecord* record = FollowedRecord();
                pointerHeld_ = false;
                dragScroll_ = nullptr;
                dragging_ = false;
                if (Slider* slider = slider_.Get()) {
                    slider_ = nullptr;
                    if (slider->IsActiveAndEnabled()) slider->PointerReleased();
                }
                Button* target = pressed_.Get();
                // Cleared before onClick runs: if the handler leads to RemoveButton for this
                // button, the outcome is not turned into Lost.
                pressed_ = nullptr;
                pressedInside_ = false;
                if (!target) break;
                Outcome outcome = Outcome::Clicked;
                // Hit tested again at the release point, so a button covered or moved away since
                // the down is not clicked.
                if (ButtonAt(e.position) != target) outcome = Outcome::ReleasedOff;
                else if (!target->IsActiveAndEnabled() || !target->IsInteractable()) outcome = Outcome::NotInteractable;
                // Stored before the handler runs, so the handler already reads the final outcome.
                if (record) record->outcome = outcome;
                if (outcome == Outcome::Clicked) target->onClick.Invoke();
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace lf
