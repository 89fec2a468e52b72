/*
 * Looks up display texts through the localisation manager and substitutes values for placeholders.
 */
#include "core/GameTexts.h"

#include "core/LocalizationManager.h"

std::string GameTexts::GetText(std::string_view key) {
    if (LocalizationManager::instance) return LocalizationManager::instance->GetText(key);
    return std::string(key);
}

std::string GameTexts::Replace(std::string text, std::string_view placeholder, std::string_view value) {
    // An empty placeholder matches at every position, so the loop would never end.
    if (placeholder.empty()) return text;
    // Searching resumes behind the inserted value, so a value containing the placeholder is not
    // expanded again.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}
