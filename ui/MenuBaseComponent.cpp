/*
 * Builds a menu panel, stacks its widgets and keeps the panel's height in step with them. Heights
 * flow one way: UpdateHeight sums the widgets into targetHeight, then either Update moves height
 * there over several frames or ForceHeightCorrection jumps to it. Each change of height is passed
 * to the box, its texture and the screen's column, and UpdateBasePositions then places the widgets
 * from height and targetHeight. The screen and the widgets are held through references that are
 * checked at each use.
 */
#include "ui/MenuBaseComponent.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "ui/BaseComponent.h"
#include "ui/BaseMenu.h"
#include "ui/MenuSprites.h"
#include "ui/TiledBox.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

// Depth of the widgets in front of the box, and of the texture in front of the box's tiles.
constexpr float kWidgetZ = -0.1f;
// Lies between the box at 0 and the widgets at -0.1, so the widgets stay in front of the texture
// as well.
constexpr float kTextureZ = -0.01f;

}  // namespace

// --- construction ---

void MenuBaseComponent::CreateWithBox(BaseMenu* p, int mc, const std::vector<std::string>& bfn, float h,
                                      bool useBackground) {
    const std::string box = bfn.empty() ? MENU_BOX_EMPTY : bfn[0];
    menuColumn = mc;
    // h only gives the box its first size; ForceHeightCorrection below replaces it with the height
    // measured from the widgets.
    height = targetHeight = h;
    hasBox = box != MENU_BOX_EMPTY && box != MENU_BOX_EMPTY_WITH_SPACING;
    innerSpacer = INNER_SPACER;
    outerSpacer = hasBox ? OUTER_SPACER : NO_SPACER;
    if (box == MENU_BOX_EMPTY_WITH_SPACING) {
        innerSpacer = 0;
        outerSpacer = OUTER_SPACER;
    }
    backgroundSpacer = BACKGROUND_SPACER;
    scale = GameManager::instance ? GameManager::instance->GetDefaultScale() : 1.0f;
    // The column width is divided by the scale before the spacers come off, so the spacers are in
    // the panel's own units: a column of 600 at scale 2 with outer spacers of 10 gives 300 - 20 =
    // 280.
    width = (p ? p->ColumnWidth(mc) : 0) / scale - 2 * outerSpacer;
    menuParent = engine::Ref<BaseMenu>(p);
    componentList.clear();

    if (hasBox) {
        engine::SceneObject* boxObject = PrefabFactory::Create(PrefabFactory::TILED_BOX);
        if (boxObject) {
            if (TiledBox* tiled = boxObject->GetComponent<TiledBox>()) tiled->Create(bfn, width, height, 0);
            boxObject->SetParent(&Object());
            boxObject->transform.localPosition = {0, 0, 0};
            boxObject->transform.localScale = {1, 1, 1};
            contentBox = boxObject->Handle();
        }
        if (useBackground && boxObject) {
            engine::SceneObject* texture = PrefabFactory::Create(PrefabFactory::TOGGLE_SPRITE_PREFAB);
            if (ToggleSpritePrefab* toggle =
                    texture ? texture->GetComponent<ToggleSpritePrefab>() : nullptr) {
                // Only the stone and the wooden box have a texture; on others the element shows nothing.
                if (box == MENU_STONE_BOX) {
                    toggle->Create(STONE_TEXTURE);
                    toggle->SetOpacity(STONE_TEXTURE_OPACITY);
                } else if (box == MENU_WOODEN_BOX) {
                    toggle->Create(WOOD_TEXTURE);
                    toggle->SetOpacity(WOOD_TEXTURE_OPACITY);
                }
                texture->SetParent(boxObject);
                texture->transform.localPosition = {backgroundSpacer, backgroundSpacer, kTextureZ};
                // The inset counts on both sides: with a spacer of 6, a panel 300 wide has a
                // texture 288 wide that starts at 6.
                toggle->SetSize(width - 2 * backgroundSpacer, height - 2 * backgroundSpacer);
                contentBackgroundElement = engine::Ref<ToggleSpritePrefab>(toggle);
                hasContentBackgroundElement = true;
            }
        }
    } else if (engine::SceneObject* holder = MenuSprites::MakeEmpty(&Object(), {0, 0, 0})) {
        contentBox = holder->Handle();
    }

    // Must come before the two calls below, which measure and place what is in componentList.
    AddComponents();
    ForceHeightCorrection();
    UpdateBasePositions();
}

// --- per frame ---

void MenuBaseComponent::Update(float dt) {
    if (height == targetHeight) return;
    const float step = RESIZE_SPEED * dt;
    // The clamp lands exactly on the target, which the equality test above relies on to stop: from
    // 95 towards 100 with a step of 8, min(103, 100) gives 100.
    height =
        height < targetHeight ? std::min(height + step, targetHeight) : std::max(height - step, targetHeight);
    ResizeBox();
    if (BaseMenu* screen = menuParent.Get()) screen->UpdateHeight(menuColumn);
    UpdateBasePositions();
}

// --- heights ---

void MenuBaseComponent::UpdateHeight() {
    // One spacer below the stack and one after each widget: with a spacer of 10, widgets of 30 and
    // 50 give 10 + 40 + 60 = 110. An empty panel is one spacer high.
    float h = innerSpacer;
    for (const BaseComponentStruct& record : componentList)
        if (BaseComponent* widget = record.component.Get()) h += widget->GetHeight() + innerSpacer;
    targetHeight = h;
}

// Skips the resize animation, since height equals targetHeight afterwards and Update returns at
// once. It does not move the widgets; callers follow it with UpdateBasePositions.
void MenuBaseComponent::ForceHeightCorrection() {
    UpdateHeight();
    height = targetHeight;
    ResizeBox();
    if (BaseMenu* screen = menuParent.Get()) screen->UpdateHeight(menuColumn);
}

void MenuBaseComponent::ResizeBox() {
    if (!hasBox) return;
    if (TiledBox* box = Box()) box->SetSize(width, height);
    if (ToggleSpritePrefab* texture = contentBackgroundElement.Get())
        texture->SetSize(width - 2 * backgroundSpacer, height - 2 * backgroundSpacer);
}

// Null when the box object is gone, and also for a panel without a box, whose contentBox is an
// empty holder.
TiledBox* MenuBaseComponent::Box() const {
    engine::SceneObject* box = contentBox.Get();
    return box ? box->GetComponent<TiledBox>() : nullptr;
}

// --- widgets ---

void MenuBaseComponent::AppendComponent(BaseComponent* c) { AppendComponent(c, innerSpacer); }

// Only x and z are final here. The y of 0 holds until UpdateBasePositions runs, and the panel's
// height does not change until it is measured again.
void MenuBaseComponent::AppendComponent(BaseComponent* c, float x) {
    if (!c) return;
    engine::SceneObject& widget = c->Object();
    widget.SetParent(&Object());
    const engine::Vec3 p{x, 0, kWidgetZ};
    widget.transform.localPosition = p;
    widget.transform.localScale = {1, 1, 1};
    componentList.push_back({engine::Ref<BaseComponent>(c), p, p});
}

void MenuBaseComponent::UpdateBasePositions() {
    float y = innerSpacer;
    for (BaseComponentStruct& record : componentList) {
        BaseComponent* widget = record.component.Get();
        // A widget that is gone leaves no gap; UpdateHeight skips it too, so the stack and the
        // target height agree.
        if (!widget) continue;
        record.basePosition.y = y;
        y += widget->GetHeight() + innerSpacer;
    }
    // While the panel is lower than its target the stack moves down with its top edge.
    for (BaseComponentStruct& record : componentList) {
        record.currentPosition = record.basePosition;
        // With a spacer of 10 and widgets of 30 and 50, the base y values are 10 and 50. While
        // height is 80 on its way to 110, the shift is -30 and they stand at -20 and 20.
        record.currentPosition.y = record.basePosition.y + height - targetHeight;
        if (BaseComponent* widget = record.component.Get())
            widget->Object().transform.localPosition = record.currentPosition;
    }
}

// Each widget is disposed while its object still exists, then destroyed. The height is left as it
// was, so the panel must be measured again afterwards.
void MenuBaseComponent::RemoveAllComponents() {
    for (BaseComponentStruct& record : componentList) {
        if (BaseComponent* widget = record.component.Get()) {
            widget->Dispose();
            widget->Object().Destroy();
        }
    }
    componentList.clear();
}

// The widgets are updated first because their heights may change; only then is the panel measured
// and the stack placed, without animation.
void MenuBaseComponent::UpdateWithBox() {
    UpdateComponents();
    ForceHeightCorrection();
    UpdateBasePositions();
}

// Unlike RemoveAllComponents, this keeps the widget objects and their records.
void MenuBaseComponent::Dispose() {
    for (BaseComponentStruct& record : componentList)
        if (BaseComponent* widget = record.component.Get()) widget->Dispose();
}

void MenuBaseComponent::Show() {
    for (BaseComponentStruct& record : componentList)
        if (BaseComponent* widget = record.component.Get()) widget->Show();
}

// Reaches the widgets only; the box and its texture are not touched here, nor are they in Show.
void MenuBaseComponent::Hide() {
    for (BaseComponentStruct& record : componentList)
        if (BaseComponent* widget = record.component.Get()) widget->Hide();
}

float MenuBaseComponent::ScreenTouchBaseZ() const {
    const BaseMenu* screen = menuParent.Get();
    return screen ? screen->touchBaseZ : 0;
}

// --- look ---

void MenuBaseComponent::SetVariation(int i) {
    if (!hasBox) return;
    if (TiledBox* box = Box()) box->SetVariation(i);
    // Only a texture that shows a sprite has variations to switch.
    ToggleSpritePrefab* texture = hasContentBackgroundElement ? contentBackgroundElement.Get() : nullptr;
    if (texture && !texture->sprites.empty()) {
        texture->SetVariation(i);
        if (i == 1) texture->SetOpacity(0.2f);
        // Other variations keep the opacity set last.
        if (i == 0) texture->SetOpacity(0.1f);
    }
}

void MenuBaseComponent::SetTransparencyMode(bool t) {
    if (!hasBox) return;
    // Sets the opacity of the box alone; the texture's SetOpacity is not called.
    if (TiledBox* box = Box()) box->SetOpacity(t ? 0 : 1);
}
