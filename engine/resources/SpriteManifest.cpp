/*
 * Collects sprite descriptions from JSON files under the assets root into one table keyed by
 * resource path. LoadFolder empties the table, gathers the files in sorted order and passes the
 * text of each readable one to AddText, which parses it, walks its three sections and lets an
 * EntryReader turn each node into an entry. A faulty entry is logged and skipped without spoiling
 * its neighbours. The first accepted listing of a path wins over later files, so the sorting
 * decides conflicts. entries_ answers lookups and order_ keeps the order of acceptance; both
 * change together.
 */
#include "engine/resources/SpriteManifest.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/data/Json.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/resources/Assets.h"

namespace engine {

namespace {

using Document = nlohmann::ordered_json;

constexpr std::string_view kManifestSuffix = ".sprites.json";

// Reads one entry of a manifest; on failure `error` says why and the result is empty.
class EntryReader {
public:
    // Both references are kept, not copied, so the node and the error string must outlive the
    // reader.
    EntryReader(const Document& node, std::string& error) : node_(node), error_(error) {}

    // Order matters: the pivot, the label and the size are read before the cells, because cells
    // inherit the first two and are checked against the third. A failure at any step rejects the
    // whole entry, so half-filled values never get out.
    std::optional<SpriteManifest::Entry> Read(SpriteManifest::Kind kind, const std::string& path) {
        if (!node_.is_object()) {
            error_ = "not an object";
            return std::nullopt;
        }
        SpriteManifest::Entry entry;
        entry.kind = kind;
        entry.path = path;
        entry.label = SpriteManifest::FileName(path);
        if (!ReadPivot(node_, entry.pivot) || !ReadColor(entry) || !ReadLabel(entry) || !ReadShape(entry) ||
            !ReadAlpha(entry))
            return std::nullopt;
        if (auto it = node_.find("outline"); it != node_.end()) {
            if (!it->is_boolean()) {
                error_ = "\"outline\" must be true or false";
                return std::nullopt;
            }
            entry.outline = it->get<bool>();
        }
        // ReadPair treats a missing key as an error, so an optional pair has to be tested for
        // first.
        if (node_.contains("inset") &&
            !ReadPair("inset", 0, SpriteManifest::kMaxSize / 2, entry.insetX, entry.insetY))
            return std::nullopt;
        // An atlas may leave its size to its grid or cells.
        if (kind != SpriteManifest::Kind::ATLAS || node_.contains("size")) {
            // A stated size is at least 1 by 1, so ReadAtlasGrid and ReadCells can take a width of
            // 0 to mean that none was given.
            if (!ReadPair("size", 1, SpriteManifest::kMaxSize, entry.width, entry.height))
                return std::nullopt;
        }
        switch (kind) {
            case SpriteManifest::Kind::SPRITE:
                break;
            case SpriteManifest::Kind::SHEET:
                if (!(node_.contains("cells") ? ReadCells(entry) : ReadSheetGrid(entry))) return std::nullopt;
                break;
            case SpriteManifest::Kind::ATLAS:
                if (!(node_.contains("cells") ? ReadCells(entry) : ReadAtlasGrid(entry))) return std::nullopt;
                break;
        }
        return entry;
    }

private:
    bool FailBool(std::string why) {
        error_ = std::move(why);
        return false;
    }

    // The range is tested in 64 bits before narrowing, so 4294967297 is refused instead of
    // wrapping to 1. A value such as 2.0 counts as a float in the JSON library and is refused too;
    // `out` changes only on success.
    static bool ReadInt(const Document& value, int lo, int hi, int& out) {
        if (!value.is_number_integer()) return false;
        const int64_t v = value.get<int64_t>();
        if (v < lo || v > hi) return false;
        out = static_cast<int>(v);
        return true;
    }

    bool ReadPair(const char* key, int lo, int hi, int& a, int& b) {
        auto it = node_.find(key);
        if (it == node_.end() || !it->is_array() || it->size() != 2 || !ReadInt((*it)[0], lo, hi, a) ||
            !ReadInt((*it)[1], lo, hi, b))
            return FailBool(std::string("\"") + key + "\" must be two whole numbers " + std::to_string(lo) +
                            ".." + std::to_string(hi));
        return true;
    }

    // An absent key leaves `out` alone, so the caller puts the default there beforehand; a present
    // but bad value is an error, not a fallback.
    bool ReadOptionalInt(const char* key, int lo, int hi, int& out) {
        auto it = node_.find(key);
        if (it == node_.end()) return true;
        if (!ReadInt(*it, lo, hi, out))
            return FailBool(std::string("\"") + key + "\" must be a whole number " + std::to_string(lo) +
                            ".." + std::to_string(hi));
        return true;
    }

    // Takes the node as an argument because it serves both the entry and its cells. An absent
    // pivot keeps the value already there, and values outside 0..1 are accepted.
    bool ReadPivot(const Document& node, Vec2& pivot) {
        auto it = node.find("pivot");
        if (it == node.end()) return true;
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            return FailBool("\"pivot\" must be two numbers");
        const float x = (*it)[0].get<float>();
        const float y = (*it)[1].get<float>();
        // JSON has no infinity, but a number too large for a float, such as 1e300, can become one
        // here.
        if (!std::isfinite(x) || !std::isfinite(y)) return FailBool("\"pivot\" must be finite");
        pivot = {x, y};
        return true;
    }

    // The colour is stored only once all three channels pass. Without one it stays unset, and
    // SpriteLoader then derives a tint from the path or the cell name.
    bool ReadColor(SpriteManifest::Entry& entry) {
        auto it = node_.find("color");
        if (it == node_.end()) return true;
        std::array<uint8_t, 3> rgb{};
        bool ok = it->is_array() && it->size() == 3;
        for (size_t i = 0; ok && i < 3; ++i) {
            int channel = 0;
            ok = ReadInt((*it)[i], 0, 255, channel);
            rgb[i] = static_cast<uint8_t>(channel);
        }
        if (!ok) return FailBool("\"color\" must be three whole numbers 0..255");
        entry.color = rgb;
        return true;
    }

    bool ReadAlpha(SpriteManifest::Entry& entry) {
        auto it = node_.find("alpha");
        if (it == node_.end()) return true;
        int alpha = 255;
        if (!ReadInt(*it, 0, 255, alpha)) return FailBool("\"alpha\" must be a whole number 0..255");
        entry.alpha = static_cast<uint8_t>(alpha);
        return true;
    }

    bool ReadLabel(SpriteManifest::Entry& entry) {
        auto it = node_.find("label");
        if (it == node_.end()) return true;
        if (!it->is_string()) return FailBool("\"label\" must be a string");
        entry.label = it->get<std::string>();
        return true;
    }

    bool ReadShape(SpriteManifest::Entry& entry) {
        auto it = node_.find("shape");
        if (it == node_.end()) return true;
        const std::string shape = it->is_string() ? it->get<std::string>() : "";
        if (shape == "RECT")
            entry.shape = SpriteManifest::Shape::RECT;
        else if (shape == "DISC")
            entry.shape = SpriteManifest::Shape::DISC;
        else if (shape == "RING")
            entry.shape = SpriteManifest::Shape::RING;
        else if (shape == "STAR")
            entry.shape = SpriteManifest::Shape::STAR;
        else if (shape == "SHINE")
            entry.shape = SpriteManifest::Shape::SHINE;
        else if (shape == "FRAME")
            entry.shape = SpriteManifest::Shape::FRAME;
        else
            return FailBool(
                "\"shape\" must be \"RECT\", \"DISC\", \"RING\", \"STAR\", \"SHINE\" or \"FRAME\"");
        return true;
    }

    // `names` holds the names of one entry only; the same cell name may occur in another entry.
    // The limit is tested first, so a full list rejects the entry before the cell is added.
    bool AddCell(SpriteManifest::Entry& entry, std::unordered_set<std::string>& names,
                 SpriteManifest::Cell cell) {
        if (static_cast<int>(entry.cells.size()) >= SpriteManifest::kMaxCells)
            return FailBool("more than " + std::to_string(SpriteManifest::kMaxCells) + " cells");
        if (!names.insert(cell.name).second) return FailBool("cell name \"" + cell.name + "\" listed twice");
        entry.cells.push_back(std::move(cell));
        return true;
    }

    // Cells run left to right, then down, and pixels that do not fill a whole cell are unused. A
    // size of 100 x 64 with cells of 32 x 32 gives 3 columns and 2 rows; cell 4 then lies at x =
    // (4 % 3) * 32 = 32, y = (4 / 3) * 32 = 32.
    bool ReadSheetGrid(SpriteManifest::Entry& entry) {
        int cw = 0, ch = 0;
        if (!ReadPair("cell", 1, SpriteManifest::kMaxSize, cw, ch)) return false;
        const int columns = entry.width / cw;
        const int rows = entry.height / ch;
        if (columns < 1 || rows < 1) return FailBool("\"cell\" is larger than \"size\"");
        int count = columns * rows;
        if (!ReadOptionalInt("count", 1, count, count)) return false;
        const std::string file = SpriteManifest::FileName(entry.path);
        std::unordered_set<std::string> names;
        for (int i = 0; i < count; ++i) {
            SpriteManifest::Cell cell;
            cell.name = file + "_" + std::to_string(i);
            cell.rect = {(i % columns) * cw, (i / columns) * ch, cw, ch};
            cell.pivot = entry.pivot;
            // A sheet's own label, when given, labels every cell (an empty one: none).
            cell.label = node_.contains("label") ? entry.label : std::to_string(i);
            if (!AddCell(entry, names, std::move(cell))) return false;
        }
        return true;
    }

    // Names come first and the grid is fitted to them: those in "sprites", then the numbered ones,
    // so a prefix of "a" with a count of 2 appends a0 and a1.
    bool ReadAtlasGrid(SpriteManifest::Entry& entry) {
        int cw = 0, ch = 0;
        if (!ReadPair("cell", 1, SpriteManifest::kMaxSize, cw, ch)) return false;
        std::vector<std::string> names;
        if (auto it = node_.find("sprites"); it != node_.end()) {
            if (!it->is_array()) return FailBool("\"sprites\" must be a list of names");
            for (const Document& name : *it) {
                if (!name.is_string() || name.get<std::string>().empty())
                    return FailBool("\"sprites\" must be a list of names");
                names.push_back(name.get<std::string>());
            }
        }
        if (node_.contains("prefix") || node_.contains("count")) {
            auto prefix = node_.find("prefix");
            if (prefix == node_.end() || !prefix->is_string())
                return FailBool("\"count\" needs a \"prefix\"");
            int count = 0;
            if (!ReadOptionalInt("count", 1, SpriteManifest::kMaxCells, count)) return false;
            // 0 can only mean that the key is absent, since ReadOptionalInt refuses values under
            // 1.
            if (count == 0) return FailBool("\"prefix\" needs a \"count\"");
            for (int i = 0; i < count; ++i) names.push_back(prefix->get<std::string>() + std::to_string(i));
        }
        if (names.empty())
            return FailBool("an atlas needs \"sprites\", \"prefix\" and \"count\", or \"cells\"");
        if (static_cast<int>(names.size()) > SpriteManifest::kMaxCells)
            return FailBool("more than " + std::to_string(SpriteManifest::kMaxCells) + " cells");

        const int n = static_cast<int>(names.size());
        // Without a width the grid is made nearly square: 10 names give ceil(sqrt(10)) = 4
        // columns. With a width it takes as many whole cells as fit.
        int columns = entry.width > 0 ? entry.width / cw : static_cast<int>(std::ceil(std::sqrt(double(n))));
        if (!ReadOptionalInt("columns", 1, SpriteManifest::kMaxCells, columns)) return false;
        // Prevents a division by zero when the width is less than one cell; the single column then
        // fails the size check below. More columns than names would only add empty width.
        columns = std::clamp(columns, 1, n);
        // Rounds up so that a part-filled last row counts: (10 + 4 - 1) / 4 = 3 rows.
        const int rows = (n + columns - 1) / columns;
        const int64_t extentW = int64_t(columns) * cw;
        const int64_t extentH = int64_t(rows) * ch;
        // An open size becomes exactly the grid's extent; a given one may be larger and keeps its
        // spare pixels.
        if (entry.width == 0) {
            if (extentW > SpriteManifest::kMaxSize || extentH > SpriteManifest::kMaxSize)
                return FailBool("the grid is larger than " + std::to_string(SpriteManifest::kMaxSize) +
                                " pixels");
            entry.width = static_cast<int>(extentW);
            entry.height = static_cast<int>(extentH);
        } else if (extentW > entry.width || extentH > entry.height) {
            return FailBool("the grid does not fit \"size\"");
        }
        // Repeats are caught here, including a listed name that equals a numbered one; one repeat
        // rejects the atlas.
        std::unordered_set<std::string> seen;
        for (int i = 0; i < n; ++i) {
            SpriteManifest::Cell cell;
            cell.name = names[i];
            cell.rect = {(i % columns) * cw, (i / columns) * ch, cw, ch};
            cell.pivot = entry.pivot;
            cell.label = names[i];
            if (!AddCell(entry, seen, std::move(cell))) return false;
        }
        return true;
    }

    // The caller must have found "cells" already, since the lookup result is dereferenced
    // directly.
    bool ReadCells(SpriteManifest::Entry& entry) {
        const Document& list = *node_.find("cells");
        if (!list.is_array() || list.empty()) return FailBool("\"cells\" must be a non-empty list");
        std::unordered_set<std::string> names;
        const bool sized = entry.width > 0;
        for (const Document& item : list) {
            SpriteManifest::Cell cell;
            cell.pivot = entry.pivot;
            if (!item.is_object()) return FailBool("a cell must be an object");
            auto name = item.find("name");
            if (name == item.end() || !name->is_string() || name->get<std::string>().empty())
                return FailBool("a cell needs a \"name\"");
            cell.name = name->get<std::string>();
            // A cell's own label beats the entry's, which beats the cell's name.
            cell.label = node_.contains("label") ? entry.label : cell.name;
            if (auto label = item.find("label"); label != item.end()) {
                if (!label->is_string()) return FailBool("cell \"" + cell.name + "\" needs a text \"label\"");
                cell.label = label->get<std::string>();
            }
            auto rect = item.find("rect");
            std::array<int, 4> r{};
            bool ok = rect != item.end() && rect->is_array() && rect->size() == 4;
            for (size_t i = 0; ok && i < 4; ++i)
                ok = ReadInt((*rect)[i], i < 2 ? 0 : 1, SpriteManifest::kMaxSize, r[i]);
            if (!ok) return FailBool("cell \"" + cell.name + "\" needs \"rect\": [x, y, w, h]");
            cell.rect = {r[0], r[1], r[2], r[3]};
            if (!ReadPivot(item, cell.pivot)) return false;
            // Edges are exclusive: with a width of 64, x = 32 and w = 32 give 64 and pass, while x
            // = 33 gives 65 and fails.
            const int64_t right = int64_t(r[0]) + r[2];
            const int64_t bottom = int64_t(r[1]) + r[3];
            if (sized && (right > entry.width || bottom > entry.height))
                return FailBool("cell \"" + cell.name + "\" lies outside \"size\"");
            if (!sized && (right > SpriteManifest::kMaxSize || bottom > SpriteManifest::kMaxSize))
                return FailBool("cell \"" + cell.name + "\" lies outside " +
                                std::to_string(SpriteManifest::kMaxSize) + " pixels");
            if (!AddCell(entry, names, std::move(cell))) return false;
        }
        // The size is measured from the origin, so space before the first cell counts: rects
        // 0,0,32,32 and 40,10,20,30 give 60 x 40.
        if (!sized) {
            for (const SpriteManifest::Cell& cell : entry.cells) {
                entry.width = std::max(entry.width, cell.rect.x + cell.rect.w);
                entry.height = std::max(entry.height, cell.rect.y + cell.rect.h);
            }
        }
        return true;
    }

    const Document& node_;
    std::string& error_;
};

}  // namespace

// "ui/icons/coin" gives "coin"; a path with no slash comes back whole.
std::string SpriteManifest::FileName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Ends the life of pointers that Find has returned.
void SpriteManifest::Clear() {
    entries_.clear();
    order_.clear();
}

void SpriteManifest::LoadFolder(const std::string& root) {
    Clear();
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::path(root) / "GFX";
    // A root without this folder is no error; the manifest is then just empty.
    if (!fs::is_directory(folder, ec)) return;
    std::vector<fs::path> files;
    // The error_code forms end the walk on a failure instead of throwing; files found up to then
    // are still read.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > kManifestSuffix.size() && name.ends_with(kManifestSuffix) &&
            it->is_regular_file(ec))
            files.push_back(it->path());
    }
    if (ec) Log::Error("Sprite manifest : cannot list " + folder.string() + " : " + ec.message());
    // Directory order is unspecified, and with the first listing winning it would decide which
    // entry is kept; sorting makes the result the same for the same files.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string shown = fs::relative(file, root, ec).generic_string();
        std::string text;
        std::string why;
        if (!ReadRegularFile(file.string(), text, why)) {
            Log::Error("Sprite manifest : cannot read " + shown + " (" + why + ")");
            continue;
        }
        AddText(text, shown);
    }
}

// Adds to what is already loaded. The result is false only if the text as a whole is unusable; bad
// sections and entries are logged and still give true.
bool SpriteManifest::AddText(std::string_view text, const std::string& source) {
    // Keys at depth 2 are the entry paths of all three sections. A repeated key would silently
    // replace the first value, so the callback drops the repeat and reports it.
    std::unordered_set<std::string> keys;
    std::vector<std::string> repeated;
    Document::parser_callback_t callback = [&](int depth, Document::parse_event_t event, Document& parsed) {
        if (event != Document::parse_event_t::key || depth != 2 || !parsed.is_string()) return true;
        const std::string& key = parsed.get_ref<const std::string&>();
        if (keys.insert(key).second) return true;
        repeated.push_back(key);
        return false;
    };
    const std::optional<Document> parsed = Json::Parse<Document>(text, nullptr, callback, true);
    if (!parsed || !parsed->is_object()) {
        Log::Error("Sprite manifest : " + source + " is not a JSON object; skipped");
        return false;
    }
    const Document& doc = *parsed;
    for (const std::string& key : repeated)
        Log::Error("Sprite manifest : " + source + " : \"" + key + "\" listed twice; the first wins");

    // Sections are handled in this order, not the file's; within a section the ordered document
    // keeps the file's order, which order_ then records.
    static constexpr std::pair<const char*, Kind> kSections[] = {
        {"sprites", Kind::SPRITE}, {"sheets", Kind::SHEET}, {"atlases", Kind::ATLAS}};
    for (const auto& [section, kind] : kSections) {
        auto it = doc.find(section);
        if (it == doc.end()) continue;
        if (!it->is_object()) {
            Log::Error("Sprite manifest : " + source + " : \"" + section + "\" is not an object; skipped");
            continue;
        }
        for (const auto& [path, node] : it->items()) {
            if (!Assets::IsSafeResourcePath(path)) {
                Log::Error("Sprite manifest : " + source + " : \"" + path + "\" is not a resource path");
                continue;
            }
            std::string error;
            std::optional<Entry> entry = EntryReader(node, error).Read(kind, path);
            if (!entry) {
                Log::Error("Sprite manifest : " + source + " : \"" + path + "\" : " + error);
                continue;
            }
            // Repeats within this text went during parsing, so a match here comes from an earlier
            // text. A path whose earlier entry was rejected is not in the table and may still be
            // supplied here.
            auto existing = entries_.find(path);
            if (existing != entries_.end()) {
                Log::Error("Sprite manifest : " + source + " : \"" + path + "\" is already listed in " +
                           existing->second.source + "; the first wins");
                continue;
            }
            entry->source = source;
            order_.push_back(path);
            entries_.emplace(path, std::move(*entry));
        }
    }
    return true;
}

// The pointer refers into the table and stays good until Clear, which LoadFolder also calls.
const SpriteManifest::Entry* SpriteManifest::Find(std::string_view path) const {
    auto it = entries_.find(std::string(path));
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace engine
