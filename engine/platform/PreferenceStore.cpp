/*
 * Keeps a map of integers in memory under one mutex and exchanges it with a JSON file only in Load
 * and Save. Load takes the file as a whole or not at all: ParseValues yields a full map or
 * nothing, and on nothing the map stays empty. Changes from SetInt and the deletes reach the file
 * only through Save, and a Load before that discards them.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/data/Json.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

namespace {

// The file's values, or nothing if it is not one JSON object of 32-bit whole numbers.
std::optional<std::map<std::string, std::int32_t>> ParseValues(const std::string& text) {
    try {
        const std::optional<nlohmann::json> doc = Json::Parse<nlohmann::json>(text);
        if (!doc || !doc->is_object()) return std::nullopt;
        std::map<std::string, std::int32_t> out;
        for (const auto& [key, value] : doc->items()) {
            // One unsuitable value rejects the entire file instead of being skipped. 3.0 counts as
            // floating point, so it fails here just as strings and booleans do.
            if (!value.is_number_integer()) return std::nullopt;
            // The JSON library keeps signed and unsigned integers apart. Checking each in its own
            // 64-bit type before narrowing means 2147483648 is rejected rather than wrapping to a
            // negative number.
            if (value.is_number_unsigned()) {
                const auto u = value.get<std::uint64_t>();
                if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                    return std::nullopt;
                out[key] = static_cast<std::int32_t>(u);
            } else {
                const auto i = value.get<std::int64_t>();
                if (i < std::numeric_limits<std::int32_t>::min() ||
                    i > std::numeric_limits<std::int32_t>::max())
                    return std::nullopt;
                out[key] = static_cast<std::int32_t>(i);
            }
        }
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

PreferenceStore& PreferenceStore::Instance() {
    // The store can be neither copied nor moved, so the lambda builds it on the heap and returns
    // the pointer. A local static is initialised once even if several threads arrive together, so
    // no caller sees the store before Load has finished.
    static const std::unique_ptr<PreferenceStore> store = [] {
        auto s = std::make_unique<PreferenceStore>();
        s->Load();
        return s;
    }();
    return *store;
}

PreferenceStore::PreferenceStore(std::string fileName_) : fileName(std::move(fileName_)) {}

std::int32_t PreferenceStore::GetInt(const std::string& key, std::int32_t fallback) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

void PreferenceStore::SetInt(const std::string& key, std::int32_t value) {
    std::lock_guard lock(mutex);
    values[key] = value;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex);
    return values.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex);
    values.erase(key);
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex);
    values.clear();
}

bool PreferenceStore::Load() {
    std::lock_guard lock(mutex);
    // Cleared first, so each early return below leaves an empty store.
    values.clear();
    if (!DataFolder::Exists(fileName)) return true;
    const std::optional<std::string> text = DataFolder::ReadText(fileName);
    std::optional<std::map<std::string, std::int32_t>> parsed;
    if (text) parsed = ParseValues(*text);
    if (!parsed) {
        // Kept beside the store for a look at what went wrong; the next Save writes a fresh file.
        const std::optional<std::string> aside = DataFolder::MoveAside(fileName);
        Log::Error("Preferences damaged, starting empty : " + DataFolder::FullPath(fileName) +
                   (aside ? " (kept as " + *aside + ")" : ""));
        return false;
    }
    values = std::move(*parsed);
    return true;
}

bool PreferenceStore::Save() const {
    std::string text;
    {
        // The lock covers only building the text; other threads can use the store during the disk
        // write.
        std::lock_guard lock(mutex);
        try {
            // Starts as an explicit object so that an empty store is written as {}. A default json
            // value would be written as null, which ParseValues rejects.
            nlohmann::json doc = nlohmann::json::object();
            for (const auto& [key, value] : values) doc[key] = value;
            // Keys with broken UTF-8 are written with replacement characters, not refused.
            text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
        } catch (const std::exception& e) {
            Log::Error(std::string("Preferences not saved : ") + e.what());
            return false;
        }
    }
    return DataFolder::WriteText(fileName, text);
}

}  // namespace engine
