#pragma once

#include "engine/data/XmlElement.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A parsed XML document (pugixml underneath). It does not log: a caller that fails to parse
// writes its one log line with the file's name and Error().
class XmlDocument {
public:
    // An empty document: no root until Parse succeeds.
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Replaces the content with the document in text (encoding detected from a byte-order
    // mark or the declaration, UTF-8 otherwise). False on malformed XML, a text without an
    // element or with more than one top-level element; the document is then empty and Error()
    // says why. Like pugixml, it lets repeated attributes (the first counts) and unknown
    // entities (kept as written) pass.
    bool Parse(std::string_view text);

    // The document element, whatever its name; nothing for an empty document.
    std::optional<XmlElement> Root() const;
    // The document element only if its tag name is this one.
    std::optional<XmlElement> Root(std::string_view name) const;

    // Why the last Parse failed, with the byte offset ("Start-end tags mismatch at offset 42");
    // empty after a success.
    const std::string& Error() const { return error; }

private:
    // Held by pointer so that moving the document leaves every XmlElement view valid.
    std::unique_ptr<pugi::xml_document> document;
    std::string error;
};

} // namespace engine
