#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// Maps the class names that templates use to factories of components. The engine registers its
// own components; the game registers its classes at start. Registration is explicit (no static
// initialisers), so nothing is lost when linking static libraries.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Get();

    // A later registration under the same name replaces the earlier one.
    void Register(const std::string& typeName, Factory factory);
    template <class T>
    void Register(const std::string& typeName) {
        Register(typeName, [] { return std::make_unique<T>(); });
    }

    bool Has(const std::string& typeName) const;
    // A new component of that class, or null for an unknown name.
    std::unique_ptr<Component> Create(const std::string& typeName) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Factory> factories_;
};

} // namespace engine
