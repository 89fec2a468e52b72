/*
 * Makes one measured line of text and passes later changes of text, size and colours on to
 * MenuText.
 */
#include "ui/ComponentText.h"

#include "ui/MenuText.h"

void ComponentText::Create(const std::string& text, float fs, float s) {
    spacer = s;
    fontSize = fs;
    MenuText::Style style;
    style.fontSize = fs;
    const MenuText::Line line = MenuText::MakeLeftLine(&Object(), text, style, TEXT_DEFAULT_SCALE);
    headerText = line.text;
    height = line.size.y;
}

void ComponentText::SetText(const std::string& text) { MenuText::SetText(headerText, text); }

void ComponentText::SetFontSize(float fs) { MenuText::SetFontSize(headerText, fs); }

void ComponentText::SetColor(engine::Color c1, engine::Color c2) {
    MenuText::SetColors(headerText, MenuText::ToBytes(c1), MenuText::ToBytes(c2));
}

void ComponentText::ScaleDownTextWidth(float maxWidth) {
    // The reduced size is stored, so a further call starts from it. Size 40 measuring 300 wide
    // with maxWidth 200 becomes 26, the whole part of 40 / 1.5.
    fontSize = MenuText::ScaleDownToWidth(headerText, TEXT_DEFAULT_SCALE, fontSize, maxWidth);
}
