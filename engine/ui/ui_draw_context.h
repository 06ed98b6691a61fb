// What a graphic draws through: canvas rectangles mapped to the screen, textured or plain,
// held inside a clip rectangle while one is set (the viewport of a scroll view).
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

    // While a clip is set (a canvas rectangle), only what lies inside it is drawn: upright quads
    // and triangles are cut at its edges, a turned quad is drawn whole unless it lies wholly
    // outside. Null: no clip.
    void SetClip(const UIRect* clip) {
        clipped_ = clip != nullptr;
        if (clip) clip_ = *clip;
    }

    // Draws `texture` (its region `src*`; all zero for the whole texture) over a canvas rectangle.
    void DrawRect(const UIRect& rect, TextureId texture, float srcX, float srcY, float srcW, float srcH, Color color,
                  float angleDegrees = 0) const {
        if (clipped_) {
            DrawRectClipped(rect, texture, srcX, srcY, srcW, srcH, color, angleDegrees);
            return;
        }
        Emit(rect, texture, srcX, srcY, srcW, srcH, color, angleDegrees);
    }

    // Draws `count` screen-space vertices as count / 3 triangles (see Backend::DrawTriangles).
    void DrawTriangles(TextureId texture, const Vertex* vertices, int count) const;

private:
    void DrawRectClipped(const UIRect& rect, TextureId texture, float srcX, float srcY, float srcW, float srcH,
                         Color color, float angleDegrees) const;
    void Emit(const UIRect& rect, TextureId texture, float srcX, float srcY, float srcW, float srcH, Color color,
              float angleDegrees) const {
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

    Backend& backend_;
    Vec2 screen_;
    float scale_;
    bool clipped_ = false;
    UIRect clip_;
};

}  // namespace lf
