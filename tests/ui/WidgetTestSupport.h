#pragma once

// The menu kit's test world plus what the widgets read: the language manager over the shipped
// language files (English, its preference in a temporary data folder), a player record, the sound
// manager, and a screen and panel at scale 1 whose screen sits at input depth 50.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/LocalizationManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/TextMesh.h"
#include "hud/InfoTouchText.h"
#include "state/PlayerData.h"
#include "tests/ui/MenuTestSupport.h"
#include "ui/BaseMenu.h"
#include "ui/MenuBaseComponent.h"

namespace widgettest {

// A panel that records the cards its grids hand it.
class RecordingPanel : public MenuBaseComponent {
public:
    std::vector<engine::SceneObject*> clicked, pressed;
    void OnObjectClicked(engine::SceneObject* o) override { clicked.push_back(o); }
    void OnObjectPressed(engine::SceneObject* o) override { pressed.push_back(o); }
};

class WidgetTest : public menutest::MenuTest {
protected:
    static constexpr float kScreenZ = 50;

    void SetUp() override {
        MenuTest::SetUp();
        std::string tmpl = "/tmp/quorbel-widgets-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dataDir = tmpl;
        engine::DataFolder::SetRoot(dataDir);
        prefs = std::make_unique<engine::PreferenceStore>("prefs.json");
        LocalizationManager::preferenceStore = prefs.get();
        engine::SystemInfo::SetLanguage("en_US.UTF-8");
        engine::SceneObject* lmObject = PrefabFactory::Create(PrefabFactory::LOCALIZATION_MANAGER);
        ASSERT_NE(lmObject, nullptr);
        lm = lmObject->GetComponent<LocalizationManager>();
        ASSERT_EQ(lm->currentLanguageID, LocalizationManager::ENGLISH);
        gm.playerData = std::make_unique<PlayerData>();
        pd = gm.playerData.get();
        engine::SceneObject* soundObject = PrefabFactory::Create(PrefabFactory::SOUND_MANAGER);
        ASSERT_NE(soundObject, nullptr);
        sound = soundObject->GetComponent<SoundManager>();
        sound->Create();
        gm.soundManager = engine::Ref<SoundManager>(sound);
        screen = engine::Scene::Get().CreateObject("screen")->AddComponent<BaseMenu>();
        screen->Create(kScreenZ, 1, 0, 1);
        panel = engine::Scene::Get().CreateObject("panel")->AddComponent<RecordingPanel>();
        panel->menuParent = engine::Ref<BaseMenu>(screen);
        panel->scale = 1;
        panel->width = 800;
    }
    void TearDown() override {
        MenuTest::TearDown();
        gm.playerData.reset();
        LocalizationManager::preferenceStore = nullptr;
        engine::SystemInfo::SetLanguage("");
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // The widget component W of a new object from template path, at world position p (scale 1).
    template <class W>
    W* Make(const std::string& path, engine::Vec3 p = {0, 0, 0}) {
        engine::SceneObject* object = PrefabFactory::Create(path);
        EXPECT_NE(object, nullptr) << path;
        if (!object) return nullptr;
        object->transform.localPosition = p;
        W* w = object->GetComponent<W>();
        EXPECT_NE(w, nullptr) << path;
        return w;
    }
    // The text shown by a text object, "" when it has none.
    static std::string TextOf(const engine::ObjectHandle& h) {
        const engine::SceneObject* o = h.Get();
        const auto* mesh = o ? o->GetComponent<engine::TextMesh>() : nullptr;
        return mesh ? mesh->text : std::string();
    }
    // The tooltips alive in the scene.
    static std::vector<InfoTouchText*> Tooltips() {
        std::vector<InfoTouchText*> out;
        for (engine::SceneObject* root : engine::Scene::Get().Roots()) root->GetComponentsInChildren(out);
        return out;
    }

    std::string dataDir;
    std::unique_ptr<engine::PreferenceStore> prefs;
    LocalizationManager* lm = nullptr;
    PlayerData* pd = nullptr;
    SoundManager* sound = nullptr;
    BaseMenu* screen = nullptr;
    RecordingPanel* panel = nullptr;
};

}  // namespace widgettest
