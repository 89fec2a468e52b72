#include "engine/data/XmlDocument.h"

namespace engine {

namespace {

// pugixml's defaults (entities, CDATA, line ends) plus keeping a text that is only blanks when
// it is an element's whole content, so that a language entry of one space survives.
constexpr unsigned int PARSE_OPTIONS = pugi::parse_default | pugi::parse_ws_pcdata_single;

} // namespace

XmlDocument::XmlDocument() : document(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(std::string_view text) {
    if (!document) {
        document = std::make_unique<pugi::xml_document>();
    }
    const pugi::xml_parse_result result = document->load_buffer(text.data(), text.size(), PARSE_OPTIONS);
    if (!result) {
        error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        document->reset();
        return false;
    }
    // pugixml takes a sequence of top-level elements as a fragment; a well-formed file has one,
    // and a second usually means the root was closed too early and the rest would be lost.
    std::size_t elements = 0;
    for (pugi::xml_node child = document->first_child(); child; child = child.next_sibling()) {
        elements += child.type() == pugi::node_element ? 1 : 0;
    }
    if (elements > 1) {
        error = "more than one top-level element";
        document->reset();
        return false;
    }
    error.clear();
    return true;
}

std::optional<XmlElement> XmlDocument::Root() const {
    const pugi::xml_node root = document ? document->document_element() : pugi::xml_node();
    if (!root) {
        return std::nullopt;
    }
    return XmlElement(root);
}

std::optional<XmlElement> XmlDocument::Root(std::string_view name) const {
    std::optional<XmlElement> root = Root();
    if (!root || root->Name() != name) {
        return std::nullopt;
    }
    return root;
}

} // namespace engine
