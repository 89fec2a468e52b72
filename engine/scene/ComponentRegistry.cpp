/*
 * Keeps one table from type names to factories: Register fills it, and Create calls the matching
 * factory, so each call yields whatever that factory makes.
 */
#include "engine/scene/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    factories_[typeName] = std::move(factory);
}

bool ComponentRegistry::Has(const std::string& typeName) const { return factories_.count(typeName) != 0; }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
    auto it = factories_.find(typeName);
    if (it == factories_.end()) return nullptr;
    return it->second();
}

// Sorted by name, not by registration order, because std::map iterates by key.
std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories_) names.push_back(name);
    return names;
}

} // namespace engine
