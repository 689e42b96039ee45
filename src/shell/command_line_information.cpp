// SPDX-License-Identifier: MIT
#include "shell/command_line_information.h"

#include "storage/get_path.h"

namespace dormivo {

std::string UsageText(std::string_view programName) {
    const std::string name(programName);
    return "Usage: " + name + " [-s]\n" +  //
           "       " + name + " --in DURATION [--action ACTION]\n" + "       " + name +
           " --at HH:MM [--date YYYY-MM-DD] [--action ACTION]\n" + "       " + name +
           " --stop | --status\n" + "       " + name + " --help | --version\n" +
           "\n"
           "Shuts down, restarts, logs off, hibernates or locks the computer, or turns\n"
           "the monitor off, at a chosen date and time or after a chosen count of time.\n"
           "The program lives in the notification area (system tray).\n"
           "\n"
           "  -s         start hidden, with only the tray icon; only as the first argument\n"
           "  --help     print this help and exit\n"
           "  --version  print the version and exit\n"
           "\n"
           "The verbs drive the program running in this session, as setting its\n"
           "fields and pressing Start or Stop does; with none running, --in and --at\n"
           "start one in the tray that holds the task:\n"
           "  --in DURATION   start a count: a whole number with s, m (minutes), h, d,\n"
           "                  w, mo (months) or y, e.g. 45s, 30m, 2h, 1w\n"
           "  --at HH:MM      start a timing task, on --date YYYY-MM-DD (default today)\n"
           "  --action A      shutdown, restart, logoff, hibernate, lock or monitor-off\n"
           "                  (without it the selected action stays)\n"
           "  --stop          stop the task\n"
           "  --status        print the task as one JSON object\n"
           "Exit status: 0 done, 2 usage error, 3 no running program (--stop,\n"
           "--status), 4 refused by the program (its message on standard error).\n"
           "\n"
           "Other arguments are ignored. Set DORMIVO_DRY_RUN=1 to print each power\n"
           "request to standard error instead of carrying it out.\n";
}

std::string VersionText() {
    return "Dormivo " + std::string(ProgramVersion()) +
           "\n"
           "Copyright (c) The Dormivo developers\n"
           "License: MIT <https://opensource.org/licenses/MIT>\n";
}

std::optional<std::string> CommandLineInformation(const std::vector<std::string>& commandLine) {
    if (commandLine.size() < 2) return std::nullopt;
    const std::string& first = commandLine[1];
    if (first == "--help") {
        std::string name = ExtractFileNameNoExt(commandLine[0]);
        return UsageText(name.empty() ? "dormivo" : name);
    }
    if (first == "--version") return VersionText();
    return std::nullopt;
}

int WriteInformation(std::string_view text, std::FILE* stream) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    return written && std::fflush(stream) == 0 && !std::ferror(stream) ? 0 : 1;
}

}  // namespace dormivo
