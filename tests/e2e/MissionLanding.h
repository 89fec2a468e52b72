#pragma once

// When the drone sets the family down on a stage started by the --level run option, found by a
// headless run of its own whose only input is the legal consent's "yes": the scripts of mission
// tests time their input from the landing that the run shows, instead of from a guessed second.
// The game runs with a fixed frame time, so a later run with the same start lands in the same
// frame. One run per stage and process.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Squad.h"
#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/app/App.h"
#include "engine/app/RunOptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace e2e {

// Records the game time of the first frame with the family on the ground.
class LandingWatch : public engine::Behaviour {
public:
    double* landedAt = nullptr;
    void Update(float) override {
        const GameManager* gm = GameManager::instance;
        if (!landedAt || *landedAt >= 0 || !gm || gm->isLoading || !gm->showPlayfield) return;
        const PlayfieldManager* pf = gm->playfieldManager.Get();
        const Squad* sq = pf ? pf->squad.Get() : nullptr;
        if (sq && !sq->droneTransportEnterMode && engine::App::Current())
            *landedAt = engine::App::Current()->Time();
    }
};

// The landing's game time on stage (area, stage), both from 1, at 1920 x 1080 after the consent's
// "yes" at consentAt seconds; -1 when the family did not land within 20 s.
inline double LandingTime(int area = 1, int stage = 1, double consentAt = 2.8) {
    static std::map<std::pair<int, int>, double> known;
    const auto key = std::pair{area, stage};
    if (const auto it = known.find(key); it != known.end()) return it->second;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quorbel-landing-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "input.txt") << "@" << consentAt << "s tap 1230 322\n";
    engine::RunOptions options;
    options.headless = true;
    options.width = 1920;
    options.height = 1080;
    options.seconds = 20;
    options.script = (dir / "input.txt").string();
    options.dataDir = (dir / "data").string();
    options.logFile = (dir / "run.log").string();
    options.level = key;
    options.skipIntro = true;
    options.skipTutorials = true;
    double landedAt = -1;
    {
        engine::App app(options);
        if (app.Init()) {
            RegisterGameComponents();
            app.Run([&landedAt] {
                PrefabFactory::Create("Prefabs/Loader");
                engine::Scene::Get().CreateObject("LandingWatch")->AddComponent<LandingWatch>()->landedAt =
                    &landedAt;
            });
        }
    }
    std::filesystem::remove_all(dir);
    known[key] = landedAt;
    return landedAt;
}

}  // namespace e2e
