// What a graphic draws through: canvas rectangles mapped to the screen, textured or plain.
#pragma once
#include "engine/backend/backend.h"
#include "engine/ui/rect_transform.h"

namespace lf {

class UIDrawContext {
public:
    UIDrawContext(Backend& backend, Vec2 screenSize, float scale) : backend_(backend), screen_(screenSize), scale_(scale) {}

    Backend& GetBackend() const { return backend_; }
    // Screen pixels per canvas pixel.
    float Scale() const { return scale_; }
    // Canvas (origin bottom-left, y up) to screen (origin top-left, y down).
    Vec2 ToScreen(Vec2 canvas) const { return {canvas.x * scale_, screen_.y - canvas.y * scale_}; }

    // Draws `texture` (its region `src*`; all zero for the whole texture) over a canvas rectangle.
    void DrawRect(const UIRect& rect, TextureId texture, float srcX, float srcY, float srcW, float srcH, Color color,
                  float angleDegrees = 0) const {
        Quad q;
        q.texture = texture;
        q.srcX = srcX;
        q.srcY = srcY;
        q.srcW = srcW;
        q.srcH = srcH;
        q.center = ToScreen(rect.Center());
        q.size = {rect.w * scale_, rect.h * scale_};
        q.angleDegrees = angleDegrees;
        q.color = color;
        backend_.Draw(q);
    }

private:
    Backend& backend_;
    Vec2 screen_;
    float scale_;
};

}  // namespace lf
