/*
 * Answers reads on one pugixml node: attributes as text or checked numbers, direct child elements,
 * and the joined text below it. The numeric getters look the attribute up, trim it and parse it
 * whole, so a partly valid value gives the fallback rather than a truncated number. A missing
 * attribute comes back as a null handle, which is tested before a value is taken from it.
 */
#include "engine/data/XmlElement.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// pugixml looks names up by C string, so views are copied into a terminated string.
pugi::xml_attribute FindAttribute(pugi::xml_node node, std::string_view name) {
    return node.attribute(std::string(name).c_str());
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    // Cannot be npos, since a non-blank character was found above. With two blanks before 42 and
    // one after, first is 2 and last is 3, so two characters remain.
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Parses all of text as one number; false if anything is left over or it does not fit.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    // from_chars does not skip leading blanks itself.
    text = Trimmed(text);
    if (text.empty()) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12px" parses as 12 but stops at the p, so the end check rejects it.
    return error == std::errc() && end == text.data() + text.size();
}

// Walks the subtree in document order without recursion, so deep nesting in a damaged file
// cannot exhaust the stack.
void AppendText(pugi::xml_node top, std::string& out) {
    pugi::xml_node node = top.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            out += node.value();
        }
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Climbs until a node has a next sibling or top is reached; top's own siblings must stay
        // unvisited. For text x, an element b holding y, then text z, the walk climbs from y to b,
        // goes on to z, then climbs to top and stops.
        while (node != top && !node.next_sibling()) {
            node = node.parent();
        }
        node = node == top ? pugi::xml_node() : node.next_sibling();
    }
}

} // namespace

std::string_view XmlElement::Name() const { return node.name(); }

// empty() on a pugixml attribute means a null handle, not an empty value, so an attribute written
// with no text still counts as present.
bool XmlElement::HasAttribute(std::string_view name) const { return !FindAttribute(node, name).empty(); }

std::string XmlElement::Attribute(std::string_view name, std::string_view fallback) const {
    const pugi::xml_attribute attribute = FindAttribute(node, name);
    return attribute ? std::string(attribute.value()) : std::string(fallback);
}

int XmlElement::IntAttribute(std::string_view name, int fallback) const {
    const pugi::xml_attribute attribute = FindAttribute(node, name);
    int value = 0;
    return attribute && ParseWhole(attribute.value(), value) ? value : fallback;
}

float XmlElement::FloatAttribute(std::string_view name, float fallback) const {
    const pugi::xml_attribute attribute = FindAttribute(node, name);
    float value = 0.0f;
    // from_chars also accepts inf and nan, which the isfinite test turns into the fallback.
    return attribute && ParseWhole(attribute.value(), value) && std::isfinite(value) ? value : fallback;
}

std::vector<XmlElement> XmlElement::Children() const {
    std::vector<XmlElement> children;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            children.emplace_back(child);
        }
    }
    return children;
}

// Compares direct children only, case-sensitively; no match gives an empty vector.
std::vector<XmlElement> XmlElement::Children(std::string_view name) const {
    std::vector<XmlElement> children;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && name == child.name()) {
            children.emplace_back(child);
        }
    }
    return children;
}

std::optional<XmlElement> XmlElement::Child(std::string_view name) const {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && name == child.name()) {
            return XmlElement(child);
        }
    }
    return std::nullopt;
}

std::string XmlElement::Text() const {
    std::string text;
    AppendText(node, text);
    return text;
}

} // namespace engine
