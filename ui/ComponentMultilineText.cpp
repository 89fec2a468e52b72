/*
 * Lays out a wrapping text block with an optional picture at its left. The creation calls record
 * the look, picture and orientation, then end in Layout, which makes the objects and fixes the
 * wrap width. Layout hands over to Arrange, which measures the text and positions both parts. A
 * text change reruns just Arrange, so the wrap width and picture sizes stay as Layout computed
 * them.
 */
#include "ui/ComponentMultilineText.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"

void ComponentMultilineText::Create(const std::string& text, float fs, float w, float s) {
    hasImage = false;
    isPlainText = false;
    orientation = 0;
    Layout(text, fs, w, s);
}

void ComponentMultilineText::Create(const std::string& text, float fs, float w, float s, engine::Color c) {
    hasImage = false;
    isPlainText = true;
    plainTextColor = c;
    orientation = 1;
    Layout(text, fs, w, s);
}

void ComponentMultilineText::CreateWithImage(const std::string& text, float fs, float w, float s,
                                             const std::string& iString, float iScale) {
    hasImage = true;
    imageString = iString;
    imageScale = iScale;
    isPlainText = false;
    orientation = 1;
    Layout(text, fs, w, s);
}

void ComponentMultilineText::CreateWithImage(const std::string& text, float fs, float w, float s,
                                             const std::string& iString, float iScale, engine::Color c) {
    // The final 1 puts a text shorter than the picture level with the block's top.
    CreateWithImage(text, fs, w, s, iString, iScale, c, 1);
}

void ComponentMultilineText::CreateWithImage(const std::string& text, float fs, float w, float s,
                                             const std::string& iString, float iScale, engine::Color c,
                                             float o) {
    hasImage = true;
    imageString = iString;
    imageScale = iScale;
    isPlainText = true;
    plainTextColor = c;
    orientation = o;
    Layout(text, fs, w, s);
}

void ComponentMultilineText::Layout(const std::string& text, float fs, float w, float s) {
    fontSize = fs;
    spacer = s;
    width = w;
    // Cleared first because the steps below fill them only for a block with a picture; the wrap
    // width and Arrange read them in either case.
    imageWidth = imageHeight = totalImageWidth = 0;
    if (hasImage) {
        if (engine::SceneObject* picture = MenuSprites::MakeSprite(
                "GFX/" + imageString, &Object(), {0, 0, -0.1f}, {imageScale, imageScale, 1})) {
            image = picture->Handle();
            const engine::Vec2 size = MenuSprites::SizeOf(picture);
            imageWidth = size.x;
            imageHeight = size.y;
        }
        // Also runs when no picture could be made: imageWidth is then 0 and the two gaps are still
        // reserved. A picture 96 wide at scale 0.5 with spacer 10 takes 48 + 20 = 68.
        totalImageWidth = imageWidth * imageScale + 2 * spacer;
    }
    // The text object is drawn at this scale, so the wrap width below is divided by it. In a block
    // 500 wide with spacer 10 and 68 taken by the picture, 500 - 20 - 68 = 412 pixels remain, and
    // 412 / scale is passed on. A negative remainder becomes 0.
    const float scale = GameManager::DEFAULT_TEXT_SIZE;
    MenuText::Style style;
    style.anchor = engine::TextAnchor::UPPER_LEFT;
    style.alignment = engine::TextAlignment::LEFT;
    style.fontSize = fs;
    // The text wraps inside the widget, beside the picture.
    style.wrapWidth = std::max(0.0f, (width - 2 * spacer - totalImageWidth) / scale);
    if (isPlainText) {
        style.face = MenuText::ToBytes(plainTextColor);
        style.setOutline = false;
    }
    headerText = MenuText::Make(isPlainText ? PrefabFactory::EMPTY_MULTILINE_PLAIN_TEXT_PREFAB
                                            : PrefabFactory::EMPTY_MULTILINE_TEXT_PREFAB,
                                &Object(), text, style, {0, 0, -0.1f}, scale);
    Arrange();
}

void ComponentMultilineText::Arrange() {
    const float a = MenuText::Measure(headerText, GameManager::DEFAULT_TEXT_SIZE).y;
    // Without a picture imageHeight is 0, so the text alone sets the height.
    height = std::max(a, imageHeight * imageScale);
    // The text hangs from its upper-left anchor, so y is its top edge. For a text 40 high beside a
    // picture 100 high, orientation 1 gives y = 100 and orientation 0 gives y = 40, which ends the
    // text at the bottom. When the text is the taller part, height - a is 0 and orientation has no
    // effect.
    MenuText::Place(headerText, {totalImageWidth, a + (height - a) * orientation, -0.1f});
    if (engine::SceneObject* picture = image.Get())
        picture->transform.localPosition = {totalImageWidth / 2 - spacer,
                                            height - imageHeight * imageScale / 2, -0.1f};
}

void ComponentMultilineText::SetText(const std::string& text) {
    MenuText::SetText(headerText, text);
    Arrange();
}

void ComponentMultilineText::SetImage(const std::string& imageStringNew) {
    // A block created without a picture ignores the call. Otherwise the sizes measured in Layout
    // are kept, so a later SetText still arranges for the first picture's dimensions.
    if (!hasImage) return;
    imageString = imageStringNew;
    if (engine::SceneObject* picture = image.Get())
        if (auto* renderer = picture->GetComponent<engine::SpriteRenderer>())
            renderer->sprite = MenuSprites::Load("GFX/" + imageString);
}

void ComponentMultilineText::SetColor(engine::Color c1, engine::Color c2) {
    MenuText::SetColors(headerText, MenuText::ToBytes(c1), MenuText::ToBytes(c2));
}
