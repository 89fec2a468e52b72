#include "core/LocalizationManager.h"
#include "core/PrefabFactory.h"

// Before the localisation manager exists, templates are made as for German (0), which uses the
// ordinary text templates like every language but the two Chinese ones.
int PrefabFactory::CurrentLanguageId() {
    return LocalizationManager::instance ? LocalizationManager::instance->currentLanguageID : 0;
}
