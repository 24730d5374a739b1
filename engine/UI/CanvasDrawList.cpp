#include "engine/UI/CanvasDrawList.h"

#include <algorithm>
#include <vector>

#include "engine/Rendering/Draw2DList.h"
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
            if (font != nullptr && std::find(synced.begin(), synced.end(), font) == synced.end()) {
                text->SyncFontTextures();
                synced.push_back(font);
            }
        }
    }
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    for (CanvasItem& item : items) {
        if (!item.visible || item.alpha <= 0.0f) continue;
        Graphic* g = item.graphic;
        const UIMesh& mesh = g->mesh();
        if (mesh.empty()) continue;
        const Color tint = g->tintColor() * Color(1.0f, 1.0f, 1.0f, item.alpha);
        if (tint.a <= 0.0f) continue;
        const Matrix4x4& m = g->rectTransform()->localToWorldMatrix();
        vertices.resize(mesh.vertices().size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            const UIVertex& v = mesh.vertices()[i];
            const Vector3 p = m.MultiplyPoint3x4(Vector3(v.position.x, v.position.y, 0.0f));
            vertices[i] = Vertex2D{Vector2(p.x, p.y), v.uv, v.color * tint};
        }
        const Rect clip = item.clipped ? item.clip : Draw2DList::NoClip;
        if (item.clipped && (clip.width <= 0.0f || clip.height <= 0.0f)) continue;
        for (const UIMeshPart& part : mesh.parts()) {
            indices.assign(mesh.indices().begin() + part.firstIndex,
                           mesh.indices().begin() + part.firstIndex + part.indexCount);
            list.AddTriangles(vertices, indices, part.texture, clip, item.sortingOrder);
        }
    }
}

}  // namespace Engine::UI
