/*
 * Builds the further options panel and keeps its two checkbox preferences. AddComponents reads the
 * stored values to set the widgets' first state, then registers on the bus; from then on a toggle
 * event flips the stored value. The edition decides which languages are listed and whether the
 * links and the advertising choice appear at all.
 */
#include "screens/worldmap/MenuComponentMore.h"

#include "core/AdManager.h"
#include "core/AnalyticsManager.h"
#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/LocalizationManager.h"
#include "core/PersonalAds.h"
#include "engine/platform/PreferenceStore.h"
#include "screens/worldmap/ComponentExternalLinks.h"
#include "screens/worldmap/OptionScreens.h"
#include "ui/ComponentCheckbox.h"
#include "ui/ComponentDropdown.h"
#include "ui/ComponentFullButton.h"

namespace {

using ET = GameEventManager::EventType;
using optionscreens::LEFT;
using optionscreens::SPACING;

// The stored choice of the automatic language.
constexpr int kAutomatic = -1;

engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }

}  // namespace

// Both editions start with automatic, stored as -1, and English. The regional one adds the two
// Chinese scripts, the main one German and Russian, so either list has four entries.
std::vector<MenuComponentMore::LanguageEntry> MenuComponentMore::LanguageEntries(bool regional) {
    std::vector<LanguageEntry> entries{{"LANGUAGE_AUTOMATIC", kAutomatic},
                                       {"LANGUAGE_EN", LocalizationManager::ENGLISH}};
    if (regional) {
        entries.push_back({"LANGUAGE_ZH_TRAD", LocalizationManager::CHINESE_TRADITIONAL});
        entries.push_back({"LANGUAGE_ZH_SIMP", LocalizationManager::CHINESE_SIMPLIFIED});
    } else {
        entries.push_back({"LANGUAGE_DE", LocalizationManager::GERMAN});
        entries.push_back({"LANGUAGE_RU", LocalizationManager::RUSSIAN});
    }
    return entries;
}

// Widgets stack upwards in the order they are appended, so the code reads from the bottom row to
// the title.
void MenuComponentMore::AddComponents() {
    // Bottom up: reset, links, advertising, intro, language, title.
    if (ComponentFullButton* row =
            optionscreens::AddButtonRow(*this, 1, optionscreens::TITLE_FONT_SIZE, exitButtonComponent))
        row->AddButton(ET::GAME_EVENT_OPEN_RESET_CONFIRM, 0, GameTexts::GetText("RESET_GAME"), true, false);

    // Worked out once and used for both blocks below, so the links and the advertising checkbox
    // appear or stay away together.
    const bool linksAndAds = ShowsLinksAndAds(regionalEdition);
    if (linksAndAds)
        if (auto* links =
                PrefabFactory::CreateWith<ComponentExternalLinks>(PrefabFactory::COMPONENT_EXTERNAL_LINKS)) {
            links->Create(this, width, optionscreens::DOUBLE_BUTTON_FONT_SIZE, SPACING, scale);
            AppendComponent(links, LEFT);
            externalLinks = links->Object().Handle();
        }
    // The box shows what the advertising adapters act on: the stored answer, absent counting as
    // not allowed, so that the box and the answer never disagree.
    if (linksAndAds)
        optionscreens::AddCheckbox(*this, GameTexts::GetText("PERSONLIZED_ADS_TOGGLE"),
                                   PersonalAds::Allowed(), ET::GAME_EVENT_TOGGLE_PERSONALIZED_ADS,
                                   ET::GAME_EVENT_TOGGLE_PERSONALIZED_ADS, personalAdsCheckbox);
    // Ticked only when the stored value is 1; a missing one counts as 0. The same event is passed
    // for both event arguments, so the handler works out the new state from the preference.
    optionscreens::AddCheckbox(*this, GameTexts::GetText("START_WITH_INTRO"),
                               Prefs().GetInt(START_WITH_INTRO, 0) == 1, ET::GAME_EVENT_TOGGLE_INTRO,
                               ET::GAME_EVENT_TOGGLE_INTRO, introCheckbox);

    if (auto* dropdown = PrefabFactory::CreateWith<ComponentDropdown>(PrefabFactory::COMPONENT_DROPDOWN)) {
        const LocalizationManager* lm = LocalizationManager::instance;
        // A language that was never chosen reads as automatic.
        const int stored = Prefs().GetInt(LocalizationManager::LANGUAGE_SELECTED, kAutomatic);
        // Without a localization manager the caption is still found, through the display name key
        // of the stored ID.
        const std::string shown = lm ? lm->GetLanguageStringByID(stored)
                                     : GameTexts::GetText(LocalizationManager::DisplayNameKey(stored));
        dropdown->Create(this, GameTexts::GetText("LANGUAGE"), ET::GAME_EVENT_CHANGE_LANGUAGE_SELECTED, shown,
                         DROPDOWN_RATIO, width - 2 * LEFT, DROPDOWN_HEIGHT);
        for (const LanguageEntry& e : LanguageEntries(regionalEdition))
            dropdown->AddElement(GameTexts::GetText(e.textKey), e.id);
        AppendComponent(dropdown, LEFT);
        languageSelection = dropdown->Object().Handle();
    }
    optionscreens::AddTitle(*this, GameTexts::GetText("MORE"), headerText);
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void MenuComponentMore::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

// The events are requests to flip, not new values: each case reads the preference, stores the
// opposite and plays the click.
void MenuComponentMore::OnEventReceived(const GameEventManager::GameEvent& ge) {
    switch (ge.eventType) {
        case ET::GAME_EVENT_TOGGLE_PERSONALIZED_ADS: {
            // The new answer is stored first, then passed to the advertising and analytics
            // managers, so that they follow the change at once. If there is no game manager, the
            // answer is stored all the same.
            const bool allowed = !PersonalAds::Allowed();
            PersonalAds::Store(allowed);
            if (GameManager* gm = GameManager::instance) {
                if (AdManager* ads = gm->GetAdManager()) ads->SetPersonalAds(allowed);
                if (AnalyticsManager* analytics = gm->GetAnalyticsManager())
                    analytics->SetPersonalAds(allowed);
            }
            optionscreens::Click();
            break;
        }
        case ET::GAME_EVENT_TOGGLE_INTRO:
            // One minus the stored value swaps 0 and 1, and a missing value becomes 1. This relies
            // on nothing but 0 or 1 being stored under the key.
            Prefs().SetInt(START_WITH_INTRO, 1 - Prefs().GetInt(START_WITH_INTRO, 0));
            Prefs().Save();
            optionscreens::Click();
            break;
        default:
            break;
    }
}
