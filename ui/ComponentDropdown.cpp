/*
 * Builds a bar with a list of rows folded beneath it and turns taps into a language choice. Create
 * computes the layout that the later methods read, so it comes before AddElement, which appends to
 * three lists sharing one index per row. Open and Close switch the rows' objects and then refit
 * the touch rectangle. OnClick ties these together: it opens a closed list, or maps the tap to a
 * row with RowAt, closes, and passes that row's id on.
 */
#include "ui/ComponentDropdown.h"

#include <cmath>
#include <vector>

#include "core/LocalizationManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuBaseComponent.h"
#include "ui/MenuText.h"
#include "ui/TiledBar.h"

namespace {

MenuText::Style DropdownStyle(bool centred) {
    MenuText::Style style;
    style.outline = MenuText::OUTLINE_BLACK;
    style.fontSize = ComponentDropdown::TEXT_FONT_SIZE;
    if (centred) {
        style.anchor = engine::TextAnchor::MIDDLE_CENTER;
        style.alignment = engine::TextAlignment::CENTER;
    }
    return style;
}

// Gives an empty handle if the prefab cannot be made; the methods that use the handles test them
// first.
engine::ObjectHandle MakeBar(engine::SceneObject& parent, const std::vector<std::string>& sheets, float w,
                             float h, engine::Vec3 p) {
    engine::SceneObject* bar = PrefabFactory::Create(PrefabFactory::TILED_BAR);
    if (!bar) return {};
    if (auto* tiled = bar->GetComponent<TiledBar>()) tiled->Create(sheets, w, h, 0);
    bar->SetParent(&parent);
    bar->transform.localPosition = p;
    bar->transform.localScale = {1, 1, 1};
    return bar->Handle();
}

}  // namespace

void ComponentDropdown::Create(MenuBaseComponent* p, const std::string& g, EventType et,
                               const std::string& pt, float r, float w, float h) {
    text = g;
    height = h;
    width = w;
    preselectedText = pt;
    parent = engine::Ref<MenuBaseComponent>(p);
    menuComponentParent = parent;
    selectEvent = et;
    spacer = 16;
    negativeSpacer = 48;
    // With w = 600 and r = 0.4 the bar is 240 wide, the label area 344, and the bar runs from x =
    // 360 to 600. With r = 1 textWidth becomes -spacer, which puts the bar at x = 0.
    dropdownWidth = r * w;
    textWidth = w - r * w - spacer;
    ratio = r;
    itemBar.clear();
    itemText.clear();
    itemOption.clear();
    itemSize = 0;
    isOpen = false;

    leftTextObject = MenuText::Make(PrefabFactory::EMPTY_TEXT_PREFAB, &Object(), g, DropdownStyle(false),
                                    {0, h / 2, -0.1f}, TEXT_DEFAULT_SCALE);
    dropdownBar = MakeBar(Object(), {BAR_NORMAL, BAR_PRESSED}, dropdownWidth, h, {textWidth + spacer, 0, 0});
    dropdownText = MenuText::Make(PrefabFactory::EMPTY_TEXT_PREFAB, &Object(), pt, DropdownStyle(true),
                                  {textWidth + dropdownWidth / 2, h / 2, -0.2f}, TEXT_DEFAULT_SCALE);
    fullHeight = h;
    if (p) RegisterTouch(w * p->scale, h * p->scale, p->ScreenTouchBaseZ() - 2);
}

void ComponentDropdown::Create(MenuBaseComponent* p, const std::string& pt, float w, float h, EventType et) {
    Create(p, "", et, pt, 1, w, h);
}

void ComponentDropdown::AddElement(const std::string& rowText, int option) {
    // Counted before use, so the first row has k = 1 and lies one step below the bar. With height
    // 88 a step is 40, and the rows sit at y = -40, -80 and so on.
    itemSize += 1;
    const float k = static_cast<float>(itemSize);
    const float step = height - negativeSpacer;
    fullHeight += step;
    const engine::ObjectHandle bar = MakeBar(Object(), {ROW_BAR}, dropdownWidth - 2 * spacer, height,
                                             {2 * spacer + textWidth, -step * k, -1});
    const engine::ObjectHandle label = MenuText::Make(
        PrefabFactory::EMPTY_TEXT_PREFAB, &Object(), rowText, DropdownStyle(true),
        {textWidth + spacer + dropdownWidth / 2, height / 2 - step * k, -1.1f}, TEXT_DEFAULT_SCALE);
    // Pushed even if a handle is empty, so that one index stays valid for bar, label and id.
    itemBar.push_back(bar);
    itemText.push_back(label);
    itemOption.push_back(option);
    for (const engine::ObjectHandle& h : {bar, label})
        if (engine::SceneObject* o = h.Get()) o->SetActive(isOpen);
}

void ComponentDropdown::UpdateTopElement(const std::string& s) { MenuText::SetText(dropdownText, s); }

float ComponentDropdown::PanelScale() const {
    const MenuBaseComponent* panel = parent.Get();
    return panel ? panel->scale : 1;
}

void ComponentDropdown::Open() {
    for (size_t i = 0; i < itemBar.size(); ++i) {
        if (engine::SceneObject* o = itemBar[i].Get()) o->SetActive(true);
        if (engine::SceneObject* o = itemText[i].Get()) o->SetActive(true);
    }
    // Set before ApplyRectangle, which picks the rectangle by this flag.
    isOpen = true;
    ApplyRectangle();
}

void ComponentDropdown::Close() {
    for (size_t i = 0; i < itemBar.size(); ++i) {
        if (engine::SceneObject* o = itemBar[i].Get()) o->SetActive(false);
        if (engine::SceneObject* o = itemText[i].Get()) o->SetActive(false);
    }
    isOpen = false;
    ApplyRectangle();
}

// With height 88, three rows and scale 0.5 the open rectangle is 104 high and shifted by -60, so
// its top stays at 44, the top of the closed bar.
void ComponentDropdown::ApplyRectangle() {
    const float s = PanelScale();
    SetTouchSize(width * s, (isOpen ? fullHeight : height) * s);
    SetTouchOffsetY(isOpen ? -(height - negativeSpacer) * static_cast<float>(itemSize) * s : 0);
}

void ComponentDropdown::SetBarLook(int variation) {
    engine::SceneObject* bar = dropdownBar.Get();
    if (auto* tiled = bar ? bar->GetComponent<TiledBar>() : nullptr) tiled->SetVariation(variation);
}

// --- input ---

int ComponentDropdown::RowAt(float x, float y) const {
    const float s = PanelScale();
    const float step = (height - negativeSpacer) * s;
    if (step <= 0) return -1;
    const engine::Vec3 p = Object().WorldPosition();
    // floor keeps taps on the bar out of the list: with a step of 40, a tap 30 above the widget's
    // origin gives -0.75 and so -1, where a plain cast would give row 0. A tap 50 below gives
    // 1.25, row 1.
    const float rows = std::floor((p.y - y) / step);
    if (rows < 0 || rows >= static_cast<float>(itemOption.size())) return -1;
    if (x <= p.x + textWidth * s || x >= p.x + width * s) return -1;
    return static_cast<int>(rows);
}

bool ComponentDropdown::OnClick(float x, float y, int touchID) {
    SetBarLook(0);
    if (!isOpen) {
        Open();
        return true;
    }
    const int row = RowAt(x, y);
    Close();
    if (row < 0) return true;
    const int id = itemOption[row];
    // Without a manager the bar keeps its text, yet the event still goes out with the id.
    if (LocalizationManager* lm = LocalizationManager::instance) {
        lm->SetLanguageID(id);
        UpdateTopElement(lm->GetLanguageStringByID(id));
    }
    if (GameEventManager::instance) GameEventManager::instance->SendEvent(selectEvent, id);
    return true;
}

bool ComponentDropdown::OnPress(float x, float y, int touchID) {
    SetBarLook(1);
    return true;
}

bool ComponentDropdown::OnPressCanceled(float x, float y, int touchID) {
    SetBarLook(0);
    return false;
}
