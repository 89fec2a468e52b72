// A combat tile-map document as a mission reads it: the map reader loads its document from the
// assets folder, the playfield is made and asks it for the stage's map, and the terrain is built
// from the map as the mission's loading builds it (tile ids, decorations and markers, wall runs,
// deep water, the water and swamp masks), then everything is destroyed at the end of the frame.
// The tile-set atlases are left out: without them a tile is only its id, which is what the
// masks and colliders use, and a large map does not make a scene object per cell.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "combat/playfield/MapManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "core/GameComponents.h"
#include "core/PrefabFactory.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/Screen.h"
#include "engine/platform/Random.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

using fuzz::Expect;

std::string documentPath;
MapManager* reader = nullptr;

// What the reader promises of every map it hands out: empty, or of positive size with both
// layers exactly width x height tile numbers in the tile range.
void CheckMap(const MapData& map) {
    if (map.width == 0 && map.height == 0) {
        Expect(map.backgroundMap.empty() && map.backgroundOverlayMap.empty() && map.mapObjects.empty(),
               "an empty map holds tiles or objects");
        return;
    }
    Expect(map.width > 0 && map.height > 0, "a map has a size below 1");
    const std::size_t cells = static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height);
    Expect(map.backgroundMap.size() == cells && map.backgroundOverlayMap.size() == cells,
           "a layer does not hold width x height entries");
    for (const std::vector<int>* layer : {&map.backgroundMap, &map.backgroundOverlayMap})
        for (int id : *layer)
            Expect(id >= 0 && static_cast<unsigned>(id) <= MapData::MAX_GID, "a tile number is out of range");
    for (const MapData::MapObject& object : map.mapObjects)
        Expect(std::isfinite(object.x) && std::isfinite(object.y), "an object lies at no finite point");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string root;
    documentPath = fuzz::ScratchFile("tilemap", "Maps/Fuzz.tmx", &root);
    // The playfield, its squad, decorations and colliders are made from the game's templates.
    std::error_code ec;
    std::filesystem::create_directory_symlink(std::filesystem::path(QUORBEL_ASSET_DIR) / "Prefabs",
                                              std::filesystem::path(root) / "Prefabs", ec);
    if (ec) fuzz::Fail("cannot link the templates into " + root);
    engine::Assets::SetRoot(root);
    fuzz::QuietLog();
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::Screen::SetSize(1920, 1080);
    engine::SceneObject* object = engine::Scene::Get().CreateObject("MapManager");
    reader = object->AddComponent<MapManager>();
    reader->mapFilePaths = {"Maps/Fuzz"};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile(documentPath, std::string_view(reinterpret_cast<const char*>(data), size));
    // The same leave-out of destructables for every input, so that a finding reproduces.
    engine::Random::Seed(1);
    reader->Awake();
    engine::Scene& scene = engine::Scene::Get();
    const std::size_t before = scene.ObjectCount();

    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::PLAYFIELD_MANAGER);
    PlayfieldManager* pf = object ? object->GetComponent<PlayfieldManager>() : nullptr;
    Expect(pf != nullptr, "the playfield cannot be made");
    // The first stage of the first area, whose map is the reader's first document.
    pf->Create();
    CheckMap(*pf->mapData);
    pf->BuildTerrain();

    pf->Dispose();
    object->Destroy();
    scene.EndFrame();
    Expect(scene.ObjectCount() == before, "objects outlived their destruction");
    return 0;
}
