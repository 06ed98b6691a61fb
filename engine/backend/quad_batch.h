// The frame's quads and triangles, in draw order, as one vertex array and one index array split
// into runs that share a texture and a blend mode: each run is one draw call. Both back-ends
// gather their frames through it, so they count draw calls and texture binds alike. Its arrays
// keep their room from frame to frame: a steady frame allocates nothing. Plain colour (texture
// 0) joins the run of a texture that has a white texel (the glyph atlas's pages have one): drawn
// from that texel, it tints as plain colour does, so plain panels and their texts are one run.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/backend/backend.h"

namespace lf {

// One corner as it is sent: position in screen pixels, colour in bytes, texture coordinates
// from 0 to 1. The same layout as SDL's vertex, with one stride for all three.
struct BatchVertex {
    struct Rgba8 {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    float x = 0, y = 0;
    Rgba8 color;
    float u = 0, v = 0;
};

// One draw call: `indexCount` indices from `firstIndex`, counted from the run's first vertex.
struct BatchRun {
    TextureId texture = 0;
    BlendMode blend = BlendMode::Alpha;
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
    bool newTexture = false;  // its id was another texture's earlier in the frame
};

class QuadBatch {
public:
    // What is kept: the vertices and indices to send, or only the runs (their sizes, texture and
    // blend), for a back-end that counts what it would send without drawing it.
    enum class Keep { Geometry, RunsOnly };

    explicit QuadBatch(int reservedQuads = 2048, Keep keep = Keep::Geometry);

    // Empties the batch for a new frame.
    void Clear();
    // A quad as 4 corners and 2 triangles, turned and mirrored as it asks. `texture` is the size
    // of its texture in texels (for its source region); unused for texture 0. Quads that show
    // nothing (no alpha, no width or height) are left out.
    void AddQuad(const Quad& quad, TextureInfo texture);
    // `count` vertices as count / 3 triangles (a remainder is dropped).
    void AddTriangles(TextureId texture, BlendMode blend, const Vertex* vertices, int count);

    // Texel (x, y) of `texture` (`width` x `height` texels) is opaque white, with white around
    // it, for as long as the texture lives: plain colour may be drawn from it. Kept across frames
    // until ForgetWhiteTexel (the back-ends call it when they destroy the texture).
    void SetWhiteTexel(TextureId texture, int x, int y, int width, int height);
    void ForgetWhiteTexel(TextureId texture);

    // A texture is destroyed in the middle of the frame, and its id may be given to another at
    // once. True when runs not yet sent draw with it: they must be sent first (then MarkAllSent).
    // A later run with the id counts a bind of its own.
    bool TextureGone(TextureId texture);
    // Runs before SentRuns() have been drawn already; later quads never join them.
    int SentRuns() const { return sentRuns_; }
    void MarkAllSent() { sentRuns_ = static_cast<int>(runs_.size()); }

    const std::vector<BatchRun>& Runs() const { return runs_; }
    const std::vector<BatchVertex>& Vertices() const { return vertices_; }
    const std::vector<int32_t>& Indices() const { return indices_; }
    DrawCounts Counts() const;

private:
    // The run the next primitive of this texture and blend goes into, opened when needed.
    BatchRun& RunFor(TextureId texture, BlendMode blend);
    // Plain colour's run: the open run, when its texture has a white texel and the blend is the
    // same, else a plain run. `u`, `v` are the texel's coordinates (0 for a plain run).
    BatchRun& PlainRunFor(BlendMode blend, float& u, float& v);
    // A textured primitive's run; an open plain run of its blend turns into its run when the
    // texture has a white texel (its vertices are then drawn from that texel).
    BatchRun& TexturedRunFor(TextureId texture, BlendMode blend);
    struct WhiteTexel {
        TextureId texture = 0;
        float u = 0, v = 0;
    };
    const WhiteTexel* WhiteOf(TextureId texture) const;
    void Grow(BatchRun& run, int vertices, int indices);

    std::vector<BatchVertex> vertices_;
    std::vector<int32_t> indices_;
    std::vector<BatchRun> runs_;
    std::vector<TextureId> gone_;  // destroyed this frame after runs used them
    std::vector<WhiteTexel> white_;
    int sentRuns_ = 0;
    int vertexTotal_ = 0;  // in the runs, whether kept or not
    Keep keep_;
};

}  // namespace lf
