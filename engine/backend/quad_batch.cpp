/*
 * Builds the frame's runs as primitives arrive: AddQuad and AddTriangles get a run from
 * PlainRunFor or TexturedRunFor, add their corners and indices, and let Grow keep the totals. Only
 * the last run can be joined, and only while it is unsent, so draw order is kept. When a texture
 * goes in mid-frame, its id waits in gone_ until a new run uses it. With Keep::RunsOnly the same
 * choices are made but no geometry is stored.
 */
#include "engine/backend/quad_batch.h"

#include <algorithm>
#include <cmath>

namespace lf {
namespace {

// Rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

BatchVertex::Rgba8 ToRgba8(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace

QuadBatch::QuadBatch(int reservedQuads, Keep keep) : keep_(keep) {
    const size_t quads = static_cast<size_t>(std::max(reservedQuads, 1));
    if (keep_ == Keep::Geometry) {
        vertices_.reserve(quads * 4);
        indices_.reserve(quads * 6);
    }
    runs_.reserve(quads);  // at worst every quad its own run
    gone_.reserve(64);
}

// The white texels are kept, since their textures outlive the frame.
void QuadBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    gone_.clear();
    sentRuns_ = 0;
    vertexTotal_ = 0;
}

BatchRun& QuadBatch::RunFor(TextureId texture, BlendMode blend) {
    if (static_cast<int>(runs_.size()) > sentRuns_) {
        BatchRun& last = runs_.back();
        if (last.texture == texture && last.blend == blend) return last;
    }
    BatchRun run;
    run.texture = texture;
    run.blend = blend;
    // The first run to use a destroyed texture's id is flagged and the id taken off the list, so
    // later runs with it count as usual.
    if (auto it = std::find(gone_.begin(), gone_.end(), texture); it != gone_.end()) {
        run.newTexture = true;
        gone_.erase(it);
    }
    // Taken from running totals, as vertices_ and indices_ stay empty with Keep::RunsOnly.
    run.firstVertex = vertexTotal_;
    run.firstIndex = runs_.empty() ? 0 : runs_.back().firstIndex + runs_.back().indexCount;
    runs_.push_back(run);
    return runs_.back();
}

const QuadBatch::WhiteTexel* QuadBatch::WhiteOf(TextureId texture) const {
    if (texture == 0) return nullptr;
    for (const WhiteTexel& w : white_) {
        if (w.texture == texture) return &w;
    }
    return nullptr;
}

// Aims at the texel's centre: x = 3 in a width of 8 gives u = 3.5 / 8 = 0.4375. Setting a texture
// again replaces its entry.
void QuadBatch::SetWhiteTexel(TextureId texture, int x, int y, int width, int height) {
    if (texture == 0 || width <= 0 || height <= 0) return;
    const WhiteTexel texel{texture, (static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                           (static_cast<float>(y) + 0.5f) / static_cast<float>(height)};
    for (WhiteTexel& w : white_) {
        if (w.texture == texture) {
            w = texel;
            return;
        }
    }
    white_.push_back(texel);
}

void QuadBatch::ForgetWhiteTexel(TextureId texture) {
    std::erase_if(white_, [texture](const WhiteTexel& w) { return w.texture == texture; });
}

BatchRun& QuadBatch::PlainRunFor(BlendMode blend, float& u, float& v) {
    u = v = 0;
    if (static_cast<int>(runs_.size()) > sentRuns_) {
        BatchRun& last = runs_.back();
        if (last.blend == blend) {
            if (const WhiteTexel* w = WhiteOf(last.texture)) {
                u = w->u;
                v = w->v;
                return last;
            }
        }
    }
    // Also joins an open plain run: WhiteOf gives null for texture 0, and RunFor then finds the
    // match.
    return RunFor(0, blend);
}

BatchRun& QuadBatch::TexturedRunFor(TextureId texture, BlendMode blend) {
    if (static_cast<int>(runs_.size()) > sentRuns_) {
        BatchRun& last = runs_.back();
        // An id still listed in gone_ is kept out below, because it needs a fresh run from RunFor
        // to carry newTexture.
        const WhiteTexel* w = last.texture == 0 && last.blend == blend ? WhiteOf(texture) : nullptr;
        // A plain run just before becomes this texture's: its corners are drawn from the texel.
        if (w != nullptr && std::find(gone_.begin(), gone_.end(), texture) == gone_.end()) {
            if (keep_ == Keep::Geometry) {
                for (int i = 0; i < last.vertexCount; ++i) {
                    BatchVertex& corner = vertices_[static_cast<size_t>(last.firstVertex + i)];
                    corner.u = w->u;
                    corner.v = w->v;
                }
            }
            last.texture = texture;
            return last;
        }
    }
    return RunFor(texture, blend);
}

void QuadBatch::AddQuad(const Quad& quad, TextureInfo texture) {
    // Also refuses NaN sizes and alphas.
    if (!(quad.color.a > 0) || !(quad.size.x != 0) || !(quad.size.y != 0)) return;

    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (quad.texture == 0) {
        u1 = v1 = 0;
    } else if (quad.srcX != 0 || quad.srcY != 0 || quad.srcW != 0 || quad.srcH != 0) {
        // Without a size the source region cannot be turned into coordinates, so the quad is
        // dropped. With a width of 64, srcX 16 and srcW 32 give u from 0.25 to 0.75.
        if (texture.width <= 0 || texture.height <= 0) return;
        const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
        u0 = quad.srcX / w;
        v0 = quad.srcY / h;
        u1 = (quad.srcX + quad.srcW) / w;
        v1 = (quad.srcY + quad.srcH) / h;
    }
    float plainU = 0, plainV = 0;
    BatchRun* run = nullptr;
    if (quad.texture == 0) {
        run = &PlainRunFor(quad.blend, plainU, plainV);
        u0 = u1 = plainU;
        v0 = v1 = plainV;
    } else {
        run = &TexturedRunFor(quad.texture, quad.blend);
    }
    // Comes after the refusals and the choice of run, so that both modes count the same draw
    // calls.
    if (keep_ == Keep::RunsOnly) {
        Grow(*run, 4, 6);
        return;
    }
    // A negative size mirrors the texture on that axis.
    if (quad.size.x < 0) std::swap(u0, u1);
    if (quad.size.y < 0) std::swap(v0, v1);

    const float hw = std::fabs(quad.size.x) * 0.5f, hh = std::fabs(quad.size.y) * 0.5f;
    // Corners clockwise from the top left; offsets from the centre.
    float dx[4] = {-hw, hw, hw, -hw};
    float dy[4] = {-hh, -hh, hh, hh};
    if (quad.angleDegrees != 0) {
        // Turned clockwise on screen (y grows downwards).
        const float radians = quad.angleDegrees * 0.017453292519943295f;
        // At 90 degrees the top-left corner (-hw, -hh) moves to (hh, -hw), the top right.
        const float c = std::cos(radians), s = std::sin(radians);
        for (int i = 0; i < 4; ++i) {
            const float x = dx[i], y = dy[i];
            dx[i] = x * c - y * s;
            dy[i] = x * s + y * c;
        }
    }
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};

    // Indices count from the run's first vertex, not the array's: the second quad of a run of
    // quads has base 4 and adds 4, 5, 6, 4, 6, 7.
    const int32_t base = static_cast<int32_t>(vertices_.size()) - run->firstVertex;
    const BatchVertex::Rgba8 color = ToRgba8(quad.color);
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({quad.center.x + dx[i], quad.center.y + dy[i], color, us[i], vs[i]});
    }
    // Two triangles sharing the top-left to bottom-right diagonal.
    for (int32_t k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    Grow(*run, 4, 6);
}

void QuadBatch::Grow(BatchRun& run, int vertices, int indices) {
    run.vertexCount += vertices;
    run.indexCount += indices;
    vertexTotal_ += vertices;
}

void QuadBatch::AddTriangles(TextureId texture, BlendMode blend, const Vertex* vertices, int count) {
    if (vertices == nullptr || count < 3) return;
    count -= count % 3;
    float plainU = 0, plainV = 0;
    BatchRun& run = texture == 0 ? PlainRunFor(blend, plainU, plainV) : TexturedRunFor(texture, blend);
    // Plain triangles that joined a textured run must take the white texel's coordinates, as their
    // own could sample other parts of the texture.
    const bool fromTexel = texture == 0 && run.texture != 0;
    if (keep_ == Keep::Geometry) {
        const int32_t base = static_cast<int32_t>(vertices_.size()) - run.firstVertex;
        for (int i = 0; i < count; ++i) {
            const Vertex& v = vertices[i];
            vertices_.push_back({v.position.x, v.position.y, ToRgba8(v.color), fromTexel ? plainU : v.uv.x,
                                 fromTexel ? plainV : v.uv.y});
            indices_.push_back(base + i);
        }
    }
    Grow(run, count, count);
}

// With 5 runs of which 3 are sent, a texture used only by runs_[1] gives false, and one used by
// runs_[4] gives true. Either way the id is noted once in gone_; an id that no run used needs no
// note.
bool QuadBatch::TextureGone(TextureId texture) {
    if (texture == 0) return false;
    bool used = false, pending = false;
    for (size_t i = 0; i < runs_.size(); ++i) {
        if (runs_[i].texture != texture) continue;
        used = true;
        pending = pending || i >= static_cast<size_t>(sentRuns_);
    }
    if (used && std::find(gone_.begin(), gone_.end(), texture) == gone_.end()) gone_.push_back(texture);
    return pending;
}

// Texture A, plain, then A again counts two binds, since the plain run resets what is bound; two
// neighbouring runs of A that differ only in blend count one, unless the second is flagged
// newTexture.
DrawCounts QuadBatch::Counts() const {
    DrawCounts counts;
    counts.drawCalls = static_cast<int>(runs_.size());
    TextureId bound = 0;  // a plain run leaves no texture bound
    for (const BatchRun& run : runs_) {
        if (run.texture != 0 && (run.texture != bound || run.newTexture)) ++counts.textureBinds;
        bound = run.texture;
    }
    return counts;
}

}  // namespace lf
