// The UI of the engine: the enabled canvases, the drawing of every root canvas's tree after the
// sprites, the pointer step that presses and clicks buttons, and the raycast of UI elements.
//
// Order: root canvases by sortingOrder, then the order they were enabled; inside a tree, depth
// first in sibling order, so later siblings draw (and take touches) above earlier ones and
// children above their parent. A disabled Canvas component hides its subtree; alpha groups
// multiply their opacity into what is under them and may block touches; a scroll view shows
// and takes touches under it only inside its viewport.
//
// The pointer step runs in frame step 1, right after input: button handlers run there, before
// triggers and before any component's Update of that frame. It follows one pointer at a time:
// the first down while none is held, or a down of another pointer (a second finger) while the
// one held presses no button, drags no list and holds no slider, as the finger that holds the
// catcher does; a down while another pointer holds a button, a list or a slider is refused.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/object/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace lf {

class Button;
class GameObject;
class Graphic;
class Renderer;
class ScrollRect;
class Slider;
class UIDrawContext;

// What became of a pointer's last press: for a caller that pressed a button on purpose (the
// driver), to know whether its button took the click, and why not.
struct PressRecord {
    enum class Outcome {
        Held,             // down, not up yet
        Clicked,          // up over the button it pressed, interactable: its onClick ran
        NoButton,         // the down found no button under it
        Refused,          // another pointer held a button (`holder`) or a list (no holder)
        ReleasedOff,      // up over something else than the button it pressed
        NotInteractable,  // up over its button while that was not interactable
        Lost,             // the button went (switched off or destroyed) while it was held
        Dragged,          // the press became a drag of a list and let go of the button
    };
    int64_t pointer = 0;
    uint64_t serial = 0;  // the number of the down among all the downs the UI saw; 0: none
    Outcome outcome = Outcome::Held;
    Ref<Button> button;   // what the down pressed
    Ref<Button> holder;   // Refused: the button the other pointer held
};

class UISystem {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    UISystem(Backend& backend, Renderer& renderer);
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // --- screen and canvas space (the screen: pixels, origin top-left, y down)
    // Screen pixels per canvas pixel (screen height / 1920).
    float ScaleFactor() const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    // The centre of an element on the screen.
    Vec2 ScreenPointOf(const RectTransform& rect) const;

    // --- raycast
    // Every graphic that takes touches at the point, top-most first (one entry per object):
    // raycastTarget set, active and enabled, under enabled canvases, under no group that is
    // at alpha 0 or does not block raycasts, with the point inside its rectangle.
    void RaycastAll(Vec2 screenPoint, std::vector<GameObject*>& hits);
    // The top-most hit, or null.
    GameObject* TopHit(Vec2 screenPoint);
    // Whether any hit lies on the given object layer (Layers::UI for the panel manager).
    bool HasElementOnLayer(Vec2 screenPoint, int layer);
    // The button a touch at the object would press: the first active and enabled button on
    // the object or above it (a child without a button of its own presses its parent's).
    static Button* ButtonOf(GameObject* hit);
    // The button a touch at the point would press (ButtonOf the top hit), or null. A button
    // whose own centre gives another answer is covered.
    Button* ButtonAt(Vec2 screenPoint);
    // The scroll view a press at the point would drag: the nearest one that can scroll on the
    // top hit or above it, with the point inside its viewport; or null.
    ScrollRect* ScrollRectAt(Vec2 screenPoint);
    // The slider a press at the point would take: the nearest one that takes presses on the top
    // hit or above it, unless a button is nearer; or null.
    Slider* SliderAt(Vec2 screenPoint);

    // --- the pointer step (frame step 1, after input)
    // Walks this frame's events in order: a down presses the button under the pointer, an up
    // of the same pointer over the same button clicks it (when it is interactable then), and
    // runs its onClick. A press in a scroll view that moves more than
    // ScrollRect::kDragThreshold drags its content and lets go of the button, which is then not
    // clicked. Events of pointers the step does not follow are passed over (see above).
    void ProcessPointer(const std::vector<PlatformEvent>& events);
    // The last press of a pointer (the latest few pointers are kept), or null when none.
    const PressRecord* LastPressOf(int64_t pointer) const;
    static constexpr size_t kPressRecords = 4;
    // The button held down by the pointer, or null.
    Button* PressedButton() const { return pressed_.Get(); }
    // Whether the pointer, held down, is still over the button it pressed.
    bool PressedInside() const { return pressedInside_; }
    // The scroll view being dragged, or null.
    ScrollRect* DraggedScrollRect() const { return dragging_ ? dragScroll_.Get() : nullptr; }
    // The slider the pointer holds, or null.
    Slider* HeldSlider() const { return slider_.Get(); }

    // --- drawing (frame step 7, as an overlay after the sprites)
    void Draw(Backend& backend);

    // --- bookkeeping of components
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddButton(Button& button);
    void RemoveButton(Button& button);
    void OnGraphicEnabled() { ++graphicCount_; }
    void OnGraphicDisabled() { --graphicCount_; }
    // Enabled canvases (roots and sub-canvases), in enable order.
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    int EnabledGraphicCount() const { return graphicCount_; }

private:
    void SortRoots();
    // Draws a root canvas's tree from its draw list, made again when its hierarchy changed.
    void DrawCanvas(Canvas& canvas);
    void CollectTree(GameObject& object, int group, int clip, bool top, Canvas::DrawList& list);
    // The pointer, held down, is at `canvas`: a press in a scroll view may become its drag.
    void MovePointer(Vec2 canvas);
    // A new record for a down of `pointer`, over the oldest kept.
    PressRecord& BeginRecord(int64_t pointer);
    // The record of the press the step follows, or null.
    PressRecord* FollowedRecord();
    void HitTree(GameObject& object, Vec2 canvasPoint, bool top, std::vector<GameObject*>& hits);
    void ApplyButtonTints();

    Backend& backend_;
    Renderer& renderer_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> roots_;  // scratch: the enabled root canvases in drawing order
    std::vector<Button*> buttons_;
    std::vector<GameObject*> hitScratch_;
    std::vector<float> groupAlpha_;  // scratch: the alpha of each group of the list being drawn
    std::vector<UIRect> clipRects_;  // scratch: the clip of each viewport of the list being drawn
    UIDrawContext* drawContext_ = nullptr;  // set while drawing
    uint64_t nextEnableOrder_ = 0;
    int graphicCount_ = 0;

    Ref<Button> pressed_;
    bool pointerHeld_ = false;
    int64_t pointer_ = PlatformEvent::kMouse;  // the pointer followed while pointerHeld_
    bool pressedInside_ = false;
    Ref<ScrollRect> dragScroll_;  // the scroll view under the press
    Vec2 pressCanvas_;            // where the press went down, canvas pixels
    bool dragging_ = false;       // the press has become a drag of dragScroll_
    Ref<Slider> slider_;          // the slider the press took
    std::array<PressRecord, kPressRecords> records_{};
    uint64_t downs_ = 0;
};

}  // namespace lf
