/*
 * Checks the data that drawing relies on, with no renderer involved: materials and their property
 * blocks, colour gradients, and textures in memory, in PNG files or painted on demand. The
 * material and gradient tests write values by name or key and read back what a renderer would see.
 * The texture tests send pixels through a temporary folder, expect a null result and a logged
 * error for images that cannot be loaded, and count calls to a painter to learn when and how often
 * it runs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "engine/Core/Debug.h"
#include "engine/Rendering/Gradient.h"
#include "engine/Rendering/ImageFile.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/Utils/TempDir.h"

using namespace Engine;

namespace {

TEST(Material, EmissionShowsOnlyWithItsKeyword) {
    Material m("Panel", Color::white());
    m.SetColor("_EmissionColor", Color(0, 1, 0));
    // The colour is stored but reads as black until the keyword is on, so setting it alone does
    // not make the material glow.
    EXPECT_EQ(m.effectiveEmission(), Color::black());
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.effectiveEmission(), Color(0, 1, 0));
    m.DisableKeyword("_EMISSION");
    // Disabling a keyword that was never enabled must do nothing.
    m.DisableKeyword("_NOT_THERE");
    EXPECT_EQ(m.effectiveEmission(), Color::black());
}

TEST(Material, NamedPropertiesReachTheirFields) {
    Material m;
    m.SetColor("_Color", Color::red());
    EXPECT_EQ(m.color, Color::red());
    // Both names lead to the same field, so a value written under one is read back under the
    // other.
    m.SetColor("_BaseColor", Color::blue());
    EXPECT_EQ(m.GetColor("_Color"), Color::blue());
    m.SetFloat("_Glossiness", 3.0f);
    EXPECT_FLOAT_EQ(m.smoothness, 1.0f) << "clamped to [0, 1]";
    // A name without a field of its own is kept as an extra property. Reading a name that was
    // never set gives clear, so HasProperty is the way to tell unset from clear.
    m.SetColor("_RimColor", Color::yellow());
    EXPECT_TRUE(m.HasProperty("_RimColor"));
    EXPECT_EQ(m.GetColor("_RimColor"), Color::yellow());
    EXPECT_FALSE(m.HasProperty("_Unknown"));
    EXPECT_EQ(m.GetColor("_Unknown"), Color::clear());
}

TEST(Material, CloneIsIndependentAndBatchesApart) {
    auto shared = Material::Create(Color::green());
    shared->EnableKeyword("_EMISSION");
    auto own = shared->Clone();
    // A new id marks the clone as a different material for batching, even while its settings still
    // equal the original's.
    EXPECT_NE(own->id(), shared->id());
    EXPECT_TRUE(own->IsKeywordEnabled("_EMISSION"));
    own->color = Color::red();
    EXPECT_EQ(shared->color, Color::green());

    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    block.SetColor("_Color", Color::blue());
    block.SetColor("_EmissionColor", Color::white());
    block.SetColor("_Other", Color::white());
    EXPECT_TRUE(block.hasColor);
    EXPECT_TRUE(block.hasEmission);
    EXPECT_EQ(block.color, Color::blue());
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
    // The colour keys are out of order on purpose: green at 0.5 comes last, so the gradient has to
    // sort them. Alpha has its own two keys and runs from 1 to 0.
    Gradient g({{Color::red(), 0.0f}, {Color::blue(), 1.0f}, {Color::green(), 0.5f}},
               {{1.0f, 0.0f}, {0.0f, 1.0f}});
    EXPECT_EQ(g.Evaluate(0.0f), Color::red());
    EXPECT_EQ(g.Evaluate(0.5f), Color(0, 1, 0, 0.5f));
    // Halfway from green at 0.5 to blue at 1, while alpha has gone three quarters of the way from
    // 1 to 0. Times past the last key, as below, hold the last values.
    EXPECT_EQ(g.Evaluate(0.75f), Color(0, 0.5f, 0.5f, 0.25f));
    EXPECT_EQ(g.Evaluate(2.0f), Color(0, 0, 1, 0));
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
    EXPECT_EQ(Gradient::Between(Color::black(), Color::white().WithAlpha(0)).Evaluate(0.5f),
              Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST(Texture2D, PngRoundTripKeepsPixelsAndRowOrder) {
    TempDir dir;
    // Opposite corners get different colours, so a flipped row or column order in the file would
    // show after loading.
    Texture2D t(4, 3, Color::black());
    t.SetPixel(0, 0, Color::red());    // bottom-left
    t.SetPixel(3, 2, Color::blue());   // top-right
    t.SetPixel(9, 9, Color::green());  // outside: ignored
    // The sub folder is not made here, so WritePng has to create it.
    std::string path = (dir / "sub/shot.png").string();
    ASSERT_TRUE(ImageFile::WritePng(path, t.pixels(), t.width(), t.height()));
    auto loaded = Texture2D::LoadFromFile(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), 4);
    EXPECT_EQ(loaded->height(), 3);
    // The comparison is in 8-bit channels, because that is how the pixels are stored.
    EXPECT_EQ(loaded->GetPixel32(0, 0), Color32::From(Color::red()));
    EXPECT_EQ(loaded->GetPixel32(3, 2), Color32::From(Color::blue()));
    EXPECT_EQ(loaded->GetPixel32(1, 1), Color32::From(Color::black()));
}

TEST(Texture2D, BadImagesAreLoggedAndGiveNothing) {
    TempDir dir;
    LogCapture log;
    Debug::SetConsoleEnabled(false);
    EXPECT_EQ(Texture2D::LoadFromFile((dir / "missing.png").string()), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "missing.png"));
    TempDir::Write(dir / "broken.png", "not a picture at all");
    EXPECT_EQ(Texture2D::LoadFromFile((dir / "broken.png").string()), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "broken.png"));
    EXPECT_FALSE(ImageFile::WritePng((dir / "x.png").string(), {}, 0, 0));
    // A 2 by 2 image needs four pixels. Both the writer and the texture must refuse three rather
    // than read past the end.
    std::vector<Color32> few(3);
    EXPECT_FALSE(ImageFile::WritePng((dir / "x.png").string(), few, 2, 2));
    Texture2D t(2, 2);
    EXPECT_FALSE(t.SetPixels32(few));
    // The console switch is global, so it is turned back on for the tests that follow.
    Debug::SetConsoleEnabled(true);
}

TEST(Texture2D, AlphaAtlasAndBilinearSampling) {
    // Rows run from the bottom with x fastest, so index 1 is (1, 0) and index 2 is (0, 1). The
    // colour becomes white and the byte goes into alpha.
    std::vector<uint8_t> alpha = {0, 255, 128, 64};
    auto atlas = Texture2D::FromAlpha(2, 2, alpha);
    EXPECT_EQ(atlas->GetPixel32(1, 0), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(atlas->GetPixel32(0, 1).a, 128);
    EXPECT_EQ(atlas->wrapMode, TextureWrapMode::Clamp);

    Texture2D t(2, 1, Color::black());
    t.SetPixel(1, 0, Color::white());
    t.wrapMode = TextureWrapMode::Clamp;
    // The two texel centres are at u = 0.25 and 0.75, so 0.5 mixes them evenly. At u = 0 clamping
    // repeats the black edge, while wrapping mixes it with the white texel on the far side.
    EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 0.01f);
    EXPECT_NEAR(t.GetPixelBilinear(0.0f, 0.5f).r, 0.0f, 0.01f);
    t.wrapMode = TextureWrapMode::Repeat;
    EXPECT_NEAR(t.GetPixelBilinear(0.0f, 0.5f).r, 0.5f, 0.01f) << "wraps to the other edge";
    uint64_t v = t.version();
    t.Apply();
    // A rising version lets a holder of an older copy notice that the pixels changed.
    EXPECT_GT(t.version(), v);
}

}  // namespace

namespace {

// A painted texture paints once, when its pixels are first needed, and shows the same pixels as
// one painted at once.
TEST(Texture2D, PaintedTexturePaintsOnceOnFirstUse) {
    // The painter captures this counter by reference and writes each pixel's index into red, so
    // red shows both that painting happened and in what order: (2, 1) is 1 * 3 + 2 = 5.
    int paints = 0;
    auto painter = [&paints](std::span<Color32> pixels) {
        ++paints;
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = Color32{static_cast<uint8_t>(i), 0, 0, 255};
    };
    auto lazy = Texture2D::Painted(3, 2, painter);
    EXPECT_EQ(lazy->width(), 3);
    EXPECT_EQ(lazy->height(), 2);
    EXPECT_FALSE(lazy->hasPixels());
    EXPECT_EQ(paints, 0) << "size and settings need no painting";
    EXPECT_EQ(lazy->GetPixel32(2, 1).r, 5);
    EXPECT_TRUE(lazy->hasPixels());
    EXPECT_EQ(lazy->pixels().size(), 6u);
    EXPECT_EQ(paints, 1);

    struct Case {
        const char* what;
        std::function<void(Texture2D&)> first;
    };
    // Each case is another way to touch the pixels first, and each must trigger the painting.
    const Case cases[] = {
        {"an upload's pixel read", [](Texture2D& t) { (void)t.pixels(); }},
        {"a bilinear sample", [](Texture2D& t) { (void)t.GetPixelBilinear(0.5f, 0.5f); }},
        {"one pixel written",
         [](Texture2D& t) {
             // Painting has to come before this write. Otherwise the other pixels would be
             // missing, or a later painting would wipe out the written one.
             t.SetPixel32(0, 0, Color32{9, 9, 9, 9});
         }},
    };
    for (const Case& c : cases) {
        paints = 0;
        auto t = Texture2D::Painted(3, 2, painter);
        c.first(*t);
        EXPECT_EQ(paints, 1) << c.what;
        EXPECT_EQ(t->GetPixel32(1, 1).r, 4) << c.what << " keeps the painted pixels";
        EXPECT_EQ(paints, 1) << c.what;
    }

    auto blank = Texture2D::Painted(2, 2, nullptr);
    EXPECT_EQ(blank->GetPixel32(1, 1), (Color32{0, 0, 0, 0})) << "no painter: clear";
}

TEST(Texture2D, PaintedTextureAskedFromManyThreadsPaintsOnce) {
    // Atomic, because the painter runs on whichever reader gets there first and a second run on
    // another thread must be counted too.
    std::atomic<int> paints{0};
    auto t = Texture2D::Painted(64, 64, [&paints](std::span<Color32> pixels) {
        ++paints;
        for (Color32& p : pixels) p = Color32{1, 2, 3, 4};
    });
    std::vector<std::thread> readers;
    // Each reader asks for the last pixel, so one that did not wait for the painting to end would
    // probably see it unpainted.
    for (int i = 0; i < 4; ++i) readers.emplace_back([&t] { EXPECT_EQ(t->GetPixel32(63, 63).b, 3); });
    for (std::thread& r : readers) r.join();
    EXPECT_EQ(paints.load(), 1);
}

}  // namespace
