#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderTestUtil.h"

namespace engine {
namespace {

using test::AddSprite;
using test::MakeObject;

class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override { Scene::Get().Clear(); }
    void TearDown() override { Scene::Get().Clear(); }

    std::vector<const Renderer*> Order() {
        list.Build(Scene::Get());
        std::vector<const Renderer*> out;
        for (size_t i = 0; i < list.Size(); ++i) out.push_back(list[i].renderer);
        return out;
    }
    const DrawItem* ItemOf(const Renderer* r) const {
        for (size_t i = 0; i < list.Size(); ++i)
            if (list[i].renderer == r) return &list[i];
        return nullptr;
    }

    DrawList list;
};

TEST_F(DrawListTest, ComposesWorldMatrixAndDepthDownTheHierarchy) {
    SceneObject* root = MakeObject("root", {100, 50, 10});
    root->transform.localRotation = 90;
    root->transform.localScale = {2, 2, 1};
    SceneObject* child = MakeObject("child", {10, 0, 5}, root);
    child->transform.localScale = {1, -1, 2};
    SceneObject* leaf = MakeObject("leaf", {0, 3, 1}, child);
    leaf->transform.localRotation = 30;
    auto* rootSprite = AddSprite(root, nullptr);
    auto* childSprite = AddSprite(child, nullptr);
    auto* leafSprite = AddSprite(leaf, nullptr);

    list.Build(Scene::Get());
    ASSERT_EQ(list.Size(), 3u);
    struct Case {
        const Renderer* renderer;
        const SceneObject* object;
        Vec3 position;
    };
    // Positions worked out by hand: the root turns its children's x axis up and doubles it.
    const Case cases[] = {{rootSprite, root, {100, 50, 10}},
                          {childSprite, child, {100, 70, 15}},
                          {leafSprite, leaf, {106, 70, 17}}};
    for (const Case& c : cases) {
        const DrawItem* item = ItemOf(c.renderer);
        ASSERT_NE(item, nullptr) << c.object->name;
        EXPECT_NEAR(item->world.tx, c.position.x, 1e-3) << c.object->name;
        EXPECT_NEAR(item->world.ty, c.position.y, 1e-3) << c.object->name;
        EXPECT_NEAR(item->world.tz, c.position.z, 1e-4) << c.object->name;
        const Affine expected = c.object->WorldMatrix();
        EXPECT_NEAR(item->world.a, expected.a, 1e-5) << c.object->name;
        EXPECT_NEAR(item->world.b, expected.b, 1e-5) << c.object->name;
        EXPECT_NEAR(item->world.c, expected.c, 1e-5) << c.object->name;
        EXPECT_NEAR(item->world.d, expected.d, 1e-5) << c.object->name;
        EXPECT_NEAR(item->world.sz, expected.sz, 1e-6) << c.object->name;
    }
    // The mirrored child shows as a negative y scale; the leaf adds its own 30 degrees.
    EXPECT_LT(ItemOf(childSprite)->world.ScaleY(), 0);
    EXPECT_NEAR(ItemOf(leafSprite)->world.RotationDegrees(), 90 - 30, 1e-3);
}

TEST_F(DrawListTest, SortsFarFirstWithTiesInCreationOrder) {
    // Objects made in one order, renderers added in another: the renderers' order decides ties.
    SceneObject* a = MakeObject("a", {0, 0, 5});
    SceneObject* b = MakeObject("b", {0, 0, 5});
    SceneObject* nearParent = MakeObject("nearParent", {0, 0, -2});
    SceneObject* nearChild = MakeObject("nearChild", {0, 0, 1}, nearParent); // world z -1
    SceneObject* far = MakeObject("far", {0, 0, 9});
    auto* rb = AddSprite(b, nullptr);
    auto* ra = AddSprite(a, nullptr);
    auto* rNear = AddSprite(nearChild, nullptr);
    auto* rFar = AddSprite(far, nullptr);
    auto* text = nearParent->AddComponent<TextMesh>(); // z -2: nearest of all
    auto* rb2 = AddSprite(b, nullptr);                 // same object and depth, made last

    EXPECT_EQ(Order(), (std::vector<const Renderer*>{rFar, rb, ra, rb2, rNear, text}));

    // Removing renderers reshuffles the registry; the order must not notice.
    a->Destroy();
    Scene::Get().EndFrame();
    EXPECT_EQ(Order(), (std::vector<const Renderer*>{rFar, rb, rb2, rNear, text}));
    EXPECT_EQ(list[4].kind, DrawKind::TEXT);
}

TEST_F(DrawListTest, SkipsInactiveSubtreesAndHiddenRenderers) {
    SceneObject* root = MakeObject("root", {});
    SceneObject* mid = MakeObject("mid", {}, root);
    SceneObject* leaf = MakeObject("leaf", {}, mid);
    SceneObject* other = MakeObject("other", {0, 0, -1});
    auto* rRoot = AddSprite(root, nullptr);
    auto* rMid = AddSprite(mid, nullptr);
    auto* rLeaf = AddSprite(leaf, nullptr);
    auto* rOther = AddSprite(other, nullptr);

    mid->SetActive(false);
    EXPECT_EQ(Order(), (std::vector<const Renderer*>{rRoot, rOther}));
    mid->SetActive(true);
    root->SetActive(false);
    EXPECT_EQ(Order(), (std::vector<const Renderer*>{rOther}));
    root->SetActive(true);
    rMid->visible = false;
    EXPECT_EQ(Order(), (std::vector<const Renderer*>{rRoot, rLeaf, rOther}));
    // A moved object draws under its new parent's state.
    leaf->SetParent(other);
    other->SetActive(false);
    EXPECT_EQ(Order(), (std::vector<const Renderer*>{rRoot}));
}

TEST_F(DrawListTest, DestroyedObjectsLeaveTheList) {
    SceneObject* root = MakeObject("root", {});
    for (int i = 0; i < 5; ++i) AddSprite(MakeObject("c", {}, root), nullptr);
    auto* keep = AddSprite(MakeObject("keep", {}), nullptr);
    EXPECT_EQ(Order().size(), 6u);
    root->Destroy();
    // Still drawn in the frame it was destroyed in.
    EXPECT_EQ(Order().size(), 6u);
    Scene::Get().EndFrame();
    EXPECT_EQ(Order(), (std::vector<const Renderer*>{keep}));
}

// The clip lookup: walk up from the drawable's object; at each object its own mask, then its
// direct children's, first found wins.
class DrawListMaskTest : public DrawListTest {
protected:
    SpriteMask* AddMask(SceneObject* o, Vec2 size) {
        auto* m = o->AddComponent<SpriteMask>();
        m->size = size;
        return m;
    }
    SpriteRenderer* AddMasked(SceneObject* o) {
        auto* r = AddSprite(o, nullptr);
        r->maskInteraction = MaskInteraction::VISIBLE_INSIDE_MASK;
        return r;
    }
    // The mask clipping r, checked through the item's rectangle; null if unclipped.
    const SpriteMask* ClipOf(const Renderer* r, const std::vector<const SpriteMask*>& masks) {
        list.Build(Scene::Get());
        const DrawItem* item = ItemOf(r);
        if (!item || !item->clipped) return nullptr;
        for (const SpriteMask* m : masks)
            if (m->WorldRect() == item->clip) return m;
        ADD_FAILURE() << "clip matches no mask";
        return nullptr;
    }
};

TEST_F(DrawListMaskTest, FindsTheNearestMaskUpTheHierarchy) {
    // panel
    //   window (mask A)
    //   content
    //     item                -> A: none on item or content, window is panel's first child
    //   group
    //     inner (mask B)
    //       innerItem         -> B: its parent's own mask
    //     sibling
    //       siblingItem       -> B: found among group's children
    //   holder
    //     holderItem          -> D: an object's own children come before its parent
    //       holderItemChild (mask D)
    //   both (mask E)
    //     bothChild (mask F)
    //     bothItem            -> E: an object's own mask before its children's
    //   plain                 -> not clipped (interaction NONE)
    // loose                   -> not clipped (no mask anywhere up)
    SceneObject* panel = MakeObject("panel", {500, 300, 0});
    SceneObject* window = MakeObject("window", {10, 20, 0}, panel);
    window->transform.localScale = {2, 2, 1};
    SpriteMask* a = AddMask(window, {100, 50});
    SceneObject* content = MakeObject("content", {}, panel);
    auto* item = AddMasked(MakeObject("item", {}, content));
    SceneObject* group = MakeObject("group", {}, panel);
    SceneObject* inner = MakeObject("inner", {1, 1, 0}, group);
    SpriteMask* b = AddMask(inner, {30, 30});
    auto* innerItem = AddMasked(MakeObject("innerItem", {}, inner));
    auto* siblingItem = AddMasked(MakeObject("siblingItem", {}, MakeObject("sibling", {}, group)));
    SceneObject* holderItemObject = MakeObject("holderItem", {2, 2, 0}, MakeObject("holder", {}, panel));
    auto* holderItem = AddMasked(holderItemObject);
    SpriteMask* d = AddMask(MakeObject("holderItemChild", {3, 3, 0}, holderItemObject), {5, 5});
    SceneObject* both = MakeObject("both", {4, 4, 0}, panel);
    SpriteMask* e = AddMask(both, {7, 7});
    SpriteMask* f = AddMask(MakeObject("bothChild", {5, 5, 0}, both), {8, 8});
    auto* bothItem = AddMasked(MakeObject("bothItem", {}, both));
    auto* plain = AddSprite(MakeObject("plain", {}, panel), nullptr);
    auto* loose = AddMasked(MakeObject("loose", {}));
    const std::vector<const SpriteMask*> masks{a, b, d, e, f};

    EXPECT_EQ(ClipOf(item, masks), a);
    EXPECT_EQ(ClipOf(innerItem, masks), b);
    EXPECT_EQ(ClipOf(siblingItem, masks), b);
    EXPECT_EQ(ClipOf(holderItem, masks), d);
    EXPECT_EQ(ClipOf(bothItem, masks), e);
    EXPECT_EQ(ClipOf(plain, masks), nullptr);
    EXPECT_EQ(ClipOf(loose, masks), nullptr);
    EXPECT_EQ(a->WorldRect(), Rect(410, 270, 200, 100));

    // A disabled mask, or one on an inactive object, is passed over.
    b->enabled = false;
    EXPECT_EQ(ClipOf(innerItem, masks), a);
    b->enabled = true;
    window->SetActive(false);
    EXPECT_EQ(ClipOf(item, masks), e);
    EXPECT_EQ(ClipOf(siblingItem, masks), b);
    inner->SetActive(false);
    EXPECT_EQ(ClipOf(siblingItem, masks), e);
}

TEST_F(DrawListMaskTest, ClipIsTheBoundingBoxOfTheTurnedMask) {
    SceneObject* parent = MakeObject("parent", {100, 100, 0});
    parent->transform.localRotation = 90;
    auto* mask = parent->AddComponent<SpriteMask>();
    mask->size = {40, 10};
    mask->pivot = {0, 0};
    auto* r = AddMasked(MakeObject("child", {}, parent));
    list.Build(Scene::Get());
    const DrawItem* item = ItemOf(r);
    ASSERT_TRUE(item && item->clipped);
    // Turned a quarter: 10 wide, 40 tall, reaching left of the pivot.
    EXPECT_NEAR(item->clip.x, 90, 1e-3);
    EXPECT_NEAR(item->clip.y, 100, 1e-3);
    EXPECT_NEAR(item->clip.w, 10, 1e-3);
    EXPECT_NEAR(item->clip.h, 40, 1e-3);

    // A sprite gives the mask its size and pivot.
    mask->sprite = test::MakeSprite(test::SolidImage(1, 1, {255, 255, 255, 255}), {20, 20}, {0.5f, 0.5f});
    parent->transform.localRotation = 0;
    list.Build(Scene::Get());
    EXPECT_EQ(ItemOf(r)->clip, Rect(90, 90, 20, 20));
}

} // namespace
} // namespace engine
