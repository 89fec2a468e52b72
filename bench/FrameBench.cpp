// One frame's engine work: behaviours, end of frame and the draw list, on a scene of 5,000
// sprites; and the cost of rasterising a full-HD frame in the software renderer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// Nudges its object back and forth, as a game behaviour touching its transform would.
class Wobble : public Behaviour {
public:
    // The sine is added once per call without scaling by dt, so x follows the sum of the sines. At
    // 60 updates a second it swings between its start and about 12 units to the right of it (0.1 x
    // 60 x 2) and does not drift away.
    void Update(float dt) override {
        phase_ += dt;
        Object().transform.localPosition.x += std::sin(phase_) * 0.1f;
        Object().transform.localRotation = phase_ * 10;
    }

private:
    float phase_ = 0;
};

// Makes a uniform grey, fully opaque picture under an id of its own.
std::shared_ptr<Image> MakeImage(int w, int h) {
    auto image = std::make_shared<Image>();
    image->width = w;
    image->height = h;
    image->id = Image::NextId();
    // The cast comes first so that the whole product is computed in size_t, not int.
    image->rgba.assign(static_cast<size_t>(w) * h * 4, 200);
    for (size_t i = 3; i < image->rgba.size(); i += 4) image->rgba[i] = 255;
    return image;
}

// The sprite's size is independent of the picture's pixels: the raster benchmark puts a 128-pixel
// picture on a sprite of size 96.
SpritePtr MakeSprite(std::shared_ptr<const Image> image, float size) {
    auto s = std::make_shared<Sprite>();
    s->size = {size, size};
    // The rectangle reads the picture's dimensions, so it must be filled before the move below
    // empties the pointer.
    s->textureRect = {0, 0, static_cast<float>(image->width), static_cast<float>(image->height)};
    s->image = std::move(image);
    return s;
}

// 50 roots x 10 children x 10 grandchildren; every grandchild draws, every tenth wobbles.
void BuildHierarchy(const SpritePtr& sprite) {
    Scene& scene = Scene::Get();
    for (int r = 0; r < 50; ++r) {
        SceneObject* root = scene.CreateObject("root");
        // Roots form 10 columns by 5 rows: r = 37 lands at (1330, 600) with depth 2.
        root->transform.localPosition = {static_cast<float>(r % 10) * 190, static_cast<float>(r / 10) * 200,
                                         static_cast<float>(r % 5)};
        for (int c = 0; c < 10; ++c) {
            SceneObject* child = scene.CreateObject("child", root);
            child->transform.localPosition = {static_cast<float>(c) * 18, 0,
                                              static_cast<float>(c % 3) * 0.1f};
            for (int g = 0; g < 10; ++g) {
                SceneObject* leaf = scene.CreateObject("leaf", child);
                leaf->transform.localPosition = {0, static_cast<float>(g) * 18, 0};
                leaf->AddComponent<SpriteRenderer>()->sprite = sprite;
                // One leaf in ten makes 500 behaviours beside the 5,000 sprites.
                if (g == 0) leaf->AddComponent<Wobble>();
            }
        }
    }
}

void BM_FrameUpdateAndDrawList(benchmark::State& state) {
    // The scene is shared by the whole process, so it is emptied first; leftover objects would be
    // updated and drawn too.
    Scene::Get().Clear();
    BuildHierarchy(MakeSprite(MakeImage(16, 16), 16));
    RenderSystem render;
    // A first build outside the loop keeps one-time work out of the timing.
    render.Build();
    for (auto _ : state) {
        Scene::Get().Update(1 / 60.0f);
        Scene::Get().EndFrame();
        render.Build();
        benchmark::DoNotOptimize(render.List().Size());
    }
    state.counters["drawn"] = static_cast<double>(render.List().Size());
    Scene::Get().Clear();
}
BENCHMARK(BM_FrameUpdateAndDrawList)->Unit(benchmark::kMillisecond);

void BM_RasterOffscreenFullHd(benchmark::State& state) {
    Scene::Get().Clear();
    Scene& scene = Scene::Get();
    const SpritePtr sprites[] = {MakeSprite(MakeImage(64, 64), 64), MakeSprite(MakeImage(128, 128), 96),
                                 MakeSprite(MakeImage(32, 32), 48)};
    for (int i = 0; i < 500; ++i) {
        SceneObject* o = scene.CreateObject("sprite");
        // The strides 97 and 61 scatter the sprites repeatably without a random generator: i = 20
        // gives (20, 140) at depth 6.
        o->transform.localPosition = {static_cast<float>((i * 97) % 1920),
                                      static_cast<float>((i * 61) % 1080), static_cast<float>(i % 7)};
        // Every fifth sprite gets an angle from 0 to 85 in steps of 5, so upright and turned
        // sprites are both drawn.
        if (i % 5 == 0) o->transform.localRotation = static_cast<float>(i % 90);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = sprites[i % 3];
        // A quarter of the sprites are translucent, which brings blending into the measured cost.
        r->color = Color(1, 0.8f, 0.6f, i % 4 == 0 ? 0.7f : 1.0f);
    }
    for (int i = 0; i < 50; ++i) {
        SceneObject* o = scene.CreateObject("text");
        // Texts stand in 5 columns by 10 rows, the last at (1620, 960).
        o->transform.localPosition = {static_cast<float>(100 + (i % 5) * 380),
                                      static_cast<float>(60 + (i / 5) * 100), -1};
        o->transform.localScale = {12.25f, 12.25f, 1};
        auto* t = o->AddComponent<TextMesh>();
        t->fontSize = 30;
        t->outlined = i % 2 == 0;
        // Indices ending in 9 take the Chinese face. They are odd, so none of these five texts is
        // outlined.
        t->face = i % 10 == 9 ? FontFace::CHINESE : FontFace::LATIN;
        t->SetText(t->face == FontFace::CHINESE ? "仓库 " + std::to_string(i)
                                                : "Warehouse " + std::to_string(i));
    }
    RenderSystem render;
    render.Build();
    render.RenderOffscreen(1920, 1080); // textures and text pictures made once, outside the timing
    for (auto _ : state) {
        render.Build();
        benchmark::DoNotOptimize(render.RenderOffscreen(1920, 1080));
    }
    Scene::Get().Clear();
}
BENCHMARK(BM_RasterOffscreenFullHd)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
