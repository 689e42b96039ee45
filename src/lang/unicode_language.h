// The form translation engine: sets the texts of windows, their components
// and their properties by name from language files. It knows nothing of the
// program's particular windows.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/application.h"
#include "platform/gui/forms.h"
#include "platform/os/file_system.h"

namespace dormivo {

// The language name in a language item's caption: the text between its
// first "(" and its first ")"; empty when there is no such pair.
std::string LanguageNameFromCaption(std::string_view caption);

// Applies the language file name + ".ini" from the executable's folder,
// then the one from its "Language" sub-folder, to every form of the
// application, shown or hidden. Returns the name when at least one file
// was applied, else an empty text. A name that is not a plain file name
// (with a path separator, or "." or "..") is refused: nothing changes.
std::string ApplyLanguage(gui::TApplication& application, os::FileSystem& files,
                          const std::string& name);

// Applies one language file to one form: its caption, the Tahoma 9-point
// font, and the texts of the components it owns in creation order. A
// missing file changes nothing; a missing key or an empty value leaves its
// property alone.
void TranslateForm(gui::TForm& form, const std::string& path, os::FileSystem& files);

}  // namespace dormivo
