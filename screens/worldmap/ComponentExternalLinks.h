#pragma once

#include <string>

#include "core/GameEventManager.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/BaseComponent.h"

class DefaultButton;

// The community links: two square buttons with the logos of the game's social-network page and
// its community chat, and an explanation to their right. The buttons send
// GAME_EVENT_SHOW_EXTERNAL_FACEBOOK and GAME_EVENT_SHOW_EXTERNAL_DISCORD; the game manager opens
// the pages.
//
// Made from PrefabFactory::COMPONENT_EXTERNAL_LINKS; the panel calls Create with itself.
class ComponentExternalLinks : public BaseComponent {
public:
    static constexpr float TEXT_DEFAULT_SCALE = 12;
    // The buttons' side and the logos' scale, reference pixels.
    static constexpr float BUTTON_SIZE = 192;
    static constexpr float LOGO_SCALE = 0.65f;
    static inline const std::string BUTTON_BACKGROUND = "GFX/HUD/box_blue_192_social";
    static inline const std::string FACEBOOK_LOGO = "GFX/HUD/facebook_logo";
    static inline const std::string DISCORD_LOGO = "GFX/HUD/discord_logo";

    // In panel p: width w, explanation font size fs, gap s, panel scale sc.
    void Create(MenuBaseComponent* p, float w, float fs, float s, float sc);
    // Replaces the explanation.
    void SetText(const std::string& text);

    float GetHeight() override { return height; }
    // Dispose, Show or Hide of both buttons.
    void Dispose() override;
    void Show() override;
    void Hide() override;

    engine::ObjectHandle headerText;
    engine::ObjectHandle facebookButton, facebookButtonBackground, facebookButtonIcon;
    engine::ObjectHandle discordButton, discordButtonBackground, discordButtonIcon;
    float height = 0;
    float width = 0;
    float spacer = 0;
    float fontSize = 0;
    float scale = 1;

private:
    DefaultButton* ButtonOf(const engine::ObjectHandle& h) const;
    // One button at x with its logo, sending et.
    void MakeButton(float x, const std::string& logo, GameEventManager::EventType et,
                    engine::ObjectHandle& button, engine::ObjectHandle& background,
                    engine::ObjectHandle& icon);
};
