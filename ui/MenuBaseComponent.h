#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "worldmap/WorldMapSelectable.h"

class BaseComponent;
class BaseMenu;
class TiledBox;
class ToggleSpritePrefab;

// The base of every panel: a box inside a column of a screen (BaseMenu) that holds a vertical
// stack of widgets (BaseComponent). It draws its frame (a nine-tile TiledBox, optionally with a
// faint background texture), stacks its widgets from the bottom up, eases its height towards the
// height the widgets need and keeps the screen's column laid out while it grows or shrinks.
//
// Units: everything inside a panel is in reference pixels; the screen places the panel at its
// scale (GameManager::GetDefaultScale). The panel's origin is its lower-left corner and its content
// grows upwards; the box covers 0..width x 0..height.
//
// Building a panel: a concrete panel derives from this class and creates its widgets in
// AddComponents (each: make it from its template, call its own Create with this panel, then
// AppendComponent). The screen makes the panel's object, adds the concrete panel component, calls
// CreateWithBox or CreateWithoutBox with itself and the column, then BaseMenu::AddComponent. Per
// frame the concrete panel's Update must call MenuBaseComponent::Update (the height easing).
class MenuBaseComponent : public engine::Behaviour {
public:
    // One widget of the stack.
    struct BaseComponentStruct {
        // The widget; empty once its object is gone.
        engine::Ref<BaseComponent> component;
        // Its place in the stack at full height, reference pixels.
        engine::Vec3 basePosition;
        // Where it stands now (shifted down while the panel is lower than its target).
        engine::Vec3 currentPosition;
    };

    // --- spacing (reference pixels) and speeds ---
    static constexpr float NO_SPACER = 0;
    static constexpr float OUTER_SPACER = 24;
    static constexpr float INNER_SPACER = 24;
    // Height easing, reference pixels per second.
    static constexpr float RESIZE_SPEED = 1500;
    // The design's grow and shrink speed of panel parts, scale units per second; the base reads it
    // nowhere.
    static constexpr float SCALE_SPEED = 5;
    // Inset of the background texture inside the box.
    static constexpr float BACKGROUND_SPACER = 12;

    // --- box sheet names (below "GFX/"), handed to TiledBox::Create ---
    // No box and no spacing.
    static inline const std::string MENU_BOX_EMPTY = "";
    // No box, an outer margin, no inner gaps.
    static inline const std::string MENU_BOX_EMPTY_WITH_SPACING = " ";
    static inline const std::string MENU_BOX_BLUE_GRADIENT = "HUD/box_blue_gradient_192";
    static inline const std::string MENU_BOX_BLUE = "HUD/box_blue_192";
    static inline const std::string MENU_BOX_BLUE_SIMPLE = "HUD/9patch_box_blue_192";
    static inline const std::string MENU_BOX_BEIGE = "HUD/9patch_box_beige_192";
    static inline const std::string MENU_BOX_SPECIAL_OFFER = "HUD/9patch_box_pink_192";
    static inline const std::string MENU_WOODEN_BOX = "HUD/shop_box_dark";
    static inline const std::string MENU_STONE_BOX = "HUD/shop_box_dungeon_9patch";
    static inline const std::string MENU_HERO_LIST_BOX = "HUD/box_blue_192_empty";
    static inline const std::string MENU_SCROLL_ALPHA_BOX = "HUD/HUD_quest_scroll_box_96";
    static inline const std::string MENU_GOBLIN_BOX = "HUD/offer_box_goblin";
    static inline const std::string MENU_OFFER_BOX = "HUD/offer_box_special";
    static inline const std::string MENU_WOODEN_SCROLL_BOX = "HUD/shop_box_AP";
    // Background textures of the stone and wooden boxes, and their opacities.
    static inline const std::string STONE_TEXTURE = "GFX/HUD/hud_texture_stone_512x256";
    static inline const std::string WOOD_TEXTURE = "GFX/HUD/hud_texture_wood1_512x256";
    static constexpr float STONE_TEXTURE_OPACITY = 0.25f;
    static constexpr float WOOD_TEXTURE_OPACITY = 0.1f;

    // --- construction ---
    // Builds the panel for column mc of screen p with the box bfn[0] (further names are box
    // variations) at start height h, with the background texture when useBackground; then
    // AddComponents, ForceHeightCorrection and UpdateBasePositions. The caller adds the panel to
    // the screen afterwards.
    void CreateWithBox(BaseMenu* p, int mc, const std::vector<std::string>& bfn, float h, bool useBackground);
    void CreateWithBox(BaseMenu* p, int mc, const std::vector<std::string>& bfn, float h) {
        CreateWithBox(p, mc, bfn, h, false);
    }
    void CreateWithBox(BaseMenu* p, int mc, const std::string& bfn, float h) {
        CreateWithBox(p, mc, std::vector<std::string>{bfn}, h, false);
    }
    void CreateWithBox(BaseMenu* p, int mc, const std::string& bfn, float h, bool useBackground) {
        CreateWithBox(p, mc, std::vector<std::string>{bfn}, h, useBackground);
    }
    // No box and no outer margin (MENU_BOX_EMPTY).
    void CreateWithoutBox(BaseMenu* p, int mc, float h) { CreateWithBox(p, mc, MENU_BOX_EMPTY, h); }

    // --- overridable operations ---
    // Height easing: height moves towards targetHeight by RESIZE_SPEED x dt without passing it;
    // the box, the texture, the screen's column and the stack follow.
    void Update(float dt) override;
    // The concrete panel creates its widgets; nothing in the base.
    virtual void AddComponents() {}
    // The concrete panel refreshes its widgets' content; nothing in the base.
    virtual void UpdateComponents() {}
    // targetHeight = innerSpacer + the sum over the widgets of (GetHeight + innerSpacer).
    virtual void UpdateHeight();
    // UpdateHeight, then height = targetHeight at once; box, texture and column follow.
    virtual void ForceHeightCorrection();
    // A card of a grid of this panel was tapped or pressed; nothing in the base.
    virtual void OnObjectClicked(engine::SceneObject* o) {}
    virtual void OnObjectPressed(engine::SceneObject* o) {}
    // Dispose, Show or Hide of every widget in list order; nothing is destroyed.
    virtual void Dispose();
    virtual void Show();
    virtual void Hide();

    // --- widgets ---
    // Appends a widget built for this panel: child of the panel at (x, 0, -0.1), scale 1, on top of
    // the stack. x is innerSpacer unless the widget needs another.
    void AppendComponent(BaseComponent* c);
    void AppendComponent(BaseComponent* c, float x);
    // Stacks the widgets from the bottom up, shifted down by targetHeight - height.
    void UpdateBasePositions();
    // Disposes every widget, destroys its object and empties the list.
    void RemoveAllComponents();
    // UpdateComponents, ForceHeightCorrection, UpdateBasePositions.
    void UpdateWithBox();

    // --- look ---
    // The box shows variation i; a background texture too, at opacity 0.2 for variation 1 and 0.1
    // for variation 0 (other variations keep its opacity).
    void SetVariation(int i);
    // Box opacity 0 when t, else 1.
    void SetTransparencyMode(bool t);
    void SetWorldMapSelectable(WorldMapSelectable::SelectableType st) { selectableType = st; }
    // Current height, reference pixels.
    float GetHeight() const { return height; }
    // The input depth of the panel's screen (BaseMenu::touchBaseZ), 0 without a screen; the widgets
    // register their touch rectangles at offsets from it.
    float ScreenTouchBaseZ() const;

    // --- state ---
    // The screen and its column.
    engine::Ref<BaseMenu> menuParent;
    int menuColumn = 0;
    // Current height, eased towards targetHeight; reference pixels.
    float height = 0;
    // Inner width: the column width / scale - 2 x outerSpacer; reference pixels.
    float width = 0;
    // GameManager::GetDefaultScale at creation: screen pixels per reference pixel.
    float scale = 1;
    // Gap below the first widget, between widgets and above the last one; reference pixels.
    float innerSpacer = INNER_SPACER;
    // Margin of the panel in its column (left, and above it); reference pixels.
    float outerSpacer = OUTER_SPACER;
    // Inset of the background texture inside the box; reference pixels.
    float backgroundSpacer = BACKGROUND_SPACER;
    // Hide request, hidden state and removal request; the screen handles them in its Update.
    bool requestHideMe = false;
    bool hideMe = false;
    bool removeMe = false;
    // Seconds until a requested removal.
    float removeMeCountdown = 0;
    // Height the widgets need; reference pixels.
    float targetHeight = 0;
    // The box's object (with its TiledBox), or an empty holder when the panel has no box.
    engine::ObjectHandle contentBox;
    // The background texture inside the box (see hasContentBackgroundElement).
    engine::Ref<ToggleSpritePrefab> contentBackgroundElement;
    bool hasContentBackgroundElement = false;
    // The world-map building the panel serves; set by the screen, copied by grids.
    WorldMapSelectable::SelectableType selectableType = WorldMapSelectable::SelectableType::NONE;
    // The panel draws a box.
    bool hasBox = false;
    // The widgets, lowest first.
    std::vector<BaseComponentStruct> componentList;

protected:
    // The box's component, or null.
    TiledBox* Box() const;
    // Box size and texture size follow the current height.
    void ResizeBox();
};
