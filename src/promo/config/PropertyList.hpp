// The promotion document's format: an XML property list with one flat dictionary of
// text values, read by a plain text splitter (the documents are written for it).
// After splitting, XML's five predefined entities and numeric character references are
// decoded, so a document written by a standard tool keeps "&" in its addresses.
#pragma once
#include <map>
#include <optional>
#include <string>

// The map of the document; nothing when a key has no value or occurs twice.
std::optional<std::map<std::string, std::string>> manipulateXMLString(const std::string& xmlFile);

// "&amp;" -> "&", "&#38;" and "&#x26;" -> "&"; anything else stays as written.
std::string decode_xml_entities(const std::string& text);
