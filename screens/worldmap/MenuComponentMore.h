#pragma once

#include <string>
#include <vector>

#include "core/GameEventReceiver.h"
#include "core/LocalizationManager.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

// The panel of the further options: top to bottom the title, the language dropdown, the intro
// checkbox, and in the main edition the personalised-advertising checkbox and the community links,
// then the reset button. The buttons and the dropdown only send events (the reset confirm, the
// links and the language are the game manager's); the two checkboxes' events are handled here,
// each flipping its preference.
class MenuComponentMore : public MenuBaseComponent, public GameEventReceiver {
public:
    // The preference of the intro at every start.
    static constexpr const char* START_WITH_INTRO = "start_with_intro";
    // The dropdown: its bar's share of the row and its height.
    static constexpr float DROPDOWN_RATIO = 0.7f;
    static constexpr float DROPDOWN_HEIGHT = 128;

    // One entry of the language list.
    struct LanguageEntry {
        const char* textKey;
        int id;
    };
    // The languages offered, in list order, by edition.
    static std::vector<LanguageEntry> LanguageEntries(bool regionalEdition);
    // The main edition also shows the community links and the advertising choice.
    static bool ShowsLinksAndAds(bool regionalEdition) { return !regionalEdition; }

    // The widgets, bottom up; registers on the bus.
    void AddComponents() override;
    // The widgets' disposal, then leaves the bus.
    void Dispose() override;
    // The two checkboxes' toggles flip their preference and click; others are ignored.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // The edition the panel is built for.
    bool regionalEdition = LocalizationManager::IsChineseVersion();

    engine::ObjectHandle headerText;
    engine::ObjectHandle languageSelection;
    engine::ObjectHandle introCheckbox;
    engine::ObjectHandle personalAdsCheckbox;
    engine::ObjectHandle externalLinks;
    engine::ObjectHandle exitButtonComponent;
};
