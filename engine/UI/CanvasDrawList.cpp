/*
 * Turns the canvas walk's items into 2D triangles in screen pixels. Build goes over the same items
 * three times: visible graphics produce their meshes, then the textures of each font in use are
 * synced, and last the vertices are transformed, tinted and submitted. Syncing before all meshes
 * exist could miss glyphs that a later text adds. In the last pass a text also gets outline and
 * shadow copies ahead of its own triangles.
 */
#include "engine/UI/CanvasDrawList.h"

#include <algorithm>
#include <vector>

#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Draw2DList.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasWalk.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Text.h"

namespace Engine::UI {

void CanvasDrawList::Build(Draw2DList& list) {
    std::vector<CanvasItem> items;
    CanvasWalk::CollectAll(items);
    // Meshes first: texts add glyphs to their atlases while building.
    for (CanvasItem& item : items) {
        if (item.visible && item.alpha > 0.0f) (void)item.graphic->mesh();
    }
    std::vector<const FontAsset*> synced;
    for (CanvasItem& item : items) {
        if (!item.visible || item.alpha <= 0.0f) continue;
        if (auto* text = dynamic_cast<Text*>(item.graphic)) {
            const FontAsset* font = text->font().get();
            // Texts that share a font need one sync between them, done by the first one met.
            if (font != nullptr && std::find(synced.begin(), synced.end(), font) == synced.end()) {
                text->SyncFontTextures();
                synced.push_back(font);
            }
        }
    }
    std::vector<Vertex2D> vertices;
    std::vector<Vertex2D> copy;
    std::vector<uint32_t> indices;
    for (CanvasItem& item : items) {
        if (!item.visible || item.alpha <= 0.0f) continue;
        Graphic* g = item.graphic;
        const UIMesh& mesh = g->mesh();
        if (mesh.empty()) continue;
        const Color tint = g->tintColor() * Color(1.0f, 1.0f, 1.0f, item.alpha);
        // Leaves before the text effects, so a fully transparent label drops its outline and
        // shadow as well.
        if (tint.a <= 0.0f) continue;
        const Matrix4x4& m = g->rectTransform()->localToWorldMatrix();
        const Camera* camera = nullptr;
        float pixelsPerUnit = 1.0f;
        if (item.worldSpaceRoot != nullptr) {
            camera = item.worldSpaceRoot->worldCamera();
            if (camera == nullptr) camera = Camera::main();
            if (camera == nullptr) continue;
            // Effect offsets are canvas units; in the world they follow the root's scale.
            pixelsPerUnit = 0.0f;
        }
        vertices.resize(mesh.vertices().size());
        bool behindCamera = false;
        for (size_t i = 0; i < vertices.size(); ++i) {
            const UIVertex& v = mesh.vertices()[i];
            Vector3 p = m.MultiplyPoint3x4(Vector3(v.position.x, v.position.y, 0.0f));
            if (camera != nullptr) {
                p = camera->WorldToScreenPoint(p);
                // One vertex at or behind the camera drops the whole graphic below; triangles are
                // not cut at the camera plane.
                if (p.z <= 0.0f) behindCamera = true;
            }
            vertices[i] = Vertex2D{Vector2(p.x, p.y), v.uv, v.color * tint};
        }
        if (behindCamera) continue;
        const Rect clip = item.clipped ? item.clip : Draw2DList::NoClip;
        if (item.clipped && (clip.width <= 0.0f || clip.height <= 0.0f)) continue;
        auto submit = [&](const std::vector<Vertex2D>& verts) {
            // Each part is a range of the mesh's index list that points into the full vertex
            // array, so verts goes along whole with every part.
            for (const UIMeshPart& part : mesh.parts()) {
                indices.assign(mesh.indices().begin() + part.firstIndex,
                               mesh.indices().begin() + part.firstIndex + part.indexCount);
                list.AddTriangles(verts, indices, part.texture, clip, item.sortingOrder);
            }
        };
        if (const auto* text = dynamic_cast<const Text*>(g)) {
            // Screen pixels per canvas unit, along the label's own x axis.
            if (camera == nullptr) {
                // Length of the label's x unit after its transform: at a total scale of 1.5, an
                // outline width of 2 becomes an offset of 3 pixels.
                pixelsPerUnit = Vector3(m.MultiplyVector(Vector3(1.0f, 0.0f, 0.0f))).magnitude();
            } else if (vertices.size() >= 2) {
                const Vector3 a = m.MultiplyPoint3x4(Vector3::zero());
                const Vector3 b = m.MultiplyPoint3x4(Vector3(1.0f, 0.0f, 0.0f));
                pixelsPerUnit =
                    (Vector2(camera->WorldToScreenPoint(b)) - Vector2(camera->WorldToScreenPoint(a)))
                        .magnitude();
            }
            auto drawCopy = [&](Vector2 offset, Color color) {
                copy = vertices;
                for (Vertex2D& v : copy) {
                    // The vertices are already in screen pixels, so offsets follow the screen's
                    // axes even when the label is rotated.
                    v.position += offset * pixelsPerUnit;
                    // Takes the effect's colour but keeps the text's fade: effect alpha 0.5 over
                    // vertex alpha 0.4 gives 0.2.
                    v.color = Color(color.r, color.g, color.b, color.a * v.color.a);
                }
                submit(copy);
            };
            if (text->outlineWidth > 0.0f && text->outlineColor.a > 0.0f) {
                const float w = text->outlineWidth;
                // Puts the diagonal copies as far out as the straight ones: for w = 2, d is about
                // 1.414 and the diagonal offset is 2 long.
                const float d = w * 0.7071f;
                for (Vector2 o : {Vector2(w, 0), Vector2(-w, 0), Vector2(0, w), Vector2(0, -w), Vector2(d, d),
                                  Vector2(-d, d), Vector2(d, -d), Vector2(-d, -d)})
                    drawCopy(o, text->outlineColor);
            }
            if (text->shadowColor.a > 0.0f) drawCopy(text->shadowOffset, text->shadowColor);
        }
        // Goes in last so that the text covers its own effects.
        submit(vertices);
    }
}

}  // namespace Engine::UI
