#pragma once

#include <string_view>
#include <vector>

// A combat tile map as read from its document: the size in tiles, the ground and overlay layers
// of tile numbers, the first tile number of each tile set, and the placed objects with their
// points turned into playfield coordinates (y grows upwards). Owned by whoever asked for it.
class MapData {
public:
    // A placed tile object of the map.
    struct MapObject {
        // Middle of the object's bottom edge in playfield units, y measured upwards.
        float x = 0;
        float y = 0;
        // The object's tile number.
        int id = 0;
    };

    // Map size in tiles; 0 x 0 for a map that could not be read.
    int width = 0;
    int height = 0;
    // Tile numbers of the ground ("base") and overlay layers, row by row from the top row of the
    // map, left to right; 0 is no tile. width x height entries each.
    std::vector<int> backgroundMap;
    std::vector<int> backgroundOverlayMap;
    // The placed objects in document order.
    std::vector<MapObject> mapObjects;
    // First tile number of the ground, overlay and object tile sets.
    int bgMapGidOffset = 0;
    int bgMapOverlayGidOffset = 0;
    int mapObjectGidOffset = 0;
    // height x TILESIZE: the map's height in playfield units.
    float totalHeight = 0;

    // Sets the size, allocates both layers with w x h zeros, empties the objects.
    void Init(int w, int h);
    // Reads a layer's comma-separated tile numbers into the ground or overlay layer. False, and
    // the layer left as it was, unless there are exactly width x height entries, each a plain
    // tile number (digits only: no sign, no flip bits above the 28-bit tile range).
    bool ParseBackgroundMap(std::string_view s);
    bool ParseBackgroundOverlayMap(std::string_view s);
    // Appends an object at document point (x, y): y is turned upwards (totalHeight - y).
    void AddMapObject(float px, float py, int id);
    void SetBGMapGid(int g) { bgMapGidOffset = g; }
    void SetBGMapOverlayGid(int g) { bgMapOverlayGidOffset = g; }
    void SetMapObjectGid(int g) { mapObjectGidOffset = g; }

    // Largest tile number a layer entry or an object may carry; the bits above it are the
    // editor's flip flags, which the game does not draw.
    static constexpr unsigned MAX_GID = 0x0FFFFFFF;
    // Reads one plain tile number (surrounding blanks and line breaks allowed); false otherwise.
    static bool ParseGid(std::string_view s, int& out);

private:
    bool ParseLayer(std::string_view s, std::vector<int>& layer) const;
};
