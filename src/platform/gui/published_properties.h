// Properties by name: each class publishes a table of named properties with
// their kinds, so that code knowing only names (the language engine) can set
// them. The accessors go through the classes' own setters, so peers hear of
// every change.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace dormivo::gui {

class TObject;

enum class PropertyKind {
    Integer,
    ShortString,
    LongString,  // 8-bit text
    WideString,
    Class,  // an object the owner holds
};

// One published property; the accessor matching its kind is set.
struct PublishedProperty {
    std::string_view Name;
    PropertyKind Kind;
    void (*SetString)(TObject& object, const std::string& value) = nullptr;
    void (*SetOrdinal)(TObject& object, int value) = nullptr;
    TObject* (*GetObject)(TObject& object) = nullptr;
};

using PropertyTable = std::span<const PublishedProperty>;

}  // namespace dormivo::gui
