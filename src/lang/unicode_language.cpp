/*
 * Puts a chosen language into a running program. ApplyLanguage collects the files that exist, puts
 * the running texts back to their built-in wording, then lays each file in turn over those texts
 * and over the forms, so a later file overrides an earlier one. Form properties are reached by
 * name, and a component lacking a property is passed over.
 */
#include "lang/unicode_language.h"

#include <vector>

#include "lang/language_file.h"
#include "lang/property_access.h"
#include "lang/running_texts.h"
#include "storage/get_path.h"

namespace dormivo {

namespace {

// The properties a language file can set, in the order they are applied.
constexpr const char* kTranslatedProperties[] = {"Caption", "Hint",   "Title",
                                                 "Text",    "Filter", "SimpleText"};

constexpr const char* kLanguageFolder = "Language";

// A language name comes from a caption, which a language file may itself
// have set, so it must not be able to reach outside the two folders.
bool IsPlainFileName(std::string_view name) {
    return name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
}

// An empty value counts the same as a missing key, so a language file cannot blank out a text.
void SetIfNotEmpty(gui::TObject& object, const char* property, const std::string& value) {
    if (!value.empty()) SetStringProperty(object, property, value);
}

}  // namespace

std::string LanguageNameFromCaption(std::string_view caption) {
    const auto open = caption.find('(');
    const auto close = caption.find(')');
    // The order check matters: with ")" before "(" the unsigned length below would wrap round. For
    // "German (de)", open is 7 and close is 10, so two characters from position 8 give "de".
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return {};
    return std::string(caption.substr(open + 1, close - open - 1));
}

std::vector<std::string> LanguageFilePaths(const gui::TApplication& application,
                                           os::FileSystem& files, const std::string& name,
                                           const std::vector<std::string>& dataFolders) {
    if (!IsPlainFileName(name)) return {};
    const std::string folder = ExtractFilePath(application.ExeName());
    const std::string fileName = name + ".ini";
    std::vector<std::string> candidates;
    // Candidates go in from weakest to strongest, and the filter below keeps that order.
    for (const std::string& dataFolder : dataFolders) candidates.push_back(dataFolder + fileName);
    candidates.push_back(folder + fileName);
    candidates.push_back(folder + kLanguageFolder + os::kPathDelim + fileName);
    std::vector<std::string> paths;
    for (std::string& path : candidates)
        if (files.FileExists(path)) paths.push_back(std::move(path));
    return paths;
}

std::string ApplyLanguage(gui::TApplication& application, os::FileSystem& files,
                          const std::string& name, const std::vector<std::string>& dataFolders) {
    const std::vector<std::string> paths = LanguageFilePaths(application, files, name, dataFolders);
    // Leaving before Restore() keeps the language in force when the new one has no file.
    if (paths.empty()) return {};
    application.Texts().Restore();
    // Without the Restore() above, keys these files lack would keep the previous language's texts.
    for (const std::string& path : paths) TranslateRunningTexts(application.Texts(), path, files);
    // A copy: the list is the application's and must not change under us.
    const std::vector<gui::TForm*> forms = application.Forms();
    for (gui::TForm* form : forms) {
        for (const std::string& path : paths) TranslateForm(*form, path, files);
    }
    return name;
}

void TranslateRunningTexts(ResourceStrings& texts, const std::string& path, os::FileSystem& files) {
    const LanguageFile file(path, files);
    for (const ResourceString& resource : kRunningTexts)
        texts.Replace(resource.key, file.ReadString(std::string(resource.key)));
}

void TranslateForm(gui::TForm& form, const std::string& path, os::FileSystem& files) {
    // Returning here also keeps the font below from being set on behalf of a file that is not
    // there.
    if (!files.FileExists(path)) return;
    const LanguageFile file(path, files);

    if (HasProperty(form, "Caption"))
        SetIfNotEmpty(form, "Caption", file.ReadString(form.Name() + ".Caption"));

    if (HasProperty(form, "Font")) {
        if (gui::TObject* font = GetObjectProperty(form, "Font")) {
            SetStringProperty(*font, "Name", "Tahoma");
            SetOrdinalProperty(*font, "Size", 9);
        }
    }

    // Iterating over a copy keeps the loop valid should setting a property add to the form's list.
    const std::vector<gui::TComponent*> components = form.Components();
    for (gui::TComponent* component : components) {
        for (const char* property : kTranslatedProperties) {
            if (!HasProperty(*component, property)) continue;
            // Component keys have three parts, such as "MainForm.OkButton.Hint"; the form's own
            // caption key has two.
            SetIfNotEmpty(*component, property,
                          file.ReadString(form.Name() + "." + component->Name() + "." + property));
        }
    }
}

}  // namespace dormivo
