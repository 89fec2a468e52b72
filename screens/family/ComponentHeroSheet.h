#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "combat/units/HeroData.h"
#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "screens/family/FamilyWidgets.h"
#include "ui/BaseComponent.h"

class DefaultButton;
class HeroUpgradeData;

// The hero sheet's widget, where a hero's improvement points are spent on the four attributes
// (life, energy, regeneration, combat). "+" spends a point as a preview (held, it repeats ever
// faster); the confirm button books the preview into the record, closing without it drops the
// preview (after a question, by the exit button). The reset button gives every point back, free
// once a day, else for crystals. It registers on the bus when built.
class ComponentHeroSheet : public BaseComponent, public GameEventReceiver {
public:
    // Hold-to-repeat intervals, seconds.
    static constexpr float LONG_PRESS_MAX = 0.6f;
    static constexpr float LONG_PRESS_DECAY = 0.1f;
    static constexpr float LONG_PRESS_MIN = 0.025f;
    // Frames a hold event keeps its button counted as held.
    static constexpr int HOLD_FRAMES = 2;

    // How far a shown value moves toward its target in one frame: diff / 7, at least 1.
    static int CountUpStep(int diff) { return diff / 7 > 1 ? diff / 7 : 1; }

    // --- life cycle ---
    // Builds the widget for hero id, w wide (reference pixels), spacer s, touch scale sc.
    void Create(HeroData::HeroID id, float w, float s, float sc);
    float GetHeight() override { return height; }
    // Disposes every button and leaves the bus.
    void Dispose() override;
    void Show() override;
    void Hide() override;

    // --- per frame ---
    // Counts the shown values up and runs the hold-to-repeat.
    void Update(float dt) override;

    // --- attribute rows (v = HeroUpgradeData::Attributes) ---
    std::string GetAttributeImage(int v) const;
    std::string GetAttributeText(int v) const;
    std::string GetAttributeDescText(int v) const;
    std::string GetAtttributeInfoText(int v) const;

    // Spends one pending point on attribute i (nothing without points).
    void IncreaseAttribute(int i);
    // Enabled states of the buttons and the discard flag of the game manager.
    void UpdateButtonSet();
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // --- state ---
    engine::ObjectHandle levelXPText, levelText, heroSprite, heroWeapon;
    engine::ObjectHandle levelBarInner, levelBarOuter, levelHolder;
    engine::ObjectHandle improvementsIcon, improvementsText, improvementsBarBG;
    familywidgets::BarButton confirmButton;
    engine::ObjectHandle confirmButtonText;
    engine::ObjectHandle resetButton, resetButtonBar, resetButtonIcon;
    std::array<engine::ObjectHandle, 4> attributeIconButton, attributeText, attributeDesc,
        attributeButtonText;
    std::array<familywidgets::BarButton, 4> attributeButton;
    // Values shown, values with the preview, and points left after the preview.
    std::array<int, 4> visualAttributes{};
    std::array<int, 4> targetAttributes{};
    int visualImprovementsAvailable = 0;
    // Frames each "+" still counts as held.
    std::array<int, 4> onHold{};
    float longPressDelay = LONG_PRESS_MAX;
    float longPressDelayMax = LONG_PRESS_MAX;
    // Reference pixels.
    float height = 0;
    float spacer = 0;
    float scale = 1;
    float width = 0;
    // Opened without stored points: there is no confirm button.
    bool hideConfirmButton = false;
    HeroData::HeroID heroID = HeroData::HeroID::DAUGHTER;
    std::unique_ptr<HeroData> heroData;

private:
    HeroUpgradeData* Hero() const;
    DefaultButton* ResetButton() const;
    void SetRowTexts(int i);
    // Gives every point back and pays for it; false when the player cannot pay (a tooltip says
    // so) or the record is gone.
    bool Reset();
    bool registered_ = false;
};
