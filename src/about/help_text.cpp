/*
 * Builds the help caption and text from the running texts of a given language, and keeps one copy
 * of each made from a default ResourceStrings.
 */
#include "about/help_text.h"

#include "lang/running_texts.h"

namespace dormivo {

std::string HelpCaption(const ResourceStrings& texts) {
    return Text(texts, RunningText::HelpCaption);
}

std::string HelpText(const ResourceStrings& texts) {
    // One key a line: a language file holds one line a value.
    std::string text;
    for (RunningText line : {RunningText::HelpLine1, RunningText::HelpLine2, RunningText::HelpLine3,
                             RunningText::HelpLine4, RunningText::HelpLine5}) {
        // The break goes before every line but the first, so five lines get four breaks.
        if (!text.empty()) text += "\r\n";
        text += Text(texts, line);
    }
    return text;
}

const std::string& HelpCaption() {
    static const std::string caption = HelpCaption(ResourceStrings{});
    return caption;
}

const std::string& HelpText() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::string text = HelpText(ResourceStrings{});
    return text;
}

}  // namespace dormivo
