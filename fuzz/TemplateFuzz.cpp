// A template as the game makes an object from it: the file read and parsed, the object tree
// built, every component made by its class name and given its settings, the creation hooks run,
// and the tree destroyed again at the end of the frame.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/GameComponents.h"
#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "engine/app/EngineComponents.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

const std::string PATH = "Prefabs/Fuzz";

std::string templateFile;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    std::string root;
    templateFile = fuzz::ScratchFile("template", PATH + ".json", &root);
    engine::Assets::SetRoot(root);
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    // The game's singletons exist before any other template is made: a template naming one of
    // them makes a second copy, which removes itself, as in the game.
    static engine::PreferenceStore choice("fuzz-preferences.json");
    LocalizationManager::preferenceStore = &choice;
    static LocalizationManager localization;
    LocalizationManager::instance = &localization;
    static GameEventManager events;
    GameEventManager::instance = &events;
    static GameManager game;
    GameManager::instance = &game;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile(templateFile, std::string_view(reinterpret_cast<const char*>(data), size));
    engine::TemplateLibrary& library = engine::TemplateLibrary::Get();
    library.ClearCache();
    engine::Scene& scene = engine::Scene::Get();
    if (engine::SceneObject* root = library.Instantiate(PATH)) root->Destroy();
    for (engine::SceneObject* object : scene.Roots()) object->Destroy();
    scene.EndFrame();
    fuzz::Expect(scene.ObjectCount() == 0, "objects outlived their destruction");
    // Nothing of this input stays allocated, so that libFuzzer can tell a leak.
    library.ClearCache();
    return 0;
}
