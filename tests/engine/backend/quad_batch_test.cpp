// The batch of a frame: interleaved textures and blends become the runs (draw calls) they must,
// in the order drawn; a quad's corners, turned and mirrored; a texture destroyed mid-frame has
// what uses it sent first, and its id reused starts a run and a bind of its own; and frames
// within the reserved room keep the arrays where they are.
#include "engine/backend/quad_batch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/case_names.h"

namespace lf {
namespace {

constexpr TextureId A = 1, B = 2;
constexpr BlendMode Alpha = BlendMode::Alpha, Add = BlendMode::Additive;
constexpr TextureInfo kTexture{64, 32};

// One thing drawn: a quad, or `triangles` triangles; `alpha` 0 shows nothing.
struct Drawn {
    TextureId texture;
    BlendMode blend = Alpha;
    int triangles = 0;
    float alpha = 1;
};

struct ExpectedRun {
    TextureId texture;
    BlendMode blend;
};

struct BatchCase : test::NamedCase {
    std::vector<Drawn> drawn;
    std::vector<ExpectedRun> runs;
    int binds;
};

std::string Describe(const BatchRun& r) {
    return "texture " + std::to_string(r.texture) + (r.blend == Add ? " additive" : " alpha") + ", " +
           std::to_string(r.vertexCount) + " vertices";
}

// Each piece is drawn at its own x (its number in the list), so the x of the vertices that the
// runs' indices reach tells the order pieces come out in.
void DrawAll(QuadBatch& batch, const std::vector<Drawn>& drawn) {
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& d = drawn[i];
        const float x = static_cast<float>(i) * 10;
        if (d.triangles > 0) {
            std::vector<Vertex> v(static_cast<size_t>(d.triangles) * 3);
            for (Vertex& vertex : v) vertex = {{x, 0}, {0, 0}, Color{1, 1, 1, d.alpha}};
            batch.AddTriangles(d.texture, d.blend, v.data(), static_cast<int>(v.size()));
        } else {
            Quad q;
            q.texture = d.texture;
            q.blend = d.blend;
            q.center = {x, 0};
            q.size = {2, 2};
            q.color = Color{1, 1, 1, d.alpha};
            batch.AddQuad(q, kTexture);
        }
    }
}

class BatchRuns : public ::testing::TestWithParam<BatchCase> {};

TEST_P(BatchRuns, FollowTheDrawOrderAndSplitAtEachChange) {
    const BatchCase& c = GetParam();
    QuadBatch batch;
    DrawAll(batch, c.drawn);

    const std::vector<BatchRun>& runs = batch.Runs();
    ASSERT_EQ(runs.size(), c.runs.size()) << "expected " << c.runs.size() << " draw calls, got " << runs.size();
    std::vector<float> order;  // the x of each triangle as the runs draw them
    for (size_t r = 0; r < runs.size(); ++r) {
        const BatchRun& run = runs[r];
        EXPECT_TRUE(run.texture == c.runs[r].texture && run.blend == c.runs[r].blend)
            << "run " << r << ": expected texture " << c.runs[r].texture
            << (c.runs[r].blend == Add ? " additive" : " alpha") << ", got " << Describe(run);
        for (int i = 0; i < run.indexCount; i += 3) {
            const int32_t k = batch.Indices()[static_cast<size_t>(run.firstIndex + i)];
            ASSERT_TRUE(k >= 0 && k < run.vertexCount) << "run " << r << ": index " << k << " outside its vertices";
            const float x = batch.Vertices()[static_cast<size_t>(run.firstVertex + k)].x;
            order.push_back(std::round(x / 10) * 10);
        }
    }
    std::vector<float> expected;  // every visible piece's triangles, in the order drawn
    for (size_t i = 0; i < c.drawn.size(); ++i) {
        if (c.drawn[i].alpha <= 0 && c.drawn[i].triangles == 0) continue;
        for (int t = 0; t < (c.drawn[i].triangles > 0 ? c.drawn[i].triangles : 2); ++t)
            expected.push_back(static_cast<float>(i) * 10);
    }
    EXPECT_EQ(order, expected) << "expected the triangles in draw order";

    const DrawCounts counts = batch.Counts();
    EXPECT_EQ(counts.drawCalls, static_cast<int>(c.runs.size()));
    EXPECT_EQ(counts.textureBinds, c.binds) << "expected " << c.binds << " texture binds, got " << counts.textureBinds;

    // Keeping only the runs (as the headless back-end does) makes the very same runs.
    QuadBatch counting(16, QuadBatch::Keep::RunsOnly);
    DrawAll(counting, c.drawn);
    ASSERT_EQ(counting.Runs().size(), runs.size()) << "expected as many runs when keeping only the runs";
    for (size_t r = 0; r < runs.size(); ++r) {
        const BatchRun& kept = counting.Runs()[r];
        EXPECT_TRUE(kept.texture == runs[r].texture && kept.blend == runs[r].blend &&
                    kept.vertexCount == runs[r].vertexCount && kept.indexCount == runs[r].indexCount)
            << "run " << r << ": expected " << Describe(runs[r]) << ", got " << Describe(kept);
    }
    EXPECT_TRUE(counting.Vertices().empty()) << "expected no vertices kept";
}

INSTANTIATE_TEST_SUITE_P(
    Frames, BatchRuns,
    ::testing::Values(
        BatchCase{{"nothing drawn"}, {}, {}, 0},
        BatchCase{{"one texture"}, {{A}, {A}, {A}}, {{A, Alpha}}, 1},
        BatchCase{{"textures interleaved keep their order"}, {{A}, {B}, {A}}, {{A, Alpha}, {B, Alpha}, {A, Alpha}}, 3},
        BatchCase{{"runs of textures"}, {{A}, {A}, {B}, {B}, {B}, {A}}, {{A, Alpha}, {B, Alpha}, {A, Alpha}}, 3},
        BatchCase{{"a blend change splits one texture"},
                  {{A}, {A, Add}, {A, Add}, {A}},
                  {{A, Alpha}, {A, Add}, {A, Alpha}},
                  1},
        BatchCase{{"plain quads between textured ones"},
                  {{A}, {0}, {0}, {A}},
                  {{A, Alpha}, {0, Alpha}, {A, Alpha}},
                  2},
        BatchCase{{"plain quads only"}, {{0}, {0}, {0, Add}}, {{0, Alpha}, {0, Add}}, 0},
        BatchCase{{"triangles join quads of their texture"}, {{A}, {A, Alpha, 4}, {A}}, {{A, Alpha}}, 1},
        BatchCase{{"triangles of another texture split"},
                  {{A}, {0, Alpha, 2}, {A}},
                  {{A, Alpha}, {0, Alpha}, {A, Alpha}},
                  2},
        BatchCase{{"a quad that shows nothing splits nothing"}, {{A}, {B, Alpha, 0, 0}, {A}}, {{A, Alpha}}, 1}),
    test::CaseName{});

struct Corner {
    float x, y, u, v;
};

std::vector<Corner> Corners(const QuadBatch& batch) {
    std::vector<Corner> out;
    for (const BatchVertex& v : batch.Vertices()) out.push_back({v.x, v.y, v.u, v.v});
    return out;
}

void ExpectCorners(const std::vector<Corner>& got, const std::vector<Corner>& expected, const char* what) {
    ASSERT_EQ(got.size(), expected.size()) << what;
    const char* names[4] = {"top left", "top right", "bottom right", "bottom left"};
    for (size_t i = 0; i < got.size(); ++i) {
        const Corner& g = got[i];
        const Corner& e = expected[i];
        EXPECT_TRUE(std::abs(g.x - e.x) < 1e-3f && std::abs(g.y - e.y) < 1e-3f && std::abs(g.u - e.u) < 1e-6f &&
                    std::abs(g.v - e.v) < 1e-6f)
            << what << ", " << names[i % 4] << ": expected (" << e.x << ", " << e.y << ") uv (" << e.u << ", " << e.v
            << "), got (" << g.x << ", " << g.y << ") uv (" << g.u << ", " << g.v << ")";
    }
}

TEST(QuadBatch, CornersOfARegionMirroredAndTurned) {
    Quad q;
    q.texture = A;
    q.srcX = 16, q.srcY = 8, q.srcW = 32, q.srcH = 16;  // of a 64 x 32 texture
    q.center = {100, 200};
    q.size = {40, 20};
    q.color = Color{1, 0.5f, 0, 0.25f};

    QuadBatch batch;
    batch.AddQuad(q, kTexture);
    ExpectCorners(Corners(batch), {{80, 190, 0.25f, 0.25f}, {120, 190, 0.75f, 0.25f}, {120, 210, 0.75f, 0.75f}, {80, 210, 0.25f, 0.75f}},
                  "a region");
    const BatchVertex::Rgba8 c = batch.Vertices()[0].color;
    EXPECT_TRUE(c.r == 255 && c.g == 128 && c.b == 0 && c.a == 64)
        << "expected the colour as bytes 255 128 0 64, got " << int(c.r) << " " << int(c.g) << " " << int(c.b) << " " << int(c.a);

    batch.Clear();
    q.size = {-40, 20};
    batch.AddQuad(q, kTexture);
    ExpectCorners(Corners(batch), {{80, 190, 0.75f, 0.25f}, {120, 190, 0.25f, 0.25f}, {120, 210, 0.25f, 0.75f}, {80, 210, 0.75f, 0.75f}},
                  "mirrored across");

    batch.Clear();
    q.size = {40, 20};
    q.srcX = q.srcY = q.srcW = q.srcH = 0;  // the whole texture
    q.angleDegrees = 90;                     // clockwise on screen: the top left goes to the top right
    batch.AddQuad(q, kTexture);
    ExpectCorners(Corners(batch), {{110, 180, 0, 0}, {110, 220, 1, 0}, {90, 220, 1, 1}, {90, 180, 0, 1}},
                  "turned a quarter clockwise");
}

TEST(QuadBatch, ATextureGoneMidFrameSendsWhatUsesItAndItsIdStartsAfresh) {
    QuadBatch batch;
    DrawAll(batch, {{A}, {B}});
    EXPECT_FALSE(batch.TextureGone(3)) << "expected nothing to send for a texture not drawn";
    ASSERT_TRUE(batch.TextureGone(B)) << "expected the runs drawing with B to be sent before it goes";
    batch.MarkAllSent();
    EXPECT_FALSE(batch.TextureGone(A)) << "expected nothing left to send once sent";
    DrawAll(batch, {{B}, {B}});  // a new texture under B's id
    ASSERT_EQ(batch.Runs().size(), 3u) << "expected the new B in a run of its own, not joined to the sent one";
    EXPECT_EQ(batch.SentRuns(), 2);
    EXPECT_EQ(batch.Runs()[2].vertexCount, 8);
    EXPECT_EQ(batch.Counts().textureBinds, 3) << "expected the new texture under B's id bound again";
}

TEST(QuadBatch, FramesWithinTheReservedRoomStayWhereTheyAre) {
    QuadBatch batch(1000);
    std::vector<Drawn> frame;
    for (int i = 0; i < 1000; ++i) frame.push_back({i % 3 == 0 ? A : B});
    const BatchVertex* vertices = batch.Vertices().data();
    const int32_t* indices = batch.Indices().data();
    const BatchRun* runs = batch.Runs().data();
    for (int f = 0; f < 3; ++f) {
        batch.Clear();
        DrawAll(batch, frame);
    }
    ASSERT_EQ(batch.Vertices().size(), 4000u);
    EXPECT_TRUE(batch.Vertices().data() == vertices && batch.Indices().data() == indices && batch.Runs().data() == runs)
        << "expected no array made anew for frames of the same size";
    EXPECT_EQ(batch.Runs().size(), 667u);
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

// A texture with a white texel takes plain colour into its runs, whichever comes first; the
// plain pieces are then drawn from that texel, and a texture without one keeps plain colour apart.
TEST(WhiteTexel, PlainColourJoinsTheRunOfATextureThatHasOne) {
    constexpr TextureId W = 7;  // has a white texel at (2, 3) of 64 x 32
    struct Case {
        const char* name;
        std::vector<Drawn> drawn;
        std::vector<ExpectedRun> runs;
    } cases[] = {
        {"plain after the texture", {{W}, {0}, {W}, {0, Alpha, 1}}, {{W, Alpha}}},
        {"plain before the texture", {{0}, {0}, {W}}, {{W, Alpha}}},
        {"plain between two textures", {{A}, {0}, {W}}, {{A, Alpha}, {W, Alpha}}},
        {"plain next to a texture without one", {{A}, {0}, {A}}, {{A, Alpha}, {0, Alpha}, {A, Alpha}}},
        {"another blend stays apart", {{W}, {0, Add}, {W}}, {{W, Alpha}, {0, Add}, {W, Alpha}}},
    };
    for (const Case& c : cases) {
        for (QuadBatch::Keep keep : {QuadBatch::Keep::Geometry, QuadBatch::Keep::RunsOnly}) {
            QuadBatch batch(16, keep);
            batch.SetWhiteTexel(W, 2, 3, 64, 32);
            DrawAll(batch, c.drawn);
            const std::vector<BatchRun>& runs = batch.Runs();
            ASSERT_EQ(runs.size(), c.runs.size()) << c.name << ": expected " << c.runs.size() << " draw calls, got "
                                                  << runs.size();
            for (size_t r = 0; r < runs.size(); ++r)
                EXPECT_EQ(runs[r].texture, c.runs[r].texture) << c.name << ", run " << r << ": got " << Describe(runs[r]);
        }
        // The plain pieces in W's run sample the white texel's centre.
        QuadBatch batch;
        batch.SetWhiteTexel(W, 2, 3, 64, 32);
        DrawAll(batch, c.drawn);
        for (const BatchRun& run : batch.Runs()) {
            if (run.texture != W) continue;
            for (int i = 0; i < run.vertexCount; ++i) {
                const BatchVertex& v = batch.Vertices()[static_cast<size_t>(run.firstVertex + i)];
                const size_t piece = static_cast<size_t>(std::lround(v.x / 10));
                if (c.drawn[piece].texture != 0) continue;
                EXPECT_TRUE(v.u == 2.5f / 64 && v.v == 3.5f / 32)
                    << c.name << ": expected a plain corner drawn from the white texel, got (" << v.u << ", " << v.v << ")";
            }
        }
    }
    // Forgotten with its texture: plain colour is its own run again.
    QuadBatch batch;
    batch.SetWhiteTexel(W, 2, 3, 64, 32);
    batch.ForgetWhiteTexel(W);
    DrawAll(batch, {{W}, {0}});
    EXPECT_EQ(batch.Runs().size(), 2u) << "expected plain colour apart once the texel is forgotten";
}

}  // namespace
}  // namespace lf
