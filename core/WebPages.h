#pragma once

#include <string>

// The addresses of the web pages the game opens: privacy policy and terms of use (German,
// English, regional edition), the social-network page, the community chat and the store pages.
// Settings of the application; the game manager holds one set.
struct WebPages {
    std::string privacyGerman = "https://quorbel.example/de/datenschutz";
    std::string privacyEnglish = "https://quorbel.example/en/privacy";
    std::string privacyRegional = "https://quorbel.example/zh/privacy";
    std::string termsGerman = "https://quorbel.example/de/nutzungsbedingungen";
    std::string termsEnglish = "https://quorbel.example/en/terms";
    std::string termsRegional = "https://quorbel.example/zh/terms";
    std::string socialNetwork = "https://quorbel.example/community/social";
    std::string communityChat = "https://quorbel.example/community/chat";
    std::string storePage = "https://quorbel.example/store";
    std::string storePageRegional = "https://quorbel.example/zh/store";

    // The page for the edition and the language in use: the regional edition has its own, language
    // 0 (German) gets the German page, every other language the English one.
    const std::string& Privacy(bool regionalEdition, int languageId) const {
        return regionalEdition ? privacyRegional : languageId == 0 ? privacyGerman : privacyEnglish;
    }
    const std::string& Terms(bool regionalEdition, int languageId) const {
        return regionalEdition ? termsRegional : languageId == 0 ? termsGerman : termsEnglish;
    }
    const std::string& Store(bool regionalEdition) const {
        return regionalEdition ? storePageRegional : storePage;
    }
};
