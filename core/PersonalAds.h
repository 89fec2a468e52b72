#pragma once

#include "engine/platform/PreferenceStore.h"

// The player's answer on personalised advertising, kept in the preference "personal_ads": 1
// allowed, 0 not. An absent value counts as not allowed, for the advertising and the analytics
// adapters alike.
struct PersonalAds {
    static constexpr const char* PREFERENCE = "personal_ads";
    static constexpr int DEFAULT = 0;

    static bool Allowed() { return engine::PreferenceStore::Instance().GetInt(PREFERENCE, DEFAULT) == 1; }
    // Stores the answer and saves the preferences at once.
    static void Store(bool allowed) {
        engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
        prefs.SetInt(PREFERENCE, allowed ? 1 : 0);
        prefs.Save();
    }
};
