#pragma once

// What the drivers of the end-to-end tests read off the running program, and the save folders
// they prepare and read back: the rectangle the input router holds for an element, a screen's
// component behind a factory handle, the text of a text object, a tutorial's pointing hand as the
// player sees it, and a returning player's autosave written, changed and read by the game's own
// save code (each in a child process, see ChildProcess.h).

#include <functional>
#include <ostream>
#include <string>

#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneObject.h"
#include "state/SaveGame.h"
#include "tests/state/NewGameSupport.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPointer.h"

namespace e2e {

// A screen rectangle, y up.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    bool Holds(int px, int py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.x << ", " << b.y << " " << b.w << " x " << b.h << "]";
}

// The rectangle the input router holds for an element; all 0 when it holds none.
inline Box RectOf(const InputControlElement* e) {
    const InputControlManager* router = InputControlManager::instance;
    if (!router || !e) return {};
    for (const InputControlManager::InputListener& il : router->inputListener)
        if (il.inputControlElement == e) return {il.x, il.y, il.width, il.height};
    return {};
}

// The component T on the object behind a handle, or null.
template <class T>
T* ScreenOf(const engine::ObjectHandle& h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<T>() : nullptr;
}

// The text a text object shows; "" when it is gone.
inline std::string TextOf(const engine::ObjectHandle& h) {
    const engine::SceneObject* o = h.Get();
    const auto* mesh = o ? o->GetComponent<engine::TextMesh>() : nullptr;
    return mesh ? mesh->text : std::string();
}

// A hand as the player sees it: where its fingertip is on the screen (the hand's body reaches
// back from it against the direction it points) and how far it has faded in.
struct Hand {
    float x = 0, y = 0, status = 0;
    bool made = false;
};

inline Hand HandOf(const engine::ObjectHandle& h) {
    const engine::SceneObject* o = h.Get();
    const TutorialPointer* p = o ? o->GetComponent<TutorialPointer>() : nullptr;
    const engine::SceneObject* arrow = p ? p->arrow.Get() : nullptr;
    if (!arrow) return {};
    const engine::Vec3 at = arrow->WorldPosition();
    return {at.x, at.y, p->arrowStatus, true};
}

// Writes a returning player's autosave into dataDir: a new game saved at 11:00 on 1 March 2025
// (an hour before the runs' clock), past the first sales, after prepare changed it. 0 when saved.
inline int WriteReturningSave(const std::string& dataDir, const std::function<void(GameManager&)>& prepare) {
    engine::DataFolder::SetRoot(dataDir);
    engine::PreferenceStore::Instance().Load();
    engine::Clock::SetFixed(engine::Clock::TicksOf(2025, 3, 1, 11));
    GameManager::javaEpoch = engine::Clock::UNIX_EPOCH_TICKS;
    GameManager gm;
    GameManager::instance = &gm;
    save_test::MakeNewGame(gm);
    // The cooking and the selling lessons have played and their quests are done.
    TutorialManager& tm = *gm.tutorialManager;
    tm.AddTutorialSolved(TutorialData::TutorialEvent::TUTORIAL_PRODUCE_FOOD);
    tm.AddTutorialSolved(TutorialData::TutorialEvent::TUTORIAL_SELL_FOOD);
    tm.AddTutorialQuestSolved(TutorialData::TutorialQuest::TUTORIAL_QUEST_PRODUCE_FOOD);
    tm.AddTutorialQuestSolved(TutorialData::TutorialQuest::TUTORIAL_QUEST_SELL_FOOD);
    prepare(gm);
    // Ten seconds played: past the guard that holds back an autosave right after the last one.
    gm.playerData->sessionPlayTimeHP += 10;
    const bool saved = SaveGame::Save(SaveGame::AUTOSAVE);
    GameManager::instance = nullptr;
    return saved ? 0 : 1;
}

// Loads the autosave in dataDir with the game's own loader, lets edit change the loaded game and
// saves it again as the newest autosave, with the clock at `at`. 0 when saved.
inline int EditAutosave(const std::string& dataDir, int64_t at,
                        const std::function<void(GameManager&)>& edit) {
    engine::DataFolder::SetRoot(dataDir);
    engine::PreferenceStore::Instance().Load();
    engine::Clock::SetFixed(at);
    GameManager::javaEpoch = engine::Clock::UNIX_EPOCH_TICKS;
    GameManager gm;
    GameManager::instance = &gm;
    save_test::MakeNewGame(gm);
    bool saved = false;
    if (SaveGame::Load(SaveGame::AUTOSAVE)) {
        edit(gm);
        gm.playerData->sessionPlayTimeHP += 10;
        saved = SaveGame::Save(SaveGame::AUTOSAVE);
    }
    GameManager::instance = nullptr;
    return saved ? 0 : 1;
}

// Loads the autosave in dataDir with the game's own loader and returns what read finds in it
// (0 to 254); 255 when nothing loads.
inline int ReadAutosave(const std::string& dataDir, const std::function<int(GameManager&)>& read) {
    engine::DataFolder::SetRoot(dataDir);
    engine::PreferenceStore::Instance().Load();
    GameManager gm;
    GameManager::instance = &gm;
    save_test::MakeNewGame(gm);
    const int result = SaveGame::Load(SaveGame::AUTOSAVE) ? read(gm) : 255;
    GameManager::instance = nullptr;
    return result;
}

}  // namespace e2e
