#include "engine/render/RendererRegistry.h"

namespace engine {

RendererRegistry& RendererRegistry::Get() {
    // Never freed: components of the scene singleton unregister during static destruction,
    // which may run after a static registry would already be gone.
    static RendererRegistry* registry = new RendererRegistry();
    return *registry;
}

namespace {

template <class Entry> void SwapRemove(std::vector<Entry>& list, uint32_t index) {
    if (index >= list.size()) return;
    if (index + 1 != list.size()) {
        list[index] = list.back();
        *list[index].slot = index;
    }
    list.pop_back();
}

} // namespace

void RendererRegistry::AddDrawable(Renderer* renderer, DrawKind kind, uint32_t* slot) {
    *slot = static_cast<uint32_t>(drawables_.size());
    drawables_.push_back({renderer, kind, slot});
}

void RendererRegistry::RemoveDrawable(uint32_t index) { SwapRemove(drawables_, index); }

void RendererRegistry::AddMask(SpriteMask* mask, uint32_t* slot) {
    *slot = static_cast<uint32_t>(masks_.size());
    masks_.push_back({mask, slot});
}

void RendererRegistry::RemoveMask(uint32_t index) { SwapRemove(masks_, index); }

} // namespace engine
