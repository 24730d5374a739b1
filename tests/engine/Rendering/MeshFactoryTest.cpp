/*
 * Checks generated meshes and the height grids some of them are built from. One parameterised test
 * puts the primitive shapes through the same checks of size, UVs, normals and winding. The terrain
 * tests start from Slope, a grid whose heights are easy to work out by hand, and compare whole,
 * partial and coarse meshes with it. The rest cover the mesh and grid containers: validation,
 * versions and ids, and data that is produced only on first read, where counters in the callbacks
 * show how often it was made.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Rendering/MeshFactory.h"

using namespace Engine;

namespace {

struct Primitive {
    std::string name;
    // A function rather than a finished mesh, so the shape is built inside the running test and
    // not while the parameter list is set up.
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 expectedSize;
    /// Convex and centred: every normal points away from the centre.
    bool convex;
};

// GoogleTest finds this overload by argument lookup and prints the name in failure messages, where
// it would otherwise dump the raw bytes of the struct.
void PrintTo(const Primitive& p, std::ostream* os) {
    *os << p.name;
}

class PrimitiveTest : public ::testing::TestWithParam<Primitive> {};

TEST_P(PrimitiveTest, IsWellFormed) {
    const Primitive& p = GetParam();
    auto mesh = p.make();
    std::string reason;
    // These are ASSERTs because the loops below use the triangle indices on vertices and normals
    // without a range check. A bad index or a short array has to end the test here.
    ASSERT_TRUE(mesh->Validate(&reason)) << reason;
    ASSERT_GT(mesh->triangleCount(), 0);
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());

    for (const Vector3& n : mesh->normals()) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    for (const Vector2& uv : mesh->uv()) {
        EXPECT_GE(uv.x, -1e-5f);
        EXPECT_LE(uv.x, 1.0f + 1e-5f);
        EXPECT_GE(uv.y, -1e-5f);
        EXPECT_LE(uv.y, 1.0f + 1e-5f);
    }
    Vector3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, p.expectedSize.x, 1e-3f);
    EXPECT_NEAR(size.y, p.expectedSize.y, 1e-3f);
    EXPECT_NEAR(size.z, p.expectedSize.z, 1e-3f);

    // Front faces wind clockwise from outside: the face normal Cross(b - a, c - a) agrees with
    // the vertex normals, and (for convex shapes) points away from the centre.
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->GetTriangles();
    // Any interior point works for the convexity check; the mean of the vertices is one.
    Vector3 centre = Vector3::zero();
    // Inside this loop p is a vertex and hides the Primitive p, which p.convex further down refers
    // to again.
    for (const Vector3& p : v) centre += p;
    centre /= static_cast<float>(v.size());
    for (size_t i = 0; i < t.size(); i += 3) {
        Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        ASSERT_GT(face.sqrMagnitude(), 0.0f) << "degenerate triangle " << i / 3;
        // The three normals are added up because on a smooth shape they differ from corner to
        // corner; the face has to agree with them on the whole.
        Vector3 sum = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
        EXPECT_GT(Vector3::Dot(face, sum), 0.0f) << "triangle " << i / 3 << " faces inwards";
        if (p.convex) {
            Vector3 mid = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
            EXPECT_GT(Vector3::Dot(face, mid - centre), 0.0f) << "triangle " << i / 3;
        }
    }
}

// Sizes follow from the arguments. The six-sided prism of radius 1 is 2 wide across its corners
// and sqrt(3) across its flats. The torus is 2 * (2 + 0.5) = 5 wide and 2 * 0.5 = 1 high. A
// capsule shorter than its diameter ends up a sphere. Flat shapes are marked non-convex because
// their centre lies in their own plane, which makes the dot product 0; the torus because its inner
// side faces the centre. The names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    MeshFactory, PrimitiveTest,
    ::testing::Values(
        Primitive{"Cube",
                  [] {
                      return MeshFactory::Cube({2, 1, 3});
                  },
                  {2, 1, 3},
                  true},
        Primitive{"Sphere", [] { return MeshFactory::Sphere(0.5f, 24, 16); }, {1, 1, 1}, true},
        Primitive{"IcoSphere", [] { return MeshFactory::IcoSphere(2.0f, 2); }, {4, 4, 4}, true},
        Primitive{"Cylinder", [] { return MeshFactory::Cylinder(0.5f, 2.0f, 16); }, {1, 2, 1}, true},
        Primitive{"Prism", [] { return MeshFactory::Prism(6, 1.0f, 1.0f); }, {2, 1, 1.7320508f}, true},
        Primitive{"Cone", [] { return MeshFactory::Cone(1.0f, 2.0f, 12); }, {2, 2, 2}, true},
        Primitive{"Capsule", [] { return MeshFactory::Capsule(0.5f, 3.0f, 16); }, {1, 3, 1}, true},
        Primitive{
            "ShortCapsuleIsASphere", [] { return MeshFactory::Capsule(0.5f, 0.2f, 16); }, {1, 1, 1}, true},
        Primitive{"Plane", [] { return MeshFactory::Plane(10, 4, 3); }, {10, 0, 4}, false},
        Primitive{"Quad", [] { return MeshFactory::Quad(2, 3); }, {2, 3, 0}, false},
        Primitive{"Torus", [] { return MeshFactory::Torus(2.0f, 0.5f, 24, 8); }, {5, 1, 5}, false},
        Primitive{"Wedge",
                  [] {
                      return MeshFactory::Wedge({1, 2, 4});
                  },
                  {1, 2, 4},
                  true}),
    [](const auto& info) { return info.param.name; });

TEST(MeshFactory, FlatShapesFaceTheirDocumentedSide) {
    auto plane = MeshFactory::Plane();
    auto quad = MeshFactory::Quad();
    for (const Vector3& n : plane->normals()) EXPECT_EQ(n, Vector3::up());
    for (const Vector3& n : quad->normals()) EXPECT_EQ(n, Vector3::back());
    // The wedge rises towards +z.
    auto wedge = MeshFactory::Wedge();
    // Both start at -1, below the lowest expected height of -0.5, so a side without vertices would
    // fail the check.
    float highestBack = -1.0f, highestFront = -1.0f;
    for (const Vector3& v : wedge->vertices()) {
        if (v.z > 0.4f) highestBack = Mathf::Max(highestBack, v.y);
        if (v.z < -0.4f) highestFront = Mathf::Max(highestFront, v.y);
    }
    EXPECT_FLOAT_EQ(highestBack, 0.5f);
    EXPECT_FLOAT_EQ(highestFront, -0.5f);
}

// A square grid rising half a metre per metre along x and level along z. With 5 samples over 8 m a
// cell is 8 / 4 = 2 m, so sample 3 is 3 * 2 * 0.5 = 3 m high.
HeightGrid Slope(int resolution, float size) {
    HeightGrid g = HeightGrid::Flat(resolution, resolution, size, size);
    for (int z = 0; z < resolution; ++z) {
        for (int x = 0; x < resolution; ++x) g.HeightRef(x, z) = static_cast<float>(x) * g.cellX() * 0.5f;
    }
    return g;
}

TEST(Heightfield, SamplesSitOnTheGridWithSlopeNormalsAndColours) {
    HeightGrid g = Slope(5, 8.0f);
    std::vector<Color> colors(g.heights.size(), Color::red());
    // Samples are stored row by row along x, so (x, z) is at z * resolution + x: here 2 * 5 + 3 =
    // 13.
    colors[static_cast<size_t>(2 * 5 + 3)] = Color::blue();
    g.SetColors(std::move(colors));
    auto mesh = MeshFactory::Heightfield(g);
    ASSERT_TRUE(mesh->Validate());
    EXPECT_EQ(mesh->vertexCount(), 25);
    EXPECT_EQ(mesh->triangleCount(), 32);
    // Sample (3, 2): x = 6 m, z = 4 m, height 3 m.
    EXPECT_EQ(mesh->vertices()[2 * 5 + 3], Vector3(6, 3, 4));
    EXPECT_EQ(mesh->colors()[2 * 5 + 3], Color::blue());
    // Height rises half a metre per metre along x: the normal leans back towards -x.
    Vector3 expected = Vector3{-0.5f, 1.0f, 0.0f}.normalized();
    // The slope is the same everywhere, so samples on the border must get this normal too,
    // although they have neighbours on one side only.
    for (const Vector3& n : mesh->normals()) EXPECT_EQ(n, expected);
    // Upward faces.
    const auto& t = mesh->GetTriangles();
    const auto& v = mesh->vertices();
    for (size_t i = 0; i < t.size(); i += 3) {
        EXPECT_GT(Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).y, 0.0f);
    }
}

TEST(Heightfield, ChunksCoverTheirCellsInTheTerrainFrame) {
    HeightGrid g = Slope(9, 16.0f);
    // Starts at cell (4, 2) and spans 4 by 3 cells, one more sample than cells each way. Cells are
    // 2 m, so x runs from 8 to 16 and z from 4 to 10, and heights from 4 to 8. Positions stay
    // relative to the grid, not to the chunk.
    auto chunk = MeshFactory::Heightfield(g, 4, 2, 4, 3);
    EXPECT_EQ(chunk->vertexCount(), 5 * 4);
    EXPECT_EQ(chunk->triangleCount(), 4 * 3 * 2);
    EXPECT_EQ(chunk->bounds().min(), Vector3(8, 4, 4));
    EXPECT_EQ(chunk->bounds().max(), Vector3(16, 8, 10));
    // A chunk asked past the edge is trimmed to the grid.
    auto edge = MeshFactory::Heightfield(g, 6, 6, 10, 10);
    // Nine samples make 8 cells, so from cell 6 only 2 of the 10 asked for remain: 3 samples each
    // way.
    EXPECT_EQ(edge->vertexCount(), 3 * 3);
}

TEST(Heightfield, ACoarseChunkKeepsItsEdgesAndHangsSkirtsOutwards) {
    HeightGrid g = Slope(17, 32.0f);
    // Cells 2..12 along x every 4 cells: samples 2, 6, 10 and the last, 12; along z 0..5: 0, 4, 5.
    auto coarse = MeshFactory::CoarseHeightfield(g, 2, 0, 10, 5, 4, 3.0f);
    std::set<float> xs, zs;
    for (const Vector3& v : coarse->vertices()) {
        xs.insert(v.x);
        zs.insert(v.z);
    }
    // Skirt vertices are in this set as well; no extra x or z appears, so the skirts hang straight
    // down.
    EXPECT_EQ(xs, (std::set<float>{4, 12, 20, 24}));
    EXPECT_EQ(zs, (std::set<float>{0, 8, 10}));
    // Ten edge segments, each with two skirt vertices.
    const int surface = 4 * 3;
    // The outline has 3 segments on each long side and 2 on each short one: 2 * (3 + 2) = 10.
    EXPECT_EQ(coarse->vertexCount(), surface + 10 * 2);
    Vector3 centre = coarse->bounds().center;
    const auto& v = coarse->vertices();
    const auto& t = coarse->GetTriangles();
    int up = 0, out = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
        Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        Vector3 n = Vector3::Cross(b - a, c - a).normalized();
        Vector3 away = (a + b + c) / 3.0f - centre;
        away.y = 0.0f;
        // The surface normal has a y of 1 / sqrt(1.25), about 0.89, while a vertical skirt has 0,
        // so 0.5 separates them. The height was taken out of away because a skirt lies below the
        // centre and only its sideways direction matters.
        if (n.y > 0.5f) {
            ++up;
        } else {
            EXPECT_GT(Vector3::Dot(n, away), 0.0f) << "a skirt faces out of the chunk";
            ++out;
        }
    }
    EXPECT_EQ(up, 3 * 2 * 2);
    EXPECT_EQ(out, 10 * 2);
    // The skirt hangs 3 m below the edge it follows (the slope rises along x only).
    EXPECT_FLOAT_EQ(coarse->bounds().min().y, g.HeightAt(2, 0) - 3.0f);
    // Without a skirt it is the coarse surface alone.
    EXPECT_EQ(MeshFactory::CoarseHeightfield(g, 2, 0, 10, 5, 4, 0.0f)->vertexCount(), surface);
}

TEST(Heightfield, BadGridsGiveAnEmptyMesh) {
    HeightGrid tooSmall = HeightGrid::Flat(1, 4, 10, 10);
    HeightGrid wrongCount = HeightGrid::Flat(4, 4, 10, 10);
    wrongCount.heights.pop_back();
    HeightGrid wrongColours = HeightGrid::Flat(4, 4, 10, 10);
    wrongColours.SetColors(std::vector<Color>(3));
    // One sample has no cell beside it, 15 heights do not fill a 4 by 4 grid, and neither do 3
    // colours. In these cases the caller gets a mesh with nothing in it, not a null pointer.
    for (const HeightGrid* g : {&tooSmall, &wrongCount, &wrongColours}) {
        auto mesh = MeshFactory::Heightfield(*g);
        EXPECT_EQ(mesh->vertexCount(), 0);
        EXPECT_EQ(mesh->triangleCount(), 0);
    }
}

TEST(HeightGrid, SampleHeightIsBilinearAndClamped) {
    HeightGrid g = HeightGrid::Flat(3, 3, 2, 2);
    g.HeightRef(1, 1) = 4.0f;
    // Cells are 1 m and only the middle sample is raised. Halfway along one axis gives 4 / 2 = 2,
    // halfway along both gives 4 / 4 = 1. The point (2, 2) is the last sample, where there is no
    // next cell to blend with.
    EXPECT_FLOAT_EQ(g.SampleHeight(1.0f, 1.0f), 4.0f);
    EXPECT_FLOAT_EQ(g.SampleHeight(0.5f, 1.0f), 2.0f);
    EXPECT_FLOAT_EQ(g.SampleHeight(0.5f, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(g.SampleHeight(-5.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(g.SampleHeight(2.0f, 2.0f), 0.0f);
}

TEST(Mesh, ValidateCatchesMismatchedDataAndVersionsGrow) {
    auto mesh = MeshFactory::Cube();
    uint64_t v0 = mesh->version();
    std::vector<uint32_t> bad = mesh->GetTriangles();
    bad[4] = 999;
    mesh->SetTriangles(bad);
    // The setter takes the bad index and still raises the version; finding the error is left to
    // Validate.
    EXPECT_GT(mesh->version(), v0);
    std::string reason;
    EXPECT_FALSE(mesh->Validate(&reason));
    EXPECT_EQ(reason, "index out of range");
    auto other = MeshFactory::Cube();
    other->SetColors({Color::red()});
    EXPECT_FALSE(other->Validate(&reason));
    EXPECT_NE(mesh->id(), other->id());
    // Clone accepts a mesh that fails validation, here one colour for a whole cube, and gives the
    // copy an id of its own.
    auto copy = other->Clone();
    EXPECT_NE(copy->id(), other->id());
    EXPECT_EQ(copy->vertices().size(), other->vertices().size());
}

// A filled mesh fills once, on the first read of anything its data decides, keeps the id it was
// made with and holds what filling at once would have given.
TEST(Mesh, AFilledMeshFillsOnceOnFirstReadWithTheDataOfOneFilledAtOnce) {
    HeightGrid g = Slope(9, 16.0f);
    const auto expected = MeshFactory::CoarseHeightfield(g, 0, 0, 8, 8, 2, 3.0f);
    int fills = 0;
    // The filler calls setters on the mesh that is being filled. Those calls must not start the
    // fill again, which the count of 1 would reveal.
    auto filler = [&](Mesh& m) {
        ++fills;
        MeshFactory::FillCoarseHeightfield(m, g, 0, 0, 8, 8, 2, 3.0f);
    };
    struct Case {
        const char* what;
        std::function<void(Mesh&)> first;
    };
    const Case cases[] = {
        {"the bounds (culling)", [](Mesh& m) { (void)m.bounds(); }},
        {"the version (an upload's check)", [](Mesh& m) { (void)m.version(); }},
        {"the vertex count", [](Mesh& m) { (void)m.vertexCount(); }},
        {"the triangles", [](Mesh& m) { (void)m.GetTriangles(0); }},
        {"a copy", [](Mesh& m) { (void)m.Clone(); }},
        {"new colours, which keep the filled vertices", [](Mesh& m) { m.SetColors({}); }},
    };
    for (const Case& c : cases) {
        fills = 0;
        Mesh lazy("Lazy");
        const uint32_t id = lazy.id();
        lazy.SetFiller(filler);
        // Asking for filled, the name or the id must not run the filler; the count is checked
        // after these reads.
        EXPECT_FALSE(lazy.filled()) << c.what;
        EXPECT_EQ(lazy.name, "Lazy");
        EXPECT_EQ(fills, 0) << c.what << ": nothing read yet";
        // Clone and SetColors also need the fill to come first: a copy has to carry the data, and
        // colours set earlier would meet a mesh without vertices.
        c.first(lazy);
        EXPECT_EQ(fills, 1) << c.what;
        EXPECT_TRUE(lazy.filled()) << c.what;
        EXPECT_EQ(lazy.id(), id) << c.what;
        EXPECT_EQ(lazy.vertices(), expected->vertices()) << c.what;
        EXPECT_EQ(lazy.GetTriangles(0), expected->GetTriangles(0)) << c.what;
        EXPECT_EQ(lazy.bounds().center, expected->bounds().center) << c.what;
        EXPECT_EQ(lazy.bounds().size(), expected->bounds().size()) << c.what;
        EXPECT_EQ(lazy.normals(), expected->normals()) << c.what;
        EXPECT_EQ(fills, 1) << c.what;
    }
    Mesh cleared;
    cleared.SetFiller(filler);
    fills = 0;
    cleared.Clear();
    EXPECT_EQ(cleared.vertexCount(), 0) << "a cleared mesh drops its filler unrun";
    EXPECT_EQ(fills, 0);
}

TEST(Mesh, AFilledMeshReadFromManyThreadsFillsOnce) {
    std::atomic<int> fills{0};
    Mesh lazy;
    lazy.SetFiller([&](Mesh& m) {
        ++fills;
        m.SetVertices(std::vector<Vector3>(5000, Vector3::one()));
    });
    std::vector<std::thread> readers;
    // Whichever thread comes first runs the filler, hence the atomic counter. The others have to
    // wait until it is done: one that went ahead would read 0 vertices instead of 5000.
    for (int i = 0; i < 4; ++i) readers.emplace_back([&] { EXPECT_EQ(lazy.vertexCount(), 5000); });
    for (std::thread& r : readers) r.join();
    EXPECT_EQ(fills.load(), 1);
}

// A painted colour layer paints on its first read, once for the grid and every copy made after
// it was set; colours set on one copy leave the others alone.
TEST(HeightGrid, APaintedColourLayerPaintsOnceOnFirstReadAndCopiesShareIt) {
    HeightGrid g = Slope(5, 8.0f);
    int paints = 0;
    g.SetColorPainter([&paints](const HeightGrid& grid) {
        ++paints;
        std::vector<Color> colors;
        for (float h : grid.heights) colors.push_back(Color(h, 0.0f, 0.0f));
        return colors;
    });
    // Copied before anything is painted, so the two grids must share the pending layer and not
    // just a finished result.
    HeightGrid copy = g;
    EXPECT_TRUE(g.hasColors());
    EXPECT_TRUE(g.IsValid());
    EXPECT_EQ(paints, 0) << "neither the check nor the copy paints";
    ASSERT_EQ(copy.colors().size(), 25u);
    EXPECT_FLOAT_EQ(copy.colors()[3].r, g.HeightAt(3, 0));
    EXPECT_EQ(&g.colors(), &copy.colors()) << "one layer";
    EXPECT_EQ(paints, 1);
    // Dropping the colours detaches this copy only; g keeps its 25.
    copy.SetColors({});
    EXPECT_FALSE(copy.hasColors());
    EXPECT_EQ(g.colors().size(), 25u);

    HeightGrid wrong = Slope(5, 8.0f);
    wrong.SetColorPainter([](const HeightGrid&) { return std::vector<Color>(3); });
    // The size can be checked only once the painter has run. Unlike 3 colours passed to SetColors,
    // which make Heightfield return an empty mesh, a wrong painted layer leaves the grid usable.
    EXPECT_TRUE(wrong.colors().empty()) << "a layer of the wrong size is dropped (logged): white";
    EXPECT_TRUE(wrong.IsValid());
    EXPECT_EQ(MeshFactory::Heightfield(wrong)->vertexCount(), 25);
}

TEST(Mesh, RecalculateNormalsFollowsTheWinding) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    // For the first triangle the edges are (0, 0, 1) and (1, 0, 1), and their cross product is (0,
    // 1, 0), so this order faces up. Reversing it would turn the normals down.
    m.SetTriangles({0, 1, 2, 0, 2, 3});
    m.RecalculateNormals();
    for (const Vector3& n : m.normals()) EXPECT_EQ(n, Vector3::up());
    EXPECT_EQ(m.bounds().size(), Vector3(1, 0, 1));
}

}  // namespace
