/*
 * Turns the text of a tile map's layers and objects into numbers. Init has to run first: the size
 * of the zeroed ground layer is the entry count ParseLayer demands for either layer, and the
 * totalHeight set there is what AddMapObject subtracts y from. One piece refused by ParseGid
 * rejects its whole layer.
 */
#include "combat/playfield/MapData.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "combat/playfield/PlayfieldManager.h"

namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

void MapData::Init(int w, int h) {
    width = w;
    height = h;
    // Zero cells when either side is 0 or less; both factors are widened first so the product is
    // not taken in int.
    const size_t cells = w > 0 && h > 0 ? static_cast<size_t>(w) * static_cast<size_t>(h) : 0;
    backgroundMap.assign(cells, 0);
    backgroundOverlayMap.assign(cells, 0);
    mapObjects.clear();
    totalHeight = static_cast<float>(h) * static_cast<float>(PlayfieldManager::TILESIZE);
}

bool MapData::ParseGid(std::string_view s, int& out) {
    s = Trim(s);
    if (s.empty()) return false;
    uint64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Stopping before the end means stray characters, so "12a" and "-1" both fail.
    if (ec != std::errc() || end != s.data() + s.size() || v > MAX_GID) return false;
    out = static_cast<int>(v);
    return true;
}

bool MapData::ParseLayer(std::string_view s, std::vector<int>& layer) const {
    const size_t cells = backgroundMap.size();
    // Each entry but the last needs a digit and a comma, so "1,2,3" (5 characters) reserves at
    // most 3.
    std::vector<int> values;
    // Bounded by the text, whatever size the document claims.
    values.reserve(std::min(cells, s.size() / 2 + 1));
    size_t start = 0;
    while (true) {
        const size_t comma = s.find(',', start);
        const std::string_view entry =
            s.substr(start, comma == std::string_view::npos ? s.npos : comma - start);
        int v = 0;
        if (!ParseGid(entry, v) || values.size() >= cells) return false;
        values.push_back(v);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (values.size() != cells) return false;
    layer = std::move(values);
    return true;
}

bool MapData::ParseBackgroundMap(std::string_view s) { return ParseLayer(s, backgroundMap); }

bool MapData::ParseBackgroundOverlayMap(std::string_view s) { return ParseLayer(s, backgroundOverlayMap); }

void MapData::AddMapObject(float px, float py, int id) { mapObjects.push_back({px, totalHeight - py, id}); }
