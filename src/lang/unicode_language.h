// The form translation engine: sets the texts of windows, their components
// and their properties by name from language files. It knows nothing of the
// program's particular windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/forms.h"
#include "platform/os/file_system.h"

namespace dormivo {

// The language name in a language item's caption: the text between its
// first "(" and its first ")"; empty when there is no such pair.
std::string LanguageNameFromCaption(std::string_view caption);

// The files name + ".ini" that exist, in the order they are applied: one
// in each of the data folders (each ending in a separator) as given, then
// the one in the executable's folder, then the one in its "Language"
// sub-folder. A later file's keys win. Empty for a name that is not a plain
// file name (with a path separator, or "." or "..").
std::vector<std::string> LanguageFilePaths(const gui::TApplication& application,
                                           os::FileSystem& files, const std::string& name,
                                           const std::vector<std::string>& dataFolders = {});

// Applies the language's files (LanguageFilePaths) to every form of the
// application, shown or hidden, and to the running texts, which first go
// back to their built-in texts: a key no file has keeps the built-in text.
// Returns the name when at least one file was applied, else an empty text;
// with no file nothing changes.
std::string ApplyLanguage(gui::TApplication& application, os::FileSystem& files,
                          const std::string& name,
                          const std::vector<std::string>& dataFolders = {});

// Sets the running texts from one language file, over those in force.
void TranslateRunningTexts(ResourceStrings& texts, const std::string& path, os::FileSystem& files);

// Applies one language file to one form: its caption, the Tahoma 9-point
// font, and the texts of the components it owns in creation order. A
// missing file changes nothing; a missing key or an empty value leaves its
// property alone.
void TranslateForm(gui::TForm& form, const std::string& path, os::FileSystem& files);

}  // namespace dormivo
