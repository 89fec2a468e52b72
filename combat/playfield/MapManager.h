#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/playfield/MapData.h"
#include "engine/scene/Component.h"

// Holds the combat tile-map documents (five per area, 50 in all) and reads the one a stage
// needs into a MapData. The first one made becomes the instance and stays for the whole run; a
// later one destroys its own object.
//
// A document is outside input: a document that is not a map of positive size with exactly
// width x height plain tile numbers in each of its "base" and "overlay" layers, or that places a
// tile object at no finite point, gives one log line and an empty map, never a crash.
class MapManager : public engine::Behaviour {
public:
    // Which of its area's five maps (1..5) each stage uses, by area and stage index.
    static constexpr std::array<std::array<int, 20>, 10> MAP_SELECTION{{
        {1, 2, 4, 3, 5, 2, 1, 3, 5, 4, 2, 1, 5, 4, 3, 2, 1, 3, 5, 4},
        {3, 1, 5, 2, 4, 1, 3, 2, 4, 5, 2, 1, 5, 3, 2, 4, 1, 5, 3, 4},
        {1, 2, 3, 4, 2, 1, 3, 2, 4, 1, 2, 4, 3, 1, 4, 2, 3, 1, 3, 4},
        {1, 2, 3, 4, 2, 1, 3, 2, 4, 1, 2, 4, 3, 1, 4, 2, 3, 1, 3, 4},
        {1, 2, 3, 4, 2, 1, 3, 2, 4, 1, 2, 4, 3, 1, 4, 2, 3, 1, 3, 4},
        {1, 2, 3, 4, 2, 1, 3, 2, 4, 1, 2, 4, 3, 1, 4, 2, 3, 1, 3, 4},
        {1, 2, 3, 4, 2, 1, 3, 2, 4, 1, 2, 4, 3, 1, 4, 2, 3, 1, 3, 4},
        {1, 3, 2, 4, 3, 1, 2, 3, 4, 1, 3, 4, 2, 1, 4, 3, 2, 1, 2, 4},
        {1, 2, 3, 4, 2, 1, 3, 2, 4, 1, 2, 4, 3, 1, 4, 2, 3, 1, 3, 4},
        {1, 2, 3, 4, 2, 1, 3, 2, 4, 1, 2, 4, 3, 1, 4, 2, 3, 1, 3, 4},
    }};
    // Documents per area.
    static constexpr int MAPS_PER_AREA = 5;

    // The live tile-map reader, or null.
    static MapManager* instance;

    ~MapManager() override;

    // --- life cycle ---
    // Reads "mapFiles" (resource paths of the 50 documents, in area order) from the template.
    void ApplySettings(const engine::ComponentSettings& settings) override;
    // Takes the instance, or destroys its own object when another reader holds it; then loads
    // the documents (one log line per document that is missing).
    void Awake() override;
    void OnDestroy() override;

    // --- reading ---
    // The map of a stage: area 0..9, stage 0..19 or the arena stage (then the map of the stage
    // the arena number is played on). An empty map (logged) outside the table or for a document
    // that fails. The first form uses the running mission's arena number.
    std::unique_ptr<MapData> GetMap(int area, int level);
    std::unique_ptr<MapData> GetMap(int area, int level, int arena);
    // The position in mapFiles of a stage's document, or -1 outside the table.
    static int GetMapFileIndex(int area, int level, int arena);
    // Reads one document; `name` names it in the log line of a failure. Resets the three first
    // tile numbers before it reads.
    std::unique_ptr<MapData> ReadMap(std::string_view document, std::string_view name);
    // A decimal number with a point and an optional fraction ("100.5", "252"); 0 for anything else.
    static float ParseToFloat(std::string_view v);

    // Resource paths of the documents, from the template.
    std::vector<std::string> mapFilePaths;
    // The documents' texts, by position (empty for a missing one).
    std::vector<std::string> mapFiles;
    // The first tile numbers of the tile sets of the last document read, in document order.
    std::vector<int> firstGids;
    // First tile number of the ground, overlay and object tile sets of the last document read;
    // 0 unless that document names the tile set.
    int firstGidBackground = 0;
    int firstGidOverlay = 0;
    int firstGidObjects = 0;
};
