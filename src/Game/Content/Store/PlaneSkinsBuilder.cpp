/*
 * Turns the skins file into sets of skin data under one root, paints their pictures in code and
 * lays out the shop's cards. BuildSets first reads every set, noting a PendingSkin for each skin
 * that ReadSkin accepts and the set keeps, and only then lets PaintSkins hand out textures and
 * icons. The pixels are computed later still, by the closure each texture holds. BuildShop does
 * not read the sets, but CardCount ties the two together: it is both the number of cards and the
 * most skins a set may keep.
 */
#include "Game/Content/Store/PlaneSkinsBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include <nlohmann/json.hpp>

#include "Game/Content/ContentColor.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Shop/PlaneSkins.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/SpriteAsset.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace Game::Content::Store {

namespace {

using Engine::Color;
using Engine::GameObject;
using W = Screens::ScreenWidgets;

// PaintSkins puts 2 tiles across this size, so one tile gets 32 pixels.
constexpr int kPatternSize = 64;
constexpr int kIconSize = 128;

enum class Pattern { Plain, Stripes, Checker, Dots, Zigzag };

// The match is exact, upper and lower case included: "stripes" gives nullopt, and ReadSkin then
// skips the skin.
std::optional<Pattern> ParsePattern(const std::string& name) {
    static const std::pair<const char*, Pattern> names[] = {{"Plain", Pattern::Plain},
                                                            {"Stripes", Pattern::Stripes},
                                                            {"Checker", Pattern::Checker},
                                                            {"Dots", Pattern::Dots},
                                                            {"Zigzag", Pattern::Zigzag}};
    for (const auto& [text, pattern] : names)
        if (name == text) return pattern;
    return std::nullopt;
}

/// Whether the pattern's second colour covers the point (u, v in 0..1 of one tile).
bool PatternCovers(Pattern pattern, float u, float v) {
    switch (pattern) {
        case Pattern::Plain:
            return false;
        case Pattern::Stripes:
            // The sum u + v is constant along a diagonal, which makes slanted bands covering 0.18
            // of every 0.5. Crossing a tile's edge changes the sum by 1, exactly two periods, so
            // the bands join up between tiles.
            return std::fmod(u + v, 0.5f) < 0.18f;
        case Pattern::Checker:
            // True where exactly one coordinate is in its lower half: (0.25, 0.75) is covered,
            // (0.25, 0.25) is not.
            return (u < 0.5f) != (v < 0.5f);
        case Pattern::Dots: {
            // Folding both coordinates into half-tile cells gives four dots a tile, each of radius
            // 0.12 around its cell's centre. The point (0.75, 0.25) folds to an offset of (0, 0)
            // and is covered.
            float du = std::fmod(u, 0.5f) - 0.25f, dv = std::fmod(v, 0.5f) - 0.25f;
            return du * du + dv * dv < 0.12f * 0.12f;
        }
        case Pattern::Zigzag: {
            // A triangle wave with two teeth a tile: 0.25 at u = 0, 0 at u = 0.25 and 0.25 again
            // at u = 0.5. Added to v, it bends what would be level bands into zigzags. Both ends
            // of the tile have the same value, so the teeth meet at the seam.
            float tooth = std::fabs(std::fmod(u * 4.0f, 2.0f) - 1.0f) * 0.25f;
            return std::fmod(v + tooth, 0.5f) < 0.16f;
        }
    }
    return false;
}

/// The pixels of a pattern texture, row by row.
std::vector<Engine::Color32> PatternPixels(Pattern pattern, Color base, Color accent, int size, float tiles) {
    std::vector<Engine::Color32> pixels(static_cast<size_t>(size * size), Engine::Color32::From(base));
    const Engine::Color32 ink = Engine::Color32::From(accent);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixels are sampled at their centres and wrapped into one tile. For size 64 and 2
            // tiles, x = 40 gives 40.5 / 64 * 2 = 1.266, which wraps to 0.266.
            float u = std::fmod((x + 0.5f) / size * tiles, 1.0f),
                  v = std::fmod((y + 0.5f) / size * tiles, 1.0f);
            if (PatternCovers(pattern, u, v)) pixels[static_cast<size_t>(y * size + x)] = ink;
        }
    return pixels;
}

/// The card's picture: the skin's paint in a round badge on a clear square.
std::vector<Engine::Color32> IconPixels(Pattern pattern, Color base, Color accent) {
    std::vector<Engine::Color32> pixels(static_cast<size_t>(kIconSize * kIconSize),
                                        Engine::Color32::From(Color(0, 0, 0, 0)));
    // The radius is 58.88 around a centre of 64, which leaves about 5 clear pixels on each side.
    // The rim takes the last 5 pixels of the radius, from 53.88 outwards.
    const float r = kIconSize * 0.46f, c = kIconSize * 0.5f;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c, d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            // The badge shows two tiles across: x = 80 gives 1.25, which wraps to 0.25. A Plain
            // skin is never covered, so it comes out in the base colour alone.
            Color paint = PatternCovers(pattern, std::fmod(x * 2.0f / kIconSize, 1.0f),
                                        std::fmod(y * 2.0f / kIconSize, 1.0f))
                              ? accent
                              : base;
            // A white rim so dark paints still read on the dark card.
            pixels[static_cast<size_t>(y * kIconSize + x)] =
                Engine::Color32::From(d > r - 5.0f ? Color::white() : paint);
        }
    return pixels;
}

/// A square texture painted from pixels when it is first drawn or read: a headless run shows no
/// skin.
std::shared_ptr<Engine::Texture2D> MakeTexture(const std::string& name, int size,
                                               std::function<std::vector<Engine::Color32>()> paint) {
    // The texture keeps paint and calls it later, so paint must own everything it uses; a
    // reference to a caller's local would dangle by then.
    auto texture =
        Engine::Texture2D::Painted(size, size, [paint = std::move(paint)](std::span<Engine::Color32> out) {
            const std::vector<Engine::Color32> pixels = paint();
            // The copy stops at the shorter of the two buffers, so a size mismatch can overrun
            // neither.
            std::copy_n(pixels.begin(), std::min(pixels.size(), out.size()), out.begin());
        });
    texture->name = name;
    return texture;
}

/// How a skin is painted: its textures are painted when first used.
struct SkinLook {
    Pattern pattern = Pattern::Plain;
    Color base;
    Color accent;
};

/// A kept skin waiting for its pictures: the set and the skin's place in it.
struct PendingSkin {
    // The place is kept as an index because the set's list is still growing while entries are
    // collected, and a pointer to a skin could be left dangling when the list moves its elements.
    Shop::PlaneSkinData* set;
    size_t index;
    SkinLook look;
};

void PaintSkins(const std::vector<PendingSkin>& pending) {
    for (const PendingSkin& p : pending) {
        Shop::Skin& skin = p.set->skins[p.index];
        // A copy for the closures to capture by value: the pending list is a local of BuildSets
        // and may be gone when a texture is painted.
        const SkinLook look = p.look;
        // A Plain skin needs no texture, as ReadSkin has already put its colour on the material.
        // The icon below is made for both kinds.
        if (look.pattern != Pattern::Plain) {
            skin.material->mainTexture = MakeTexture(skin.id(), kPatternSize, [look] {
                return PatternPixels(look.pattern, look.base, look.accent, kPatternSize, 2.0f);
            });
            // The texture already holds 2 tiles a side, so with this scale a UV range of 1 shows 4
            // of them.
            skin.material->mainTextureScale = {2.0f, 2.0f};
        }
        Engine::UI::SpriteLibrary::Register(
            skin.icon, Engine::UI::Sprite::Create(MakeTexture(skin.icon, kIconSize, [look] {
                return IconPixels(look.pattern, look.base, look.accent);
            })));
    }
}

// Gives nullopt, after a warning, for a missing or empty id, an unknown pattern or an unusable
// price. An absent pattern means Plain, and absent colours mean white with a black pattern. The
// look is written only once these checks have passed, so the caller must not use it when no skin
// comes back.
std::optional<Shop::Skin> ReadSkin(const nlohmann::json& entry, const std::string& setId, SkinLook& look) {
    const std::string where =
        "[Skins] " + std::string(PlaneSkinsBuilder::ContentPath) + ".json, set " + setId;
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
        entry["id"].get<std::string>().empty()) {
        Engine::Debug::LogWarning(where + ": a skin without an id is skipped");
        return std::nullopt;
    }
    const std::string id = entry["id"];
    const std::optional<Pattern> pattern = ParsePattern(entry.value("pattern", std::string("Plain")));
    if (!pattern) {
        Engine::Debug::LogWarning(where + ": skin " + id + " has an unknown pattern; skipped");
        return std::nullopt;
    }
    // A missing price counts as 0. The conditional makes a temporary, and binding it to the const
    // reference keeps it alive to the end of the function.
    const nlohmann::json& price = entry.contains("price") ? entry["price"] : nlohmann::json(0);
    // The range is checked in 64 bits before the cast below narrows the value: 3000000000 is
    // refused here instead of turning into some other number. A fraction such as 9.5 is refused as
    // well.
    if (!price.is_number_integer() || price.get<int64_t>() < 0 || price.get<int64_t>() > INT32_MAX) {
        Engine::Debug::LogWarning(where + ": skin " + id + " needs a price of 0 or more coins; skipped");
        return std::nullopt;
    }
    Color base = ContentColor::Parse(entry.value("color", std::string("#FFFFFF")), Color::white(), where);
    Color accent =
        ContentColor::Parse(entry.value("patternColor", std::string("#000000")), Color::black(), where);

    Shop::Skin skin;
    skin.material = Engine::Material::Create(Color::white(), Engine::ShadingModel::Lit, id);
    skin.material->smoothness = 0.35f;
    // A patterned skin keeps the white material, since both its colours are in the texture and a
    // material colour would tint them.
    if (*pattern == Pattern::Plain) skin.material->color = base;
    look = {*pattern, base, accent};
    skin.icon = "Skins/" + id;
    skin.price = static_cast<int32_t>(price.get<int64_t>());
    skin.forceUnlocked = entry.value("forceUnlocked", false);
    return skin;
}

}  // namespace

GameObject* PlaneSkinsBuilder::BuildSets(Engine::Transform* parent) {
    // A root that is found comes back as it is, even one left empty by a failed load, so the file
    // is not tried again under the same parent. Without a parent there is nowhere to search, and a
    // new root is made.
    if (parent != nullptr)
        if (Engine::Transform* existing = parent->Find(RootName)) return existing->gameObject();
    GameObject* root = GameObject::Create(RootName, parent);
    std::optional<nlohmann::json> data = Engine::Resources::Load(ContentPath);
    if (!data || !data->is_object() || !data->contains("sets") || !(*data)["sets"].is_array()) {
        Engine::Debug::LogError(std::string("[Skins] ") + ContentPath +
                                ".json is missing or has no \"sets\" list; no plane has skins");
        // The caller gets an empty root rather than null.
        return root;
    }
    std::vector<PendingSkin> pending;
    for (const auto& entry : (*data)["sets"]) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) {
            Engine::Debug::LogWarning(std::string("[Skins] ") + ContentPath +
                                      ".json: a set without an id is skipped");
            continue;
        }
        const std::string id = entry["id"];
        // The root's children serve as the record of ids already used, so the first set holds its
        // id even if none of its skins could be read.
        if (root->transform()->Find(id) != nullptr) {
            Engine::Debug::LogWarning("[Skins] the set " + id + " is given twice; the first one counts");
            continue;
        }
        auto* set = GameObject::Create(id, root->transform())->AddComponent<Shop::PlaneSkinData>();
        for (const auto& skinEntry : entry.value("skins", nlohmann::json::array())) {
            SkinLook look;
            std::optional<Shop::Skin> skin = ReadSkin(skinEntry, id, look);
            if (!skin) continue;
            bool duplicate = false;
            // Repeats are sorted out before the limit is tested, so they use up no card. With ids
            // a, b, a, c, d, e the set keeps a, b, c and d, and reading stops at e.
            for (const Shop::Skin& known : set->skins) duplicate = duplicate || known.id() == skin->id();
            if (duplicate) {
                Engine::Debug::LogWarning("[Skins] set " + id + " names the skin " + skin->id() +
                                          " twice; the first one counts");
                continue;
            }
            if (static_cast<int>(set->skins.size()) == CardCount) {
                Engine::Debug::LogWarning("[Skins] set " + id + " has more than " +
                                          std::to_string(CardCount) +
                                          " skins, as many as the shop has cards; the rest are left out");
                break;
            }
            // The size before the push is the place the skin is about to get, so this line must
            // stay ahead of the push_back.
            pending.push_back({set, set->skins.size(), look});
            set->skins.push_back(*skin);
        }
        // A new save selects the first skin: one the player does not own would be worn unbought.
        if (!set->skins.empty() && !set->skins.front().forceUnlocked)
            Engine::Debug::LogWarning("[Skins] set " + id + " starts with " + set->skins.front().id() +
                                      ", which is not owned from the start");
    }
    // Painting waits until every set is complete, when the noted indices refer to lists that no
    // longer grow here.
    PaintSkins(pending);
    return root;
}

void PlaneSkinsBuilder::AttachController(GameObject* model,
                                         const std::vector<Engine::MeshRenderer*>& renderers) {
    if (model == nullptr || renderers.empty()) return;
    auto* controller = model->AddComponent<Shop::PlaneSkinController>();
    for (Engine::MeshRenderer* r : renderers) controller->renderers.emplace_back(r);
}

Shop::SkinShopManager* PlaneSkinsBuilder::BuildShop(Engine::Transform* parent) {
    const Color gold(1.0f, 0.85f, 0.3f, 1.0f);
    Engine::UI::RectTransform* view = W::Stretch("SkinShopView", parent);
    auto* shop = view->gameObject()->AddComponent<Shop::SkinShopManager>();
    W::Label("SkinShopTitle", view, W::At({0.5f, 1.0f}, {0, -290}, {900, 110}, gold, 88),
             W::L("Skins.Title"));

    Engine::UI::RectTransform* row = W::Rect("SkinCards", view, W::At({0.5f, 1.0f}, {0, -550}, {1040, 270}));
    shop->soonObj =
        W::Label("SkinSoon", row, W::At({0.5f, 0.5f}, {0, 0}, {1000, 90}, Color(1, 1, 1, 0.85f), 52),
                 W::L("Skins.Soon"))
            ->gameObject();
    // Hidden from the start, as are the cards below; nothing in this function turns them on again.
    shop->soonObj->SetActive(false);
    // The prices' inline sprite 0 is the coin.
    auto coins = std::make_shared<Engine::UI::SpriteAsset>();
    coins->name = "SkinCardCoins";
    coins->sprites.push_back(Engine::UI::SpriteLibrary::Get("Game/Coin"));
    const float width = 240.0f, step = 260.0f;
    for (int i = 0; i < CardCount; ++i) {
        // Centres the row on 0: four cards land at -390, -130, 130 and 390. At 240 wide they leave
        // gaps of 20 and fill 1020 of the row's 1040.
        const float x = (i - (CardCount - 1) * 0.5f) * step;
        Engine::UI::Image* back = W::Panel("SkinCard_" + std::to_string(i), row,
                                           W::At({0.5f, 0.5f}, {x, 0}, {width, 270},
                                                 Color(0.1f, 0.14f, 0.24f, 0.92f), 48, "UI/RoundedRect"));
        auto* card = back->gameObject()->AddComponent<Shop::SkinCard>();
        card->iconImage = W::Panel("SkinIcon", back->transform(), W::At({0.5f, 1.0f}, {0, -18}, {130, 130}));
        card->iconImage->raycastTarget = false;

        // Buy and select come from the same call and so share one rectangle at the card's foot,
        // with the selected label in nearly the same place. They are meant as alternatives, and
        // the card is given all three objects to switch between.
        const auto state = [&](const std::string& name, Color color, const std::string& label) {
            return W::Button(name, back->transform(),
                             W::At({0.5f, 0.0f}, {0, 16}, {width - 24, 90}, color, 40, "UI/RoundedRect"),
                             label, W::At({0.5f, 0.5f}, {0, 0}, {width - 30, 80}, Color::white(), 38));
        };
        // The price is written by the card; a blank keeps the label there until then.
        Engine::UI::Button* buy = state("SkinBuy", Color(0.3f, 0.75f, 0.35f, 1), " ");
        card->priceTxt = buy->GetComponentInChildren<Engine::UI::Text>();
        card->priceTxt->SetSpriteAsset(coins);
        Engine::UI::Button* select = state("SkinSelect", Color(0.25f, 0.5f, 0.9f, 1), W::L("Skins.Select"));
        card->BuyObj = buy->gameObject();
        card->selectObj = select->gameObject();
        card->selectedObj =
            W::Label("SkinSelected", back->transform(),
                     W::At({0.5f, 0.0f}, {0, 20}, {width - 20, 80}, gold, 40), W::L("Skins.Selected"))
                ->gameObject();
        // The click handlers hold a Ref and test it on every press, so one that finds no card does
        // nothing. Capturing the raw pointer would leave nothing to test.
        Engine::Ref<Shop::SkinCard> cardRef(card);
        buy->onClick.Subscribe(buy, [cardRef] {
            if (auto* c = cardRef.get()) c->BuySkin();
        });
        select->onClick.Subscribe(select, [cardRef] {
            if (auto* c = cardRef.get()) c->SelectSkin();
        });
        back->gameObject()->SetActive(false);
        shop->skinCards.emplace_back(card);
    }
    return shop;
}

}  // namespace Game::Content::Store
