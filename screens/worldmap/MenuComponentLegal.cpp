/*
 * Builds the consent panel from two button rows and two texts, and clears the game manager's
 * consent flags when the panel is disposed of. The choice itself leaves the panel only as the
 * value sent with an answer's event.
 */
#include "screens/worldmap/MenuComponentLegal.h"

#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "ui/ComponentFullButton.h"
#include "ui/ComponentMultilineText.h"

namespace {

using EventType = GameEventManager::EventType;

}  // namespace

// Widgets stack upwards in the order they are appended, so moving a block moves it on screen. Each
// block stands alone: if a widget cannot be created, its handle stays unset and the others are
// still built.
void MenuComponentLegal::AddComponents() {
    const float s = innerSpacer;
    const float W = width;

    if (auto* answers =
            PrefabFactory::CreateWith<ComponentFullButton>(PrefabFactory::COMPONENT_FULL_BUTTON)) {
        answers->Create(this, 2, ANSWER_FONT_SIZE, W - 2 * s, s, scale);
        // Both answers send the same event; only the value tells them apart, false for no
        // personalised advertising and true for personalised.
        answers->AddNeutralButton(EventType::GAME_EVENT_ACCEPT_TERMS_AND_PRIVACY, false,
                                  GameTexts::GetText("NO_PERSONALIZED_ADS"));
        answers->AddButton(EventType::GAME_EVENT_ACCEPT_TERMS_AND_PRIVACY, true,
                           GameTexts::GetText("PERSONALIZED_ADS"), true, false);
        AppendComponent(answers);
        confirmComponent = answers->Object().Handle();
    }
    if (auto* text =
            PrefabFactory::CreateWith<ComponentMultilineText>(PrefabFactory::COMPONENT_MULTILINE_TEXT)) {
        text->Create(GameTexts::GetText("CONTINUE_WITH_PERSONALIZED_ADS"), TEXT_FONT_SIZE, W, s);
        AppendComponent(text);
        adsText = text->Object().Handle();
    }
    if (auto* text =
            PrefabFactory::CreateWith<ComponentMultilineText>(PrefabFactory::COMPONENT_MULTILINE_TEXT)) {
        text->CreateWithImage(GameTexts::GetText("ASK_FOR_ACCEPT_PRIVACY_AND_TERMS"), TEXT_FONT_SIZE, W, s,
                              PICTURE, PICTURE_SCALE);
        AppendComponent(text);
        detailText = text->Object().Handle();
    }
    if (auto* links = PrefabFactory::CreateWith<ComponentFullButton>(PrefabFactory::COMPONENT_FULL_BUTTON)) {
        links->Create(this, 2, LINK_FONT_SIZE, W - 2 * s, s, scale);
        links->SetButtonHeight(LINK_BUTTON_HEIGHT);
        links->AddNeutralButton(EventType::GAME_EVENT_SHOW_PRIVACY, 0, GameTexts::GetText("PRIVACY"));
        links->AddNeutralButton(EventType::GAME_EVENT_SHOW_TERMS, 0, GameTexts::GetText("TERMS"));
        AppendComponent(links);
        agbButtonComponent = links->Object().Handle();
    }
}

// The flags are cleared however the panel comes to be disposed of, not only after an answer. The
// advertising choice is not touched here.
void MenuComponentLegal::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameManager* gm = GameManager::instance) {
        gm->needsAcceptLegal = false;
        gm->showMenuLegal = false;
    }
}
