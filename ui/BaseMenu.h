#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

class MenuBaseComponent;

// The base of every menu screen: one or more vertical columns side by side, each a stack of panels
// (MenuBaseComponent) running from the column's top downwards. It computes the columns' widths and
// left edges, keeps each column's panels and content height, places the panels, removes or hides
// them on request and passes Dispose, Hide and Show on to every panel.
//
// Units: screen pixels (y up). Panels hold heights and spacers in reference pixels; the screen
// multiplies them by `scale`. Input depths inside a screen are fixed offsets from touchBaseZ
// (smaller is asked first): exit button of an overlay -3, of a full-screen menu -2.1, dropdown -2,
// checkbox and slider -1, buttons +1, item grids and full-width pictures +3, scrolling columns +5,
// an overlay's inner touch blocker +5.99 and its outer one +6.
//
// Two classes derive from it: ScrollableMenu (full screen, scrolling columns) and
// StaticOverlayMenu (a modal pop-up of one column). A concrete screen derives from one of those,
// creates its panels in InitComponents and, per frame, its Update calls the base's Update.
// A column index outside 0..menuColumns-1 is logged and the call ignored.
class BaseMenu : public engine::Behaviour {
public:
    // One panel of a column.
    struct ComponentListStruct {
        // The panel's object; its MenuBaseComponent is looked up on it.
        engine::ObjectHandle component;
        // Distance from the column's top to the panel's top edge, screen pixels.
        float y = 0;
        // The panel's height x scale, screen pixels.
        float height = 0;
    };

    // Vertical spacing unit of menus, reference pixels.
    static constexpr float SPACE_Y = 24;
    // Half the gap between two columns, reference pixels.
    static constexpr float COLUMN_SPACE_X = 24;
    // The design's default height of the HUD bar, pixels; the screens use the HUD's own height
    // (upperHudHeight) instead.
    static constexpr float UPPER_HUD_DEFAULT_HEIGHT = 80;
    // Side margin on notched screens, reference pixels.
    static constexpr float NOTCH_SPACER = 92;
    // Longest frame time, seconds, that a screen's per-frame work advances by: a long frame (a
    // stall, the first frame after loading) must not reverse or blow up an animation.
    static constexpr float MAX_FRAME_TIME = 0.1f;

    // --- overridable operations ---
    // Column layout for input depth tz, tssp of the screen width, left edge o x the screen width,
    // mc columns (at least 1). Creates no scene objects.
    virtual void Create(float tz, float tssp, float o, int mc);
    // Per-frame panel requests: timed removal (removeMe) and hiding or showing (requestHideMe).
    void Update(float dt) override;
    // Appends the panel object c at the bottom of column mc, a child of that column's holder.
    virtual void AddComponent(engine::SceneObject* c, int mc);
    // Inserts the panel at list index position (appends beyond the end; a negative index is logged
    // and appends), then relays the column out.
    virtual void InsertComponent(engine::SceneObject* c, int mc, int position);
    // Disposes and destroys the panel if it is in the column; relays the column out in any case.
    virtual void RemoveComponent(engine::SceneObject* c, int mc);
    // Recomputes the column's content height and the positions of its visible panels.
    virtual void UpdateHeight(int mc);
    // The concrete screen creates and adds its panels here; nothing in the base.
    virtual void InitComponents() {}
    // Dispose of every panel (columns in order, panels from the top), Hide of every panel, Show of
    // every panel that is not hidden. None destroys an object.
    virtual void Dispose();
    virtual void Hide();
    virtual void Show();

    // --- queries ---
    // mc names a column; logs one line when it does not.
    bool IsValidColumn(int mc) const;
    // width[mc], or 0 (logged) for a bad column.
    float ColumnWidth(int mc) const;
    // The panel component on a column entry, or null when its object is gone.
    static MenuBaseComponent* PanelOf(const ComponentListStruct& entry);
    // dt limited to MAX_FRAME_TIME.
    static float MenuFrameTime(float dt);

    // --- state ---
    // Parent of all columns; created by the subclass.
    engine::ObjectHandle contentHolder;
    // One holder per column; the column's panels are its children. Created by the subclass.
    std::vector<engine::ObjectHandle> menuHolder;
    // The panels of each column, top first.
    std::vector<std::vector<ComponentListStruct>> componentList;
    // Per column: sum over the visible panels of (height + outer spacer) x scale, screen pixels.
    std::vector<float> contentHeight;
    // Per column: scroll offset, screen pixels (ScrollableMenu).
    std::vector<float> contentY;
    // Per column: local position of the column holder (set by the subclasses).
    std::vector<engine::Vec3> contentPosition;
    // GameManager::GetDefaultScale at Create: screen pixels per reference pixel.
    float scale = 1;
    // The screen's input depth; every touchable element of the screen registers at an offset from it.
    float touchBaseZ = 0;
    // Per column: width and left edge, screen pixels.
    std::vector<float> width;
    std::vector<float> offsetX;
    // Width available to all columns, screen pixels.
    float totalWidth = 0;
    // Fraction of the screen width the screen occupies.
    float totalScreenSizePercentage = 1;
    // Side margin kept free on notched screens, screen pixels.
    float notchSpacer = 0;
    // Number of columns.
    int menuColumns = 0;
    // Height of the HUD bar at the top (HUDManager::GetHudHeight at Create; 0 without a HUD),
    // and the height reserved at the bottom (always 0); screen pixels.
    float upperHudHeight = 0;
    float lowerHudHeight = 0;

protected:
    // Parents and scales panel c into column mc at its outer spacer, y pixels below the top.
    void PlacePanel(engine::SceneObject& c, const MenuBaseComponent& p, int mc, float y) const;
};
