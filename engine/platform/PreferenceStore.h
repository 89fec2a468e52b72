#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace engine {

// Named whole numbers that survive a restart (settings, flags, counters). Kept in memory;
// Save writes them to a JSON file in the data folder. Nothing is saved implicitly: the shell
// calls Save when a value should persist. Any thread may call.
class PreferenceStore {
public:
    // Default file name in the data folder.
    static constexpr const char* FILE_NAME = "preferences.json";

    // The process-wide store, loaded from the data folder on first use.
    static PreferenceStore& Instance();

    // An empty store backed by this file in the data folder; call Load to read it.
    explicit PreferenceStore(std::string fileName = FILE_NAME);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The stored value, or fallback if the key is unset.
    std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const;
    // Sets the value in memory (Save persists it).
    void SetInt(const std::string& key, std::int32_t value);
    // True if the key has a value.
    bool HasKey(const std::string& key) const;
    // Removes the key; no effect if unset.
    void DeleteKey(const std::string& key);
    // Removes every key.
    void DeleteAll();

    // Replaces the contents with the file's. A missing file gives an empty store (true); a
    // damaged or unreadable one is set aside (DataFolder::MoveAside) and gives an empty store,
    // an error line and false.
    bool Load();
    // Writes every value to the file atomically. False (and one error line) on failure.
    bool Save() const;

private:
    std::string fileName;
    mutable std::mutex mutex;
    std::map<std::string, std::int32_t> values;
};

}  // namespace engine
