#include "core/PrefabFactory.h"

// Until the localisation manager exists every template is made for German (0), which uses the
// ordinary text templates like every language but the two Chinese ones.
int PrefabFactory::CurrentLanguageId() { return 0; }
