#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Renderer;
class SpriteMask;

// What a drawable is, so the draw code can reach its concrete type without a cast per frame.
enum class DrawKind : int { SPRITE = 0, TEXT = 1 };

// Every live sprite renderer, text mesh and sprite mask, registered by their constructors and
// removed by their destructors. Lets the draw list visit drawables without probing every
// component of every object. Order of the lists is arbitrary. Main thread only.
class RendererRegistry {
public:
    struct Drawable {
        // A SpriteRenderer or TextMesh, as kind says.
        Renderer* renderer = nullptr;
        DrawKind kind = DrawKind::SPRITE;
        // The owner's copy of its index in the list, kept up to date when entries move.
        uint32_t* slot = nullptr;
    };
    struct Mask {
        SpriteMask* mask = nullptr;
        // As Drawable::slot.
        uint32_t* slot = nullptr;
    };

    // The one registry of the run.
    static RendererRegistry& Get();

    // Adds an entry and stores its index in *slot.
    void AddDrawable(Renderer* renderer, DrawKind kind, uint32_t* slot);
    // Removes the entry at index (swap with the last); fixes the moved entry's slot.
    void RemoveDrawable(uint32_t index);
    // The same for masks.
    void AddMask(SpriteMask* mask, uint32_t* slot);
    void RemoveMask(uint32_t index);

    // Live entries, in no particular order.
    const std::vector<Drawable>& Drawables() const { return drawables_; }
    const std::vector<Mask>& Masks() const { return masks_; }

private:
    RendererRegistry() = default;
    std::vector<Drawable> drawables_;
    std::vector<Mask> masks_;
};

} // namespace engine
