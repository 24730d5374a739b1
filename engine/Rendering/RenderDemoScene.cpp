/*
 * Builds and runs a flight scene for the renderer: a valley with water, scattered props, rings, a
 * small plane, trails and particles. The constructor makes the terrain first because the props are
 * set on its height grid. Update advances one clock, the trails and the emitters; Fill and Camera
 * read that state without changing it, so both see the same plane pose. Lists of meshes and
 * materials own what the props and plane parts point to, so this object must outlive the use of a
 * scene it has filled.
 */
#include "engine/Rendering/RenderDemoScene.h"

#include "engine/Rendering/Frustum.h"
#include "engine/Rendering/Screen.h"

namespace Engine {

namespace {

constexpr float TerrainWidth = 600.0f;
constexpr float TerrainLength = 1200.0f;
constexpr float WaterLevel = 1.0f;
constexpr float PlaneSpeed = 22.0f;
constexpr int ChunkCells = 64;
// At 22 m/s, 40 s carry the plane 880 m, from z -20 to 860, inside terrain that ends at z 1050.
constexpr float LoopSeconds = 40.0f;

// Small deterministic generator for placements.
struct Lcg {
    uint32_t state;
    float Next() {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The low 8 bits are
        // then dropped, and the 24 left fit a float exactly, so the result is at least 0 and below
        // 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

float Fbm(float x, float z) {
    float sum = 0.0f, amp = 1.0f, freq = 1.0f, norm = 0.0f;
    for (int i = 0; i < 4; ++i) {
        // Each octave halves the strength and doubles the frequency, offset to another part of the
        // noise. Subtracting 0.5 centres noise of 0 to 1 on zero; dividing by the summed
        // strengths, 1.875, keeps the result within about -0.5 to 0.5.
        sum += (Mathf::PerlinNoise(x * freq + 17.0f * i, z * freq - 9.0f * i) - 0.5f) * amp;
        norm += amp;
        amp *= 0.5f;
        freq *= 2.0f;
    }
    return sum / norm;
}

}  // namespace

RenderDemoScene::RenderDemoScene(RenderDemoSettings settings) : _settings(settings) {
    BuildTerrain();
    BuildProps();
    BuildPlane();
    BuildEffects();
}

void RenderDemoScene::BuildTerrain() {
    int n = Mathf::Max(_settings.terrainResolution, 9);
    _grid = HeightGrid::Flat(n, n, TerrainWidth, TerrainLength);
    _terrainOrigin = {-TerrainWidth * 0.5f, 0.0f, -150.0f};
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            float wx = static_cast<float>(x) * _grid.cellX() + _terrainOrigin.x;
            float wz = static_cast<float>(z) * _grid.cellZ() + _terrainOrigin.z;
            // A valley along +z: low meadows and a river in the middle, hills to the sides.
            float side = Mathf::Abs(wx + 25.0f * Mathf::Sin(wz * 0.006f)) / (TerrainWidth * 0.5f);
            // side is 1 at 300 m from the winding river line. Hills start at side 0.15, 45 m out,
            // and reach their full 70 m at 0.775, about 232 m out.
            float hills = Mathf::SmoothStep(0.0f, 1.0f, (side - 0.15f) * 1.6f) * 70.0f;
            float h = 3.0f + hills * (0.6f + Fbm(wx * 0.01f, wz * 0.01f) * 1.2f) +
                      Fbm(wx * 0.04f, wz * 0.04f) * 5.0f;
            // The river bed is -2 at the centre and blends back to the computed height at 18 m, so
            // the banks have no step. At side 0.03 with h 3 the bed is 0.5, half a metre under the
            // water.
            if (side < 0.06f) h = Mathf::Lerp(-2.0f, h, side / 0.06f);
            _grid.HeightRef(x, z) = h;
        }
    }
    std::vector<Color> colors(_grid.heights.size());
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            float h = _grid.HeightAt(x, z);
            float slope = 1.0f - _grid.NormalAt(x, z).y;
            float v = Fbm(static_cast<float>(x) * 0.21f, static_cast<float>(z) * 0.21f);
            Color grass = Color::Lerp(Color(0.42f, 0.72f, 0.27f), Color(0.6f, 0.8f, 0.3f), v + 0.5f);
            Color c = grass;
            if (h < WaterLevel + 1.2f)
                c = Color::Lerp(Color(0.93f, 0.85f, 0.6f), grass, (h - WaterLevel) / 1.2f);
            // Rock starts where the normal leans about 28 degrees and covers fully at about 45;
            // slope 0.2 gives a blend of 0.48. Snow comes after it and so lies over rock too, from
            // 55 m up to pure at 63.
            c = Color::Lerp(c, Color(0.56f, 0.52f, 0.47f), Mathf::Clamp01((slope - 0.12f) * 6.0f));
            if (h > 55.0f) c = Color::Lerp(c, Color(0.95f, 0.96f, 0.98f), (h - 55.0f) / 8.0f);
            colors[static_cast<size_t>(z * n + x)] = c;
        }
    }
    _grid.SetColors(std::move(colors));

    // A soft grain that keeps large fields from looking flat.
    _detailTexture = std::make_shared<Texture2D>(128, 128);
    _detailTexture->name = "TerrainDetail";
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            float g = 0.88f + 0.12f * Mathf::PerlinNoise(static_cast<float>(x) * 0.125f,
                                                         static_cast<float>(y) * 0.125f);
            _detailTexture->SetPixel(x, y, Color(g, g, g));
        }
    }
    _detailTexture->Apply();
    auto terrain = Material::Create(Color::white(), ShadingModel::Lit, "Terrain");
    terrain->mainTexture = _detailTexture;
    terrain->mainTextureScale = {40.0f, 80.0f};
    terrain->smoothness = 0.0f;
    _materials.push_back(terrain);

    // Chunks, so the part behind the camera is culled.
    int cells = n - 1;
    Matrix4x4 pose = Matrix4x4::Translate(_terrainOrigin);
    // A grid of 129 points has 128 cells and yields 2 by 2 chunks. They share one pose, so each
    // mesh has to carry its own offset within the grid.
    for (int cz = 0; cz < cells; cz += ChunkCells) {
        for (int cx = 0; cx < cells; cx += ChunkCells) {
            auto chunk = MeshFactory::Heightfield(_grid, cx, cz, ChunkCells, ChunkCells);
            _meshes.push_back(chunk);
            _props.push_back({chunk.get(), terrain.get(), pose});
        }
    }

    auto water = Material::Create(Color(0.25f, 0.55f, 0.85f, 0.7f), ShadingModel::Lit, "Water");
    water->SetRenderingMode(RenderingMode::Transparent);
    water->smoothness = 0.8f;
    auto waterMesh = MeshFactory::Plane(TerrainWidth, TerrainLength, 4);
    _meshes.push_back(waterMesh);
    _materials.push_back(water);
    _props.push_back({waterMesh.get(), water.get(),
                      Matrix4x4::Translate({0.0f, WaterLevel, _terrainOrigin.z + TerrainLength * 0.5f})});
}

void RenderDemoScene::BuildProps() {
    auto trunk = MeshFactory::Cylinder(0.35f, 3.0f, 8);
    auto crown = MeshFactory::Cone(2.2f, 5.5f, 10);
    auto rock = MeshFactory::IcoSphere(1.0f, 1);
    auto ring = MeshFactory::Torus(4.0f, 0.4f, 32, 8);
    for (const auto& m : {trunk, crown, rock, ring}) _meshes.push_back(m);
    auto bark = Material::Create(Color(0.45f, 0.3f, 0.18f), ShadingModel::Lit, "Bark");
    auto leaves = Material::Create(Color(0.2f, 0.55f, 0.25f), ShadingModel::Lit, "Leaves");
    auto stone = Material::Create(Color(0.6f, 0.58f, 0.55f), ShadingModel::Lit, "Stone");
    auto gold = Material::Create(Color(1.0f, 0.8f, 0.2f), ShadingModel::Lit, "Ring");
    gold->EnableKeyword("_EMISSION");
    gold->emissionColor = Color(0.35f, 0.25f, 0.0f);
    gold->smoothness = 0.7f;
    for (const auto& m : {bark, leaves, stone, gold}) _materials.push_back(m);

    Lcg rng{_settings.seed * 2654435761u + 1u};
    int placed = 0, attempts = 0;
    // The cap of 20 tries per prop ends the loop even when hardly any ground is dry; fewer props
    // are then placed.
    while (placed < _settings.props && attempts < _settings.props * 20) {
        ++attempts;
        // Measured from the terrain's corner, as the grid expects; the origin is added only for
        // the world position.
        float lx = rng.Range(10.0f, TerrainWidth - 10.0f), lz = rng.Range(10.0f, TerrainLength - 10.0f);
        float h = _grid.SampleHeight(lx, lz);
        if (h < WaterLevel + 0.8f) continue;
        Vector3 at = _terrainOrigin + Vector3{lx, h, lz};
        float yaw = rng.Range(0.0f, 360.0f), s = rng.Range(0.7f, 1.4f);
        Quaternion q = Quaternion::Euler(0.0f, yaw, 0.0f);
        if (rng.Next() < 0.75f) {
            // Half the trunk's height of 3 m lifts it onto the ground. The offsets grow with s so
            // the tree keeps its proportions: at s 1.4 the lift is 2.1 m.
            _props.push_back({trunk.get(), bark.get(),
                              Matrix4x4::TRS(at + Vector3{0, 1.5f * s, 0}, q, Vector3::one() * s)});
            _props.push_back({crown.get(), leaves.get(),
                              Matrix4x4::TRS(at + Vector3{0, 5.5f * s, 0}, q, Vector3::one() * s)});
        } else {
            // Braces evaluate left to right, so the three draws keep their order and a seed gives
            // the same rocks whatever the compiler.
            Vector3 scale{s * rng.Range(1.0f, 2.5f), s * rng.Range(0.6f, 1.5f), s * rng.Range(1.0f, 2.5f)};
            _props.push_back({rock.get(), stone.get(), Matrix4x4::TRS(at, q, scale)});
        }
        ++placed;
    }
    // Rings to fly through, standing across the flight path.
    for (int i = 0; i < 12; ++i) {
        // Heights run from 14 to 22 m, and the last ring stands at z 830, before the flight loops
        // at 860. No random draws, so the rings stay put when the seed changes.
        Vector3 at{Mathf::Sin(static_cast<float>(i)) * 12.0f, 18.0f + 4.0f * Mathf::Cos(i * 0.7f),
                   60.0f + 70.0f * i};
        _props.push_back({ring.get(), gold.get(),
                          Matrix4x4::TRS(at, Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3::one())});
    }
}

void RenderDemoScene::BuildPlane() {
    auto body = MeshFactory::Capsule(0.6f, 4.2f, 16);
    auto box = MeshFactory::Cube();
    auto spinner = MeshFactory::Cone(0.32f, 0.5f, 12);
    for (const auto& m : {body, box, spinner}) _meshes.push_back(m);
    auto red = Material::Create(Color(0.9f, 0.2f, 0.15f), ShadingModel::Lit, "PlaneBody");
    red->smoothness = 0.6f;
    auto white = Material::Create(Color(0.95f, 0.95f, 0.92f), ShadingModel::Lit, "PlaneWing");
    auto dark = Material::Create(Color(0.15f, 0.15f, 0.18f), ShadingModel::Lit, "PlaneDark");
    for (const auto& m : {red, white, dark}) _materials.push_back(m);
    Quaternion alongZ = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    // Poses are in the plane's frame, nose towards +z. The last entry has to stay last, because
    // Fill picks it by position for the time-driven rotation.
    _planeParts = {
        {body.get(), red.get(), Matrix4x4::TRS({0, 0, 0}, alongZ, Vector3::one())},
        {box.get(), white.get(),
         Matrix4x4::TRS({0, -0.1f, 0.3f}, Quaternion::identity(), {7.0f, 0.15f, 1.2f})},
        {box.get(), white.get(),
         Matrix4x4::TRS({0, 0.2f, -1.7f}, Quaternion::identity(), {2.4f, 0.12f, 0.7f})},
        {box.get(), red.get(),
         Matrix4x4::TRS({0, 0.65f, -1.75f}, Quaternion::identity(), {0.12f, 1.0f, 0.8f})},
        {spinner.get(), dark.get(), Matrix4x4::TRS({0, 0, 2.3f}, alongZ, Vector3::one())},
        {box.get(), dark.get(), Matrix4x4::TRS({0, 0, 2.2f}, Quaternion::identity(), {0.15f, 2.2f, 0.05f})},
    };
}

void RenderDemoScene::BuildEffects() {
    _trailMaterial = Material::Create(Color::white(), ShadingModel::Unlit, "Trail");
    _trailMaterial->SetRenderingMode(RenderingMode::Transparent);
    for (TrailPath* t : {&_leftTrail, &_rightTrail}) {
        t->time = 1.2f;
        t->widthMultiplier = 0.25f;
        t->minVertexDistance = 0.5f;
    }
    _lineMaterial = Material::Create(Color(0.3f, 0.2f, 0.1f), ShadingModel::Unlit, "Line");
    _linePositions = {{-6.0f, 4.0f, -12.0f}, {-2.0f, 2.5f, -6.0f}, {2.0f, 2.5f, -6.0f}, {6.0f, 4.0f, -12.0f}};
    // Leaves the emitter list empty, which Update checks before it touches the first one.
    if (!_settings.particles) return;

    // Smoke must be the first emitter: Update moves entry 0 with the plane. World space leaves the
    // puffs behind instead of dragging them along.
    Emitter smoke;
    smoke.material = Material::Create(Color(1, 1, 1, 0.6f), ShadingModel::Unlit, "Smoke");
    smoke.material->SetRenderingMode(RenderingMode::Transparent);
    smoke.simulation.main.startLifetime = {1.0f, 1.6f};
    smoke.simulation.main.startSpeed = {1.0f, 2.0f};
    smoke.simulation.main.startSize = {0.6f, 1.0f};
    smoke.simulation.main.simulationSpace = ParticleSimulationSpace::World;
    smoke.simulation.emission.rateOverTime = 40.0f;
    smoke.simulation.shape.angle = 12.0f;
    smoke.simulation.shape.radius = 0.2f;
    smoke.simulation.sizeOverLifetime.enabled = true;
    smoke.simulation.sizeOverLifetime.size = AnimationCurve::Linear(0.0f, 0.6f, 1.0f, 2.4f);
    smoke.simulation.colorOverLifetime.enabled = true;
    smoke.simulation.colorOverLifetime.color =
        Gradient::Between(Color(1, 1, 1, 0.8f), Color(0.8f, 0.8f, 0.85f, 0.0f));
    smoke.simulation.Play();
    _emitters.push_back(std::move(smoke));

    Emitter clouds;
    clouds.material = Material::Create(Color(1, 1, 1, 0.85f), ShadingModel::Unlit, "Clouds");
    clouds.material->SetRenderingMode(RenderingMode::Transparent);
    // One long-lived batch replaces steady emission: the rate is 0, and the 60 emitted below fill
    // maxParticles exactly. Their 1000 s cover 25 flight loops.
    clouds.simulation.main.startLifetime = 1000.0f;
    clouds.simulation.main.startSpeed = {0.2f, 0.6f};
    clouds.simulation.main.startSize = {25.0f, 45.0f};
    clouds.simulation.main.maxParticles = 60;
    clouds.simulation.emission.rateOverTime = 0.0f;
    clouds.simulation.shape.shapeType = ParticleShapeType::Box;
    clouds.simulation.shape.boxSize = {500.0f, 30.0f, 900.0f};
    clouds.pose = Matrix4x4::Translate({0.0f, 95.0f, 350.0f});
    clouds.simulation.Play();
    // A zero-length step gives the simulation its pose before Emit, which takes the pose of the
    // last Update.
    clouds.simulation.Update(0.0f, clouds.pose);
    clouds.simulation.Emit(60);
    _emitters.push_back(std::move(clouds));

    Emitter sparks;
    sparks.material = Material::Create(Color(1.0f, 0.85f, 0.3f), ShadingModel::Unlit, "Sparks");
    sparks.material->SetRenderingMode(RenderingMode::Additive);
    sparks.mode = ParticleRenderMode::Stretch;
    sparks.simulation.main.startLifetime = {0.6f, 1.0f};
    sparks.simulation.main.startSpeed = {6.0f, 12.0f};
    sparks.simulation.main.startSize = 0.25f;
    sparks.simulation.main.gravityModifier = 1.0f;
    sparks.simulation.emission.rateOverTime = 0.0f;
    // 40 sparks at time 0 and again every 1.5 s, as a cycle count of 0 repeats without end. They
    // live at most 1 s, so one burst is gone before the next.
    sparks.simulation.emission.bursts = {{0.0f, 40, 0, 1.5f}};
    sparks.simulation.shape.shapeType = ParticleShapeType::Sphere;
    sparks.simulation.shape.radius = 0.5f;
    sparks.pose = Matrix4x4::Translate({0.0f, 18.0f, 60.0f});
    sparks.simulation.Play();
    _emitters.push_back(std::move(sparks));
}

Matrix4x4 RenderDemoScene::PlanePose() const {
    Vector3 at{3.0f * Mathf::Sin(_time * 0.8f), 16.0f + 1.5f * Mathf::Sin(_time * 1.3f),
               -20.0f + _time * PlaneSpeed};
    // Roll follows sideways speed: x is 3 sin(0.8t), whose rate is 2.4 cos(0.8t), so the plane
    // leans most, 10 degrees, as it crosses the middle and is level at the turns.
    Quaternion q = Quaternion::Euler(-4.0f, 0.0f, -10.0f * Mathf::Cos(_time * 0.8f));
    return Matrix4x4::TRS(at, q, Vector3::one());
}

void RenderDemoScene::Update(float dt) {
    _time += dt;
    // The flight loops before it leaves the terrain.
    if (_time > LoopSeconds) {
        _time = 0.0f;
        // The old points lie at the far end with later times than the restarted clock; kept, they
        // would draw a ribbon back across the terrain.
        _leftTrail.Clear();
        _rightTrail.Clear();
    }
    Matrix4x4 plane = PlanePose();
    _leftTrail.Update(plane.MultiplyPoint3x4({-3.5f, -0.1f, 0.2f}), _time);
    _rightTrail.Update(plane.MultiplyPoint3x4({3.5f, -0.1f, 0.2f}), _time);
    if (_emitters.empty()) return;
    // Set before the emitters step, so smoke leaves from the plane's current place. The half turn
    // about y points the cone, which emits along +z, backwards.
    _emitters[0].pose =
        plane * Matrix4x4::TRS({0, 0, -2.2f}, Quaternion::Euler(0.0f, 180.0f, 0.0f), Vector3::one());
    for (Emitter& e : _emitters) e.simulation.Update(dt, e.pose);
}

void RenderDemoScene::Fill(RenderScene& scene) const {
    for (const Prop& p : _props) scene.AddMesh(*p.mesh, *p.material, p.pose);
    Matrix4x4 plane = PlanePose();
    for (size_t i = 0; i < _planeParts.size(); ++i) {
        const Prop& p = _planeParts[i];
        Matrix4x4 local = p.pose;
        if (i + 1 == _planeParts.size())
            local = local * Matrix4x4::Rotate(Quaternion::Euler(0, 0, _time * 900.0f));
        scene.AddMesh(*p.mesh, *p.material, plane * local);
    }
    std::vector<RibbonPoint> points;
    for (const TrailPath* t : {&_leftTrail, &_rightTrail}) {
        t->BuildPoints(_time, points);
        scene.AddRibbon(*_trailMaterial, points);
    }
    std::vector<RibbonPoint> line;
    std::vector<Vector3> world;
    for (const Vector3& p : _linePositions) world.push_back(plane.MultiplyPoint3x4(p) - Vector3{0, 0, 0});
    BuildLinePoints(world, AnimationCurve::Constant(0.0f, 1.0f, 0.08f), 1.0f,
                    Gradient::Constant(_lineMaterial->color), false, line);
    scene.AddRibbon(*_lineMaterial, line);
    for (const Emitter& e : _emitters) {
        ParticleDraw d;
        d.material = e.material.get();
        d.renderMode = e.mode;
        // Stretched length is size times lengthScale plus speed times velocityScale: a 0.25 m
        // spark at 12 m/s is 0.25 + 0.96 = 1.21 m long.
        d.velocityScale = 0.08f;
        d.lengthScale = 1.0f;
        e.simulation.CollectInstances(e.pose, d.instances);
        d.worldBounds = e.simulation.WorldBounds(e.pose);
        if (!d.instances.empty()) scene.particles.push_back(std::move(d));
    }
    // A 2D bar over the top, like a HUD.
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    scene.overlay.AddQuad({w * 0.1f, h * 0.9f, w * 0.8f, h * 0.035f}, Color(0, 0, 0, 0.35f));
    // Sorting order 1 puts the bar over its dark backing; on a screen 1080 wide they measure 540
    // and 864 pixels.
    scene.overlay.AddQuad({w * 0.11f, h * 0.905f, w * 0.5f, h * 0.025f}, Color(1.0f, 0.8f, 0.2f), nullptr,
                          {0, 0, 1, 1}, Draw2DList::NoClip, 1);
}

CameraDraw RenderDemoScene::Camera(int screenWidth, int screenHeight) const {
    Matrix4x4 plane = PlanePose();
    Vector3 target = plane.MultiplyPoint3x4(Vector3::zero());
    CameraDraw c;
    // Following half of the sideways motion lets the plane drift in the picture: at x 3 the camera
    // is at 1.5. It takes no roll from the plane, so the horizon stays level.
    c.view.position = Vector3{target.x * 0.5f, target.y + 5.0f, target.z - 16.0f};
    c.view.rotation = Quaternion::LookRotation(target + Vector3{0, 1.5f, 12.0f} - c.view.position);
    c.view.fieldOfView = 60.0f;
    c.view.nearClipPlane = 0.3f;
    c.view.farClipPlane = 1500.0f;
    c.view.pixelRect = {0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    return c;
}

}  // namespace Engine
