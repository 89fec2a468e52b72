#pragma once

#include <string>

#include "core/GameEventManager.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/BaseComponent.h"

class DefaultButton;

// A line of text with a small button at its upper right. The button's look and event are set
// with SetButton before Create.
//
// Made from PrefabFactory::COMPONENT_TEXT_PLUS_BUTTON; the panel calls SetButton, then Create.
class ComponentTextPlusButton : public BaseComponent {
public:
    static constexpr float TEXT_DEFAULT_SCALE = 12;

    // --- life cycle ---
    // The button's icon (a resource path), its size bw x bh and its click event et with object o;
    // must come before Create.
    void SetButton(const std::string& gfx, float bw, float bh, GameEventManager::EventType et,
                   GameEventManager::EventObject o);
    // The text as ComponentText draws it, in a row of width w, font size fs, gap s; the button at
    // the row's upper right, touchable at screen scale sc.
    void Create(const std::string& text, float w, float fs, float s, float sc);

    // --- setters ---
    // Shows or hides button and icon.
    void ShowButton(bool b);
    // The icon shows the cached sprite at the resource path gfx.
    void SetButtonGfx(const std::string& gfx);
    // Moves the button left by x at the next Create.
    void SetButttonOffsetCorrectionX(float x) { buttonOffsetCorrectionX = x; }

    float GetHeight() override { return height; }
    // Disposes the button.
    void Dispose() override;
    // Hide and show text, icon and button.
    void Hide() override;
    void Show() override;

    // --- state ---
    engine::ObjectHandle headerText;
    engine::ObjectHandle extraButton;
    engine::ObjectHandle extraIcon;
    GameEventManager::EventType eventType = GameEventManager::EventType::NONE;
    GameEventManager::EventObject eventObject;
    // Measured text height at Create, reference pixels.
    float height = 0;
    float width = 0;
    float spacer = 0;
    std::string buttonGfx;
    float buttonWidth = 0;
    float buttonHeight = 0;
    float buttonOffsetCorrectionX = 0;
    float fontSize = 0;
    float scale = 1;

private:
    DefaultButton* Button() const;
    void SetVisible(bool text, bool button);
};
