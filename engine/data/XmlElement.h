#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A light view of one element of an XmlDocument. It is only valid while its document lives
// and is cheap to copy. Lookups of what is not there give the caller's default or nothing.
class XmlElement {
public:
    // Wraps an element node; XmlDocument and other elements hand these out.
    explicit XmlElement(pugi::xml_node node) : node(node) {}

    // The element's tag name.
    std::string_view Name() const;

    // True if the element carries the attribute.
    bool HasAttribute(std::string_view name) const;
    // The attribute's text, or fallback when it is absent.
    std::string Attribute(std::string_view name, std::string_view fallback = {}) const;
    // The attribute as a decimal integer with optional minus sign (blanks around it allowed); fallback when
    // it is absent, not a whole number, or out of int range.
    int IntAttribute(std::string_view name, int fallback = 0) const;
    // The attribute as a finite decimal number ("12", "-0.5", "1e3"); fallback when absent
    // or not such a number. Independent of the C locale.
    float FloatAttribute(std::string_view name, float fallback = 0.0f) const;

    // Child elements in document order; text, comments and the like are skipped.
    std::vector<XmlElement> Children() const;
    // Child elements with this tag name, in document order.
    std::vector<XmlElement> Children(std::string_view name) const;
    // The first child element with this tag name.
    std::optional<XmlElement> Child(std::string_view name) const;

    // All character data inside the element, CDATA included and entities resolved, joined
    // in document order across nested elements. Whitespace is kept as written.
    std::string Text() const;

private:
    pugi::xml_node node;
};

} // namespace engine
