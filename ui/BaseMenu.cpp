/*
 * Stacks panels in columns, with each stack measured in screen pixels from the column's top
 * downwards. Create fixes the scale, widths and left edges and empties the columns, so holders and
 * panels have to come after it. AddComponent places a panel straight from the running
 * contentHeight, while inserting, removing and hiding end in UpdateHeight, which sums the column
 * afresh. Update carries out the removal and visibility requests flagged on the panels.
 */
#include "ui/BaseMenu.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "engine/app/Screen.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "ui/MenuBaseComponent.h"

// --- layout ---

void BaseMenu::Create(float tz, float tssp, float o, int mc) {
    if (mc < 1) {
        engine::Log::Error("Menu column count out of range : " + std::to_string(mc));
        mc = 1;
    }
    // Without a GameManager the layout still works, at scale 1 and with no HUD height or notch
    // margin.
    const GameManager* gm = GameManager::instance;
    scale = gm ? gm->GetDefaultScale() : 1.0f;
    totalScreenSizePercentage = tssp;
    menuColumns = mc;
    // Each per-column vector gets exactly mc entries, so a single IsValidColumn test covers
    // indexing into all of them. The holders start as empty handles and must be filled before
    // PlacePanel uses them as parents.
    width.assign(mc, 0);
    offsetX.assign(mc, 0);
    contentHeight.assign(mc, 0);
    contentY.assign(mc, 0);
    contentPosition.assign(mc, {});
    menuHolder.assign(mc, {});
    componentList.assign(mc, {});
    touchBaseZ = tz;

    lowerHudHeight = 0;
    const float screenWidth = static_cast<float>(engine::Screen::Width());
    totalWidth = tssp * screenWidth;
    const HUDManager* hud = gm ? gm->GetHUDManager() : nullptr;
    upperHudHeight = hud ? hud->GetHudHeight() : 0;

    float gap = 0;
    notchSpacer = 0;
    if (mc >= 2) {
        gap = 2 * COLUMN_SPACE_X * scale;
        if (gm && gm->IsIPhoneXGeneration()) notchSpacer = NOTCH_SPACER * scale;
    }
    totalWidth -= 2 * notchSpacer;
    // One gap only is taken from the total: the layout fills the width exactly for one or two
    // columns, which is all the screens use.
    for (int i = 0; i < mc; ++i) {
        // On a screen 2000 pixels wide with tssp 1, o 0, scale 1 and two columns, the gap is 48,
        // so the columns are 976 wide and start at 0 and 1024. With the notch margin of 92 they
        // are 884 wide, start at 92 and 1024, and end at 1908.
        width[i] = (totalWidth - gap) / static_cast<float>(mc);
        offsetX[i] = i == 0 ? o * screenWidth + notchSpacer : offsetX[i - 1] + width[i - 1] + gap;
    }
}

bool BaseMenu::IsValidColumn(int mc) const {
    // menuColumns is 0 until Create has run, so before that no index passes.
    if (mc >= 0 && mc < menuColumns) return true;
    engine::Log::Error("Menu column out of range : " + std::to_string(mc));
    return false;
}

float BaseMenu::ColumnWidth(int mc) const { return IsValidColumn(mc) ? width[mc] : 0; }

MenuBaseComponent* BaseMenu::PanelOf(const ComponentListStruct& entry) {
    engine::SceneObject* object = entry.component.Get();
    return object ? object->GetComponent<MenuBaseComponent>() : nullptr;
}

float BaseMenu::MenuFrameTime(float dt) { return std::min(dt, MAX_FRAME_TIME); }

// --- panels ---

void BaseMenu::PlacePanel(engine::SceneObject& c, const MenuBaseComponent& p, int mc, float y) const {
    c.SetParent(menuHolder[mc].Get());
    // The outer spacer doubles as the left margin. y counts downwards while the scene's y axis
    // points up, hence the minus sign.
    c.transform.localPosition = {p.outerSpacer * scale, -y, 0};
    c.transform.localScale = {scale, scale, 1};
}

void BaseMenu::AddComponent(engine::SceneObject* c, int mc) {
    if (!IsValidColumn(mc)) return;
    MenuBaseComponent* p = c ? c->GetComponent<MenuBaseComponent>() : nullptr;
    if (!p) {
        engine::Log::Error("Menu panel without a panel component");
        return;
    }
    // With scale 2, height 100 and outer spacer 10, the first panel gets y 0 and height 200,
    // contentHeight becomes 220 and the panel is placed at (20, -220). The next entry then starts
    // at y 220.
    ComponentListStruct entry{c->Handle(), contentHeight[mc], p->height * scale};
    componentList[mc].push_back(entry);
    contentHeight[mc] += entry.height + p->outerSpacer * scale;
    PlacePanel(*c, *p, mc, contentHeight[mc]);
}

void BaseMenu::InsertComponent(engine::SceneObject* c, int mc, int position) {
    if (!IsValidColumn(mc)) return;
    MenuBaseComponent* p = c ? c->GetComponent<MenuBaseComponent>() : nullptr;
    if (!p) {
        engine::Log::Error("Menu panel without a panel component");
        return;
    }
    std::vector<ComponentListStruct>& list = componentList[mc];
    const ComponentListStruct entry{c->Handle(), contentHeight[mc], p->height * scale};
    if (position < 0) engine::Log::Error("Menu panel position out of range : " + std::to_string(position));
    if (position >= 0 && position < static_cast<int>(list.size()))
        list.insert(list.begin() + position, entry);
    else
        list.push_back(entry);
    // This place at the column's end is provisional. The call is still needed for the parent and
    // the scale, which UpdateHeight does not set; UpdateHeight then moves the panel to its real
    // place unless it is hidden.
    PlacePanel(*c, *p, mc, contentHeight[mc] + entry.height + p->outerSpacer * scale);
    UpdateHeight(mc);
}

void BaseMenu::RemoveComponent(engine::SceneObject* c, int mc) {
    if (!IsValidColumn(mc)) return;
    std::vector<ComponentListStruct>& list = componentList[mc];
    if (c) {
        const auto it = std::find_if(list.begin(), list.end(), [c](const ComponentListStruct& e) {
            return e.component == c->Handle();
        });
        if (it != list.end()) {
            // The panel is disposed while its object still exists. The object is destroyed last,
            // because the search above needs its handle.
            if (MenuBaseComponent* p = PanelOf(*it)) p->Dispose();
            list.erase(it);
            c->Destroy();
        }
    }
    UpdateHeight(mc);
}

void BaseMenu::UpdateHeight(int mc) {
    if (!IsValidColumn(mc)) return;
    contentHeight[mc] = 0;
    for (ComponentListStruct& entry : componentList[mc]) {
        MenuBaseComponent* p = PanelOf(entry);
        // Hidden panels keep their entry and their last place and take no room.
        if (!p || p->hideMe) continue;
        // The height is read from the panel again, so a panel that has grown or shrunk since it
        // was added moves those below it.
        entry.height = p->height * scale;
        entry.y = contentHeight[mc];
        contentHeight[mc] += entry.height + p->outerSpacer * scale;
        entry.component->transform.localPosition = {p->outerSpacer * scale, -contentHeight[mc], 0};
    }
}

// --- per frame ---

void BaseMenu::Update(float dt) {
    dt = MenuFrameTime(dt);
    for (int mc = 0; mc < menuColumns; ++mc) {
        std::vector<ComponentListStruct>& list = componentList[mc];
        for (size_t i = 0; i < list.size(); ++i) {
            MenuBaseComponent* p = PanelOf(list[i]);
            if (!p) continue;
            // The countdown runs in limited frame time and must drop below zero, so a panel with
            // countdown 0 goes in the first frame whose dt is positive.
            if (p->removeMe) {
                p->removeMeCountdown -= dt;
                if (p->removeMeCountdown < 0) {
                    // The rest of the column waits for the next frame.
                    RemoveComponent(&p->Object(), mc);
                    // After the removal p refers to a destroyed panel and the list has shifted, so
                    // neither may be used further in this pass.
                    break;
                }
            }
            // hideMe holds the state in effect and requestHideMe the wanted one, so Hide or Show
            // runs once per change. hideMe has to be set before UpdateHeight, which reads it to
            // skip the panel.
            if (p->requestHideMe != p->hideMe) {
                p->hideMe = p->requestHideMe;
                if (p->hideMe) {
                    p->Object().SetActive(false);
                    p->Hide();
                } else {
                    p->Object().SetActive(true);
                    p->Show();
                }
                UpdateHeight(mc);
            }
        }
    }
}

// --- fan-out ---

void BaseMenu::Dispose() {
    for (const std::vector<ComponentListStruct>& list : componentList)
        for (const ComponentListStruct& entry : list)
            if (MenuBaseComponent* p = PanelOf(entry)) p->Dispose();
}

// Panels with hideMe set are included, so a panel's Hide can be called when it is already hidden.
void BaseMenu::Hide() {
    for (const std::vector<ComponentListStruct>& list : componentList)
        for (const ComponentListStruct& entry : list)
            if (MenuBaseComponent* p = PanelOf(entry)) p->Hide();
}

void BaseMenu::Show() {
    for (const std::vector<ComponentListStruct>& list : componentList)
        for (const ComponentListStruct& entry : list)
            if (MenuBaseComponent* p = PanelOf(entry); p && !p->hideMe) p->Show();
}
