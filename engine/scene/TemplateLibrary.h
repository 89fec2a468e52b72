#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {

// Object templates: data files that describe an object tree. A template lives at
// assets/<path>.json and reads
//
//   { "name": "DefaultButton",          // object name (default: last part of the path)
//     "active": true,                    // active state (default true)
//     "position": [x, y, z],             // local position (default 0, 0, 0)
//     "rotation": degrees,               // about the view axis (default 0)
//     "scale": [x, y, z],                // local scale (default 1, 1, 1)
//     "components": [ { "type": "SpriteRenderer", ...settings... }, ... ],
//     "children": [ { ...the same fields... }, ... ] }
//
// "type" names a class of the ComponentRegistry; the other members of a component entry are
// handed to its ApplySettings. Each file is read and parsed once per run.
class TemplateLibrary {
public:
    static TemplateLibrary& Get();

    // Copies the template at the path into a new object at the scene root with the template's
    // own transform and active state, then runs the creation hooks of the whole tree. A path
    // that names no template (or a broken one) logs one error line naming the path and gives null.
    SceneObject* Instantiate(const std::string& path);
    // True when the path names a readable template.
    bool Exists(const std::string& path);
    // Builds an object tree from template data directly (tests, generated content).
    SceneObject* InstantiateFrom(const nlohmann::json& description, const std::string& sourceName);
    // Forgets parsed templates (tests that change files on disk).
    void ClearCache() { cache_.clear(); }

private:
    const nlohmann::json* Find(const std::string& path);
    SceneObject* Build(const nlohmann::json& node, SceneObject* parent, const std::string& sourceName,
                       const std::string& defaultName);

    // Parsed files; an empty optional remembers a path that failed.
    std::map<std::string, std::optional<nlohmann::json>> cache_;
};

} // namespace engine
