#include "lang/unicode_language.h"

#include <vector>

#include "lang/language_file.h"
#include "lang/property_access.h"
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

void SetIfNotEmpty(gui::TObject& object, const char* property, const std::string& value) {
    if (!value.empty()) SetStringProperty(object, property, value);
}

}  // namespace

std::string LanguageNameFromCaption(std::string_view caption) {
    const auto open = caption.find('(');
    const auto close = caption.find(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return {};
    return std::string(caption.substr(open + 1, close - open - 1));
}

std::string ApplyLanguage(gui::TApplication& application, os::FileSystem& files,
                          const std::string& name) {
    if (!IsPlainFileName(name)) return {};
    const std::string folder = ExtractFilePath(application.ExeName());
    const std::string fileName = name + ".ini";
    const std::string paths[] = {folder + fileName,
                                 folder + kLanguageFolder + os::kPathDelim + fileName};
    std::string result;
    // A copy: the list is the application's and must not change under us.
    const std::vector<gui::TForm*> forms = application.Forms();
    for (gui::TForm* form : forms) {
        for (const std::string& path : paths) {
            if (!files.FileExists(path)) continue;
            TranslateForm(*form, path, files);
            result = name;
        }
    }
    return result;
}

void TranslateForm(gui::TForm& form, const std::string& path, os::FileSystem& files) {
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

    const std::vector<gui::TComponent*> components = form.Components();
    for (gui::TComponent* component : components) {
        for (const char* property : kTranslatedProperties) {
            if (!HasProperty(*component, property)) continue;
            SetIfNotEmpty(*component, property,
                          file.ReadString(form.Name() + "." + component->Name() + "." + property));
        }
    }
}

}  // namespace dormivo
