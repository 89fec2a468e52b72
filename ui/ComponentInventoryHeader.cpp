/*
 * Builds a panel's one-line title and keeps the caller's layout numbers beside it; a later text
 * change reaches only the text object.
 */
#include "ui/ComponentInventoryHeader.h"

#include "core/GameManager.h"
#include "ui/MenuBaseComponent.h"
#include "ui/MenuText.h"

void ComponentInventoryHeader::Create(MenuBaseComponent* p, const std::string& text, float fs, float s,
                                      float w, WorldMapSelectable::SelectableType st) {
    menuComponentParent = engine::Ref<MenuBaseComponent>(p);
    width = w;
    spacer = s;
    fontSize = fs;
    selectableType = st;
    MenuText::Style style;
    style.outline = MenuText::OUTLINE_BLACK;
    style.fontSize = fs;
    const MenuText::Line line =
        MenuText::MakeLeftLine(&Object(), text, style, GameManager::DEFAULT_TEXT_SIZE);
    headerText = line.text;
    // GetHeight returns this measurement, so Create has to run before a caller reads the height.
    height = baseHeight = line.size.y;
}

void ComponentInventoryHeader::SetText(const std::string& text) { MenuText::SetText(headerText, text); }
