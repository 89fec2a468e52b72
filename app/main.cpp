#include <cstdio>

#include "core/DemoScene.h"
#include "core/GameComponents.h"
#include "engine/app/App.h"
#include "engine/app/RunOptions.h"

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
    RegisterGameComponents();
    RegisterDemoComponents();
    return app.Run([] { BuildDemoScene(); });
}
