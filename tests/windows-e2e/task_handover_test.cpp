// The task a program that an installer ends hands to the program that
// follows it: the line written from the status, and the verb words read
// back from it, also when the upgrade took longer than the task had left.
#include "shell/task_handover.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/date_time.h"

namespace dormivo {
namespace {

constexpr std::int64_t kNow = 1800000000;

TEST(TaskHandover, TheLineOfTheRunningTask) {
    const struct {
        const char* status;
        std::optional<std::string> line;
    } cases[] = {
        {R"({"version":1,"running":true,"mode":"timing","action":"shutdown",)"
         R"("target":"2026-12-24T22:30:00+01:00","seconds_left":1795,"dry_run":false,"pid":7})",
         "timing shutdown 2026-12-24 22:30"},
        // A count: its target's own second, whatever fraction of a second
        // the whole seconds left leave out (2026-12-24T21:30:17Z).
        {R"({"version":1,"running":true,"mode":"count","action":"lock",)"
         R"("target":"2026-12-24T22:30:17+01:00","seconds_left":90,"dry_run":true,"pid":7})",
         "count lock 1798147817"},
        {R"({"version":1,"running":true,"mode":"count","action":"lock",)"
         R"("target":"2026-12-24T15:00:59-06:30","seconds_left":0,"dry_run":true,"pid":7})",
         "count lock 1798147859"},
        {R"({"version":1,"running":false,"mode":null,"action":"lock","target":null,)"
         R"("seconds_left":null,"dry_run":false,"pid":7})",
         std::nullopt},
        // A daily task: the settings file brings it back, not the line.
        {R"({"version":1,"running":true,"mode":"timing","action":"shutdown",)"
         R"("target":"2026-12-24T22:30:00+01:00","seconds_left":1795,)"
         R"("daily":{"time":"22:30","days":["mon","fri"]},"waiting_for":null,)"
         R"("dry_run":false,"pid":7})",
         "daily shutdown"},
        {"not a status", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TaskHandoverLine(c.status), c.line) << c.status;
}

TEST(TaskHandover, TheWordsThatTakeItUp) {
    using Words = std::vector<std::string>;
    const std::string count = "count lock " + std::to_string(kNow);
    const struct {
        std::string line;
        std::int64_t now;
        std::optional<Words> words;
    } cases[] = {
        {"timing shutdown 2026-12-24 22:30", kNow,
         Words{"--at", "22:30", "--date", "2026-12-24", "--action", "shutdown"}},
        // The same target second, whenever the new program starts.
        {count, kNow - 3600, Words{"--in", "3600s", "--action", "lock"}},
        // Due while the setup ran: it comes due at once, up to a minute late.
        {count, kNow + 60, Words{"--in", "1s", "--action", "lock"}},
        {count, kNow + 61, std::nullopt},
        {"count lock soon", kNow, std::nullopt},
        {"timing shutdown", kNow, std::nullopt},
        {"daily shutdown", kNow, std::nullopt},
        {"", kNow, std::nullopt},
    };
    for (const auto& c : cases) {
        // Read off the clock, anywhere in the second.
        for (const std::int64_t ms : {0, 999})
            EXPECT_EQ(TaskHandoverWords(c.line, kUnixEpochMs + c.now * 1000 + ms), c.words)
                << c.line << " +" << ms << " ms";
    }
}

}  // namespace
}  // namespace dormivo
