#pragma once

#include <string>
#include <vector>

#include "core/GameEventManager.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/TouchComponent.h"

// A choice of one entry of a list (in this game the language): a label at the left and a bar
// showing the chosen entry at the right. A tap opens the list of rows below the bar; the next tap
// closes it and, when it falls on a row, sets that row's language (LocalizationManager::
// SetLanguageID) before it sends the select event with the row's id.
//
// Made from PrefabFactory::COMPONENT_DROPDOWN; the panel calls Create with itself, then AddElement
// per row. Its touch rectangle is registered two in front of the screen's input depth and reaches
// down over the rows while the list is open. A hidden dropdown takes no touches until it is shown
// again, open or closed as it was.
class ComponentDropdown : public TouchComponent {
public:
    using EventType = GameEventManager::EventType;

    static constexpr float TEXT_DEFAULT_SCALE = 12;
    // Font size of the label, the bar's text and the rows.
    static constexpr float TEXT_FONT_SIZE = 38;
    // The bar's looks: 0 normal, 1 pressed; the rows' bar.
    static inline const std::string BAR_NORMAL = "HUD/default_blue_bar_128x88";
    static inline const std::string BAR_PRESSED = "HUD/button_weapon_120x88";
    static inline const std::string ROW_BAR = "HUD/button_weapon_120x88";

    // --- life cycle ---
    // In panel p: label g, select event et, shown text pt, bar share r of the width w, height h; no
    // rows yet.
    void Create(MenuBaseComponent* p, const std::string& g, EventType et, const std::string& pt, float r,
                float w, float h);
    // The same without a label, the bar across the whole width.
    void Create(MenuBaseComponent* p, const std::string& pt, float w, float h, EventType et);
    // Appends a row with text and id option below the last one, hidden until the list opens.
    void AddElement(const std::string& text, int option);
    // Replaces the text shown on the bar.
    void UpdateTopElement(const std::string& s);
    // Shows the rows and stretches the touch rectangle down over them; Close undoes both.
    void Open();
    void Close();

    // Closed height, reference pixels.
    float GetHeight() override { return height; }

    // --- input ---
    // Closed: opens. Open: closes, and chooses the row under the tap's start point, if any.
    bool OnClick(float x, float y, int touchID) override;
    bool OnMoveStop(float dy, float dt, int touchID) override { return true; }
    // The bar's pressed look.
    bool OnPress(float x, float y, int touchID) override;
    // The bar's normal look; not consumed.
    bool OnPressCanceled(float x, float y, int touchID) override;
    bool OnMove(float dx, float dy, float dt, int touchID) override { return true; }
    bool OnPinchZoom(float d, float dt, float sc) override { return false; }
    bool OnHold(float x, float y, int touchID) override { return true; }

    // The row (from 0) under screen point (x, y) of an open list, or -1: on the bar, left of the
    // rows, right of the widget or below the last row.
    int RowAt(float x, float y) const;

    // --- state ---
    engine::ObjectHandle dropdownBar;
    engine::ObjectHandle dropdownText;
    engine::ObjectHandle leftTextObject;
    std::vector<engine::ObjectHandle> itemBar;
    std::vector<engine::ObjectHandle> itemText;
    // The id of each row.
    std::vector<int> itemOption;
    float height = 0;
    float width = 0;
    float dropdownWidth = 0;
    float textWidth = 0;
    float ratio = 1;
    std::string text;
    // Not used.
    float gfxScale = 1;
    float clickX = 0;
    std::string preselectedText;
    bool isOpen = false;
    // Height with every row open, reference pixels.
    float fullHeight = 0;
    int itemSize = 0;
    // Not used.
    float currentHeight = 0;
    engine::Ref<MenuBaseComponent> parent;
    EventType selectEvent = EventType::NONE;
    float spacer = 16;
    // How far consecutive rows overlap, reference pixels.
    float negativeSpacer = 48;

private:
    void SetBarLook(int variation);
    // The router's rectangle for the open or closed list.
    void ApplyRectangle();
    float PanelScale() const;
};
