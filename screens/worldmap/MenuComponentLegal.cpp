#include "screens/worldmap/MenuComponentLegal.h"

#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/LocalizationManager.h"
#include "core/PrefabFactory.h"
#include "engine/app/Screen.h"
#include "engine/platform/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "screens/worldmap/MenuLegal.h"

void MenuComponentLegal::Create(MenuLegal* screen, float z) {
    if (screen) screenObject_ = screen->Object().Handle();
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    if (engine::SceneObject* text = PrefabFactory::Create(PrefabFactory::EMPTY_TEXT_PREFAB)) {
        text->SetParent(&Object());
        const float scale = GameManager::instance ? GameManager::instance->GetDefaultScale() : 1.0f;
        text->transform.localPosition = {w / 2, h / 2, 0};
        text->transform.localScale = {GameManager::DEFAULT_TEXT_SIZE * scale,
                                      GameManager::DEFAULT_TEXT_SIZE * scale, 1};
        if (auto* mesh = text->GetComponent<engine::TextMesh>()) {
            const std::string line = LocalizationManager::instance
                                         ? LocalizationManager::instance->GetText("LEGAL_TAP_TO_ACCEPT")
                                         : "";
            mesh->SetText(line);
        }
        textObject = text->Handle();
    }
    if (InputControlManager::instance) InputControlManager::instance->Register(this, 0, 0, w, h, z);
}

void MenuComponentLegal::Dispose() {
    if (disposed) return;
    disposed = true;
    engine::Log::Info("Legal consent accepted");
    if (InputControlManager::instance) InputControlManager::instance->Unregister(this);
    if (GameManager* gm = GameManager::instance) {
        gm->needsAcceptLegal = false;
        gm->showMenuLegal = false;
    }
    if (engine::SceneObject* screen = screenObject_.Get()) screen->Destroy();
}

bool MenuComponentLegal::OnClick(float x, float y, int touchID) {
    Dispose();
    return true;
}
