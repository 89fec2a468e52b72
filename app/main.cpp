/*
 * Parses the command line, initialises the engine and registers the game's components, then runs
 * the app with a callback that builds either the demo scene or the loader object. Help exits with
 * 0, bad options with 2 and a failed Init with 1.
 */
#include <cstdio>

#include "core/DemoScene.h"
#include "core/GameComponents.h"
#include "core/PrefabFactory.h"
#include "engine/app/App.h"
#include "engine/app/RunOptions.h"

namespace {

// The template of the start scene's one object, which brings up the whole game.
const char* const kLoaderTemplate = "Prefabs/Loader";

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = engine::RunOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "quorbel: %s\n%s", error.c_str(), engine::RunOptions::Usage());
        return 2;
    }
    if (options->showHelp) {
        std::fputs(engine::RunOptions::Usage(), stdout);
        return 0;
    }
    engine::App app(*options);
    if (!app.Init()) return 1;
    // Component types are registered before Run, so they are known when the callback builds its
    // objects.
    RegisterGameComponents();
    if (options->demo) {
        RegisterDemoComponents();
        return app.Run([] { BuildDemoScene(); });
    }
    return app.Run([] { PrefabFactory::Create(kLoaderTemplate); });
}
