// The four operations on published properties that the language engine
// uses. Property names match without regard to ASCII letter case.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/component.h"

namespace dormivo {

// True when the object publishes a property of that name, of any kind.
bool HasProperty(const gui::TObject& object, std::string_view name);

// Sets a property of a string kind (short, long or wide) and returns true;
// any other kind, or no such property, changes nothing and returns false.
bool SetStringProperty(gui::TObject& object, std::string_view name, const std::string& value);

// Sets an integer property and returns true; otherwise false.
bool SetOrdinalProperty(gui::TObject& object, std::string_view name, int value);

// The object a class-kind property holds; null for any other kind or name.
gui::TObject* GetObjectProperty(gui::TObject& object, std::string_view name);

}  // namespace dormivo
