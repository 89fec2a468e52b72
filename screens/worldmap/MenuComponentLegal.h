#pragma once

#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

// The panel of the legal consent: top to bottom the two links (privacy policy, terms of use), the
// request to accept with its picture, the text on personalised advertising, and the two answers
// (without and with personalised advertising). The buttons only send events: the links
// GAME_EVENT_SHOW_PRIVACY and GAME_EVENT_SHOW_TERMS, the answers GAME_EVENT_ACCEPT_TERMS_AND_PRIVACY
// with the choice, on which the game manager stores it and closes the screen.
class MenuComponentLegal : public MenuBaseComponent {
public:
    // Font sizes of the answers, the texts and the links; the links' bar height.
    static constexpr float ANSWER_FONT_SIZE = 31.5f;
    static constexpr float TEXT_FONT_SIZE = 33.6f;
    static constexpr float LINK_FONT_SIZE = 25.2f;
    static constexpr float LINK_BUTTON_HEIGHT = 60;
    // The request's picture and its scale.
    static inline const std::string PICTURE = "Dummy/legal";
    static constexpr float PICTURE_SCALE = 0.75f;

    // The four widgets, bottom up.
    void AddComponents() override;
    // The widgets' disposal; then the game manager no longer waits for the consent and the
    // screen counts as gone (needsAcceptLegal and showMenuLegal cleared).
    void Dispose() override;

    // The answer row, the advertising text, the request and the link row.
    engine::ObjectHandle confirmComponent;
    engine::ObjectHandle adsText;
    engine::ObjectHandle detailText;
    engine::ObjectHandle agbButtonComponent;
};
