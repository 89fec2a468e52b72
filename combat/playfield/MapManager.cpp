/*
 * Loads the map documents once in Awake and parses one afresh for each GetMap call. An area and
 * stage are turned into a position in mapFiles, and ReadMap takes that text through tile sets,
 * size, a count of layer entries, the layers themselves and finally the objects. The order
 * matters: the counts are checked before Init allocates, and Init must set the height before
 * objects are added. The first tile numbers are also kept in the manager's own fields, which
 * describe only the latest request.
 */
#include "combat/playfield/MapManager.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "combat/playfield/LevelDataManager.h"
#include "core/GameManager.h"
#include "engine/data/XmlDocument.h"
#include "engine/platform/Log.h"
#include "engine/resources/Assets.h"
#include "engine/scene/SceneObject.h"
#include "state/PlayerData.h"

MapManager* MapManager::instance = nullptr;

namespace {

// Unlike ParseToFloat, this tells a real 0 from text that is no number, which ReadMap needs in
// order to refuse a bad position. The fixed format takes no exponent: "1e3" stops at the "e" and
// is refused because text is left over.
std::optional<float> TryParseFloat(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    if (v.empty()) return std::nullopt;
    float f = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f, std::chars_format::fixed);
    // from_chars also takes "nan" and "inf", which are no point on a map.
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(f)) return std::nullopt;
    return f;
}

// Entries of a comma-separated layer: one more than its commas.
int64_t EntryCount(std::string_view s) {
    // Starting at 1 means empty text counts as one entry, so an empty layer of a 1 x 1 map passes
    // this count and is refused later by ParseLayer.
    int64_t n = 1;
    for (char c : s) n += c == ',' ? 1 : 0;
    return n;
}

}  // namespace

MapManager::~MapManager() {
    // Cleared only when it points here, so a duplicate that is destroyed does not unset the real
    // instance.
    if (instance == this) instance = nullptr;
}

void MapManager::ApplySettings(const engine::ComponentSettings& settings) {
    engine::ReadSetting(settings, "mapFiles", mapFilePaths);
}

void MapManager::Awake() {
    if (instance && instance != this) {
        Object().Destroy();
        return;
    }
    instance = this;
    mapFiles.clear();
    for (const std::string& path : mapFilePaths) {
        std::optional<std::string> text = engine::Assets::LoadText(path, ".tmx");
        if (!text) engine::Log::Error("Map " + path + " : document missing");
        // A missing document still takes a slot, because GetMapFileIndex computes positions and
        // skipping one would shift every later map.
        mapFiles.push_back(text.value_or(std::string()));
    }
}

void MapManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int MapManager::GetMapFileIndex(int area, int level, int arena) {
    if (area < 0 || area >= LevelDataManager::AREA_COUNT || level < 0 ||
        level > LevelDataManager::ARENA_STAGE)
        return -1;
    if (level == LevelDataManager::ARENA_STAGE) {
        if (arena < 0) return -1;
        level = LevelDataManager::ConvertArenaStageToMapIndex(arena);
    }
    // The table counts maps from 1, hence the minus 1. Area 1, stage 2 selects map 5, so the
    // position is 1 * 5 + 5 - 1 = 9.
    return area * MAPS_PER_AREA + MAP_SELECTION[static_cast<size_t>(area)][static_cast<size_t>(level)] - 1;
}

std::unique_ptr<MapData> MapManager::GetMap(int area, int level) {
    const GameManager* gm = GameManager::instance;
    const PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    // The arena number matters only when level is the arena stage; without a game manager or
    // player data it is 0.
    return GetMap(area, level, pd ? pd->currentLevelArena : 0);
}

std::unique_ptr<MapData> MapManager::GetMap(int area, int level, int arena) {
    const int index = GetMapFileIndex(area, level, arena);
    if (index < 0 || static_cast<size_t>(index) >= mapFiles.size()) {
        engine::Log::Error("Map of area " + std::to_string(area) + " stage " + std::to_string(level) +
                           " : no such document");
        // ReadMap is not reached on this path, so the numbers of the previous document are cleared
        // here as well.
        firstGids.clear();
        firstGidBackground = firstGidOverlay = firstGidObjects = 0;
        return std::make_unique<MapData>();
    }
    const size_t i = static_cast<size_t>(index);
    return ReadMap(mapFiles[i], i < mapFilePaths.size() ? std::string_view(mapFilePaths[i]) : "document");
}

float MapManager::ParseToFloat(std::string_view v) { return TryParseFloat(v).value_or(0.0f); }

std::unique_ptr<MapData> MapManager::ReadMap(std::string_view document, std::string_view name) {
    firstGids.clear();
    firstGidBackground = firstGidOverlay = firstGidObjects = 0;
    // Every failure returns a fresh 0 x 0 map, and a partly filled one is dropped with its
    // unique_ptr. First tile numbers already read stay in the fields.
    auto fail = [&](const std::string& why) {
        engine::Log::Error("Map " + std::string(name) + " : " + why);
        return std::make_unique<MapData>();
    };

    engine::XmlDocument doc;
    if (!doc.Parse(document)) return fail(doc.Error().empty() ? "not a document" : doc.Error());
    const std::optional<engine::XmlElement> root = doc.Root("map");
    if (!root) return fail("the root is not a map");

    for (const engine::XmlElement& ts : root->Children("tileset")) {
        int gid = 0;
        if (!MapData::ParseGid(ts.Attribute("firstgid"), gid) || gid <= 0 || !ts.HasAttribute("source"))
            return fail("a tile set lacks its first tile number or its source");
        const std::string source = ts.Attribute("source");
        // Only the start of the source decides the kind, and case counts. Anything that is neither
        // "base" nor "overlay" is taken as the object set; when two sets are of one kind, the
        // later one wins.
        if (source.rfind("base", 0) == 0)
            firstGidBackground = gid;
        else if (source.rfind("overlay", 0) == 0)
            firstGidOverlay = gid;
        else
            firstGidObjects = gid;
        firstGids.push_back(gid);
    }

    const int w = root->IntAttribute("width", 0);
    const int h = root->IntAttribute("height", 0);
    if (w <= 0 || h <= 0) return fail("width and height must be whole numbers above 0");

    // Every layer the game reads must hold exactly width x height entries; checked before
    // anything of that size is allocated.
    const int64_t cells = static_cast<int64_t>(w) * h;
    bool hasBase = false;
    for (const engine::XmlElement& layer : root->Children("layer")) {
        const std::string layerName = layer.Attribute("name");
        if (layerName != "base" && layerName != "overlay") continue;
        const std::optional<engine::XmlElement> data = layer.Child("data");
        if (!data || EntryCount(data->Text()) != cells)
            return fail("layer " + layerName + " does not hold " + std::to_string(cells) + " entries");
        // Only the base layer is required. Without an overlay layer, the overlay keeps the zeros
        // from Init, meaning no tiles.
        hasBase = hasBase || layerName == "base";
    }
    if (!hasBase) return fail("no base layer");

    auto map = std::make_unique<MapData>();
    map->Init(w, h);
    for (const engine::XmlElement& layer : root->Children("layer")) {
        // Only the two layers the game reads are sure to have their data, checked above.
        const std::string layerName = layer.Attribute("name");
        if (layerName != "base" && layerName != "overlay") continue;
        const std::string text = layer.Child("data")->Text();
        if (layerName == "base" && !map->ParseBackgroundMap(text))
            return fail("layer base holds an entry that is not a plain tile number");
        if (layerName == "overlay" && !map->ParseBackgroundOverlayMap(text))
            return fail("layer overlay holds an entry that is not a plain tile number");
    }
    map->SetBGMapGid(firstGidBackground);
    map->SetBGMapOverlayGid(firstGidOverlay);
    map->SetMapObjectGid(firstGidObjects);

    for (const engine::XmlElement& group : root->Children("objectgroup")) {
        for (const engine::XmlElement& object : group.Children("object")) {
            // Objects without a tile (the editor's shapes) are not map content.
            if (!object.HasAttribute("gid")) continue;
            int gid = 0;
            if (!MapData::ParseGid(object.Attribute("gid"), gid))
                return fail("an object's tile number is not plain");
            const std::optional<float> x = TryParseFloat(object.Attribute("x"));
            const std::optional<float> y = TryParseFloat(object.Attribute("y"));
            // A missing width counts as 0 and leaves x unchanged. Otherwise half the width moves
            // the point from the left edge to the middle: x 100 with width 64 gives 132.
            const std::optional<float> width = TryParseFloat(object.Attribute("width", "0"));
            if (!x || !y || !width) return fail("an object's position or width is not a number");
            // Numbers near the float limit can still add up to no point at all.
            const float px = *x + *width * 0.5f;
            if (!std::isfinite(px)) return fail("an object lies beyond the range of numbers");
            map->AddMapObject(px, *y, gid);
        }
    }
    return map;
}
