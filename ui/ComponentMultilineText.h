#pragma once

#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/BaseComponent.h"

// A block of text that wraps inside the widget's width, optionally with a picture at its left.
// The block is as high as the taller of text and picture; `orientation` puts a shorter text at the
// top (1) or the bottom (0) beside the picture. SetText lays the block out again.
//
// Made from PrefabFactory::COMPONENT_MULTILINE_TEXT; the panel calls one of the Create forms.
class ComponentMultilineText : public BaseComponent {
public:
    // --- life cycle ---
    // Standard look (white over dark grey), no picture, orientation 0: text `text` at font size fs
    // wrapping in width w with the gap s at both sides.
    void Create(const std::string& text, float fs, float w, float s);
    // Plain text of face colour c (the outline as the template has it), orientation 1.
    void Create(const std::string& text, float fs, float w, float s, engine::Color c);
    // With the picture "GFX/" + iString at scale iScale at the left: standard look, orientation 1;
    // plain look of colour c, orientation 1; plain look of colour c, orientation o.
    void CreateWithImage(const std::string& text, float fs, float w, float s, const std::string& iString,
                         float iScale);
    void CreateWithImage(const std::string& text, float fs, float w, float s, const std::string& iString,
                         float iScale, engine::Color c);
    void CreateWithImage(const std::string& text, float fs, float w, float s, const std::string& iString,
                         float iScale, engine::Color c, float o);

    // --- setters ---
    // Replaces the text, measures it again and places text and picture for the new height.
    void SetText(const std::string& text);
    // Shows the picture "GFX/" + imageString instead; no new layout. Only for a block with a picture.
    void SetImage(const std::string& imageString);
    // Face colour c1 and outline colour c2 (0..1 channels, made 32-bit colours).
    void SetColor(engine::Color c1, engine::Color c2);

    float GetHeight() override { return height; }

    // --- state ---
    engine::ObjectHandle headerText;
    engine::ObjectHandle image;
    // max(measured text height, picture height x imageScale), reference pixels.
    float height = 0;
    float width = 0;
    float fontSize = 0;
    float spacer = 0;
    std::string imageString;
    float imageScale = 1;
    bool hasImage = false;
    // The picture's own size in pixels, and the room it takes with a gap at each side.
    float imageWidth = 0;
    float imageHeight = 0;
    float totalImageWidth = 0;
    // 0: a text shorter than the picture sits at the bottom, 1: at the top.
    float orientation = 0;
    // Face colour of a plain text, 0..1 channels.
    engine::Color plainTextColor;
    bool isPlainText = false;

private:
    // The block layout that every Create form ends in.
    void Layout(const std::string& text, float fs, float w, float s);
    // Height and the places of text and picture from the current text.
    void Arrange();
};
