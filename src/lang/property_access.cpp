/*
 * Reaches an object's published properties by name. The setters and GetObjectProperty look the
 * name up with Find, check the property's kind, and only then call the accessor stored in its
 * record, so a name of the wrong kind leaves the object untouched.
 */
#include "lang/property_access.h"

#include "platform/rtl/text.h"

namespace dormivo {

namespace {

using gui::PropertyKind;
using gui::PublishedProperty;

// The first match in the object's own order wins when names differ only in letter case. Null means
// no match, so callers test the result before using it.
const PublishedProperty* Find(const gui::TObject& object, std::string_view name) {
    for (const PublishedProperty& property : object.Properties()) {
        if (SameText(property.Name, name)) return &property;
    }
    return nullptr;
}

}  // namespace

bool HasProperty(const gui::TObject& object, std::string_view name) {
    return Find(object, name) != nullptr;
}

bool SetStringProperty(gui::TObject& object, std::string_view name, const std::string& value) {
    const PublishedProperty* property = Find(object, name);
    if (!property) return false;
    switch (property->Kind) {
        case PropertyKind::ShortString:
        case PropertyKind::LongString:
        case PropertyKind::WideString:
            // The model keeps 8-bit texts in UTF-8, the code page of all the
            // program's own texts, so every string kind takes the text as it is.
            property->SetString(object, value);
            return true;
        default:
            return false;
    }
}

bool SetOrdinalProperty(gui::TObject& object, std::string_view name, int value) {
    const PublishedProperty* property = Find(object, name);
    // The null test has to come first, since the kind is read through the pointer.
    if (!property || property->Kind != PropertyKind::Integer) return false;
    property->SetOrdinal(object, value);
    return true;
}

gui::TObject* GetObjectProperty(gui::TObject& object, std::string_view name) {
    const PublishedProperty* property = Find(object, name);
    if (!property || property->Kind != PropertyKind::Class) return nullptr;
    return property->GetObject(object);
}

}  // namespace dormivo
