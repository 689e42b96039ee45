// The verbs' grammar: which words make a request and what it holds, and the
// one-line message that names the bad word otherwise.
#include "shell/control_verbs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dormivo {
namespace {

using Words = std::vector<std::string>;

// One row of the table: the words and the request expected from them. A member that does not
// belong to the row's verb holds 0 as filler, as the hour and minute of "--in 45s" do, and is not
// compared.
struct GoodCase {
    Words words;
    ControlVerb verb;
    // "--in 2147483647s" is the upper end that fits in 32 bits; one more, 2147483648, is among the
    // bad words of the next test.
    std::int32_t count;
    // The suffix picks the index: "45s" gives 2 and "3mo" gives 5, while a plain "m" is minutes
    // and gives 0.
    int unitIndex;  // of 分钟, 小时, 秒, 天, 周, 月, 年
    int hour, minute;
    // Day 0 is in no calendar, so it can stand for a missing date.
    int dateDay;  // 0: none given
    // Compared for every verb, so a --stop or --status row also proves that no action slipped in.
    int action;   // -1: none given
};

// Parses each row, compares the parts that belong to its verb, then sends the request through the
// bus call and back to show that nothing is lost on the way.
TEST(ControlVerbsTest, WellFormedWordsMakeTheirRequest) {
    const GoodCase cases[] = {
        {{"--in", "45s"}, ControlVerb::Count, 45, 2, 0, 0, 0, -1},
        {{"--in", "30m", "--action", "restart"}, ControlVerb::Count, 30, 0, 0, 0, 0, 1},
        {{"--in", "2h"}, ControlVerb::Count, 2, 1, 0, 0, 0, -1},
        {{"--in", "1d"}, ControlVerb::Count, 1, 3, 0, 0, 0, -1},
        {{"--in", "1w", "--action", "monitor-off"}, ControlVerb::Count, 1, 4, 0, 0, 0, 5},
        {{"--in", "3mo"}, ControlVerb::Count, 3, 5, 0, 0, 0, -1},
        // Sleep, also by the word other tools use for it.
        {{"--in", "90m", "--action", "sleep"}, ControlVerb::Count, 90, 0, 0, 0, 0, 6},
        {{"--in", "90m", "--action=suspend"}, ControlVerb::Count, 90, 0, 0, 0, 0, 6},
        {{"--in", "0y"}, ControlVerb::Count, 0, 6, 0, 0, 0, -1},
        {{"--in", "2147483647s"}, ControlVerb::Count, 2147483647, 2, 0, 0, 0, -1},
        {{"--at", "7:05"}, ControlVerb::Timing, 0, 0, 7, 5, 0, -1},
        {{"--at", "22:30", "--action", "lock", "--date", "2026-12-24"},
         ControlVerb::Timing,
         0,
         0,
         22,
         30,
         24,
         4},
        // GNU style: "=" values, any order.
        {{"--in=30m", "--action=lock"}, ControlVerb::Count, 30, 0, 0, 0, 0, 4},
        {{"--action", "lock", "--in", "30m"}, ControlVerb::Count, 30, 0, 0, 0, 0, 4},
        {{"--date=2026-12-24", "--at=7:05", "--"}, ControlVerb::Timing, 0, 0, 7, 5, 24, -1},
        // Values the fields refuse are still well formed words.
        {{"--at", "25:61", "--date", "2026-02-30"}, ControlVerb::Timing, 0, 0, 25, 61, 30, -1},
        {{"--stop"}, ControlVerb::Stop, 0, 0, 0, 0, 0, -1},
        {{"--status"}, ControlVerb::Status, 0, 0, 0, 0, 0, -1},
    };
    for (const GoodCase& c : cases) {
        // The trace holds the first two words at most, so the two "--in 90m" rows, sleep and
        // suspend, print alike.
        SCOPED_TRACE(c.words[0] + (c.words.size() > 1 ? " " + c.words[1] : ""));
        const ParsedControl parsed = ParseControlVerbs(c.words);
        // Has to be an ASSERT: the next line dereferences the optional, so a row that fails to
        // parse must end the test here, with the parser's message.
        ASSERT_TRUE(parsed.request) << parsed.error;
        const ControlRequest& r = *parsed.request;
        EXPECT_EQ(r.verb, c.verb);
        if (c.verb == ControlVerb::Count) {
            EXPECT_EQ(r.count, c.count);
            EXPECT_EQ(r.unitIndex, c.unitIndex);
        }
        if (c.verb == ControlVerb::Timing) {
            EXPECT_EQ(r.hour, c.hour);
            EXPECT_EQ(r.minute, c.minute);
            // The day alone stands for the date. "2026-02-30" yields 30, since the parser checks
            // the form of a date and leaves the calendar to RefusalOf.
            EXPECT_EQ(r.date ? r.date->day : 0, c.dateDay);
        }
        EXPECT_EQ(r.action ? *r.action : -1, c.action);
        // Through the message-bus method and back, the same words.
        const auto again = ControlWordsOf(ControlCallOf(r));
        // The result is optional because a bus call may hold an unknown method or a wrong number
        // of parameters; one built from a parsed request must always have words.
        ASSERT_TRUE(again);
        const ParsedControl reparsed = ParseControlVerbs(*again);
        ASSERT_TRUE(reparsed.request);
        // Parameters are compared instead of words, because one request can be spelled in several
        // ways: "--action=suspend" and "--action sleep" both mean action 6.
        EXPECT_EQ(ControlCallOf(*reparsed.request).params, ControlCallOf(r).params);
    }
}

// Each row breaks one rule of the grammar and must yield no request and a message that starts by
// naming the offending word. The rows also fix that case matters ("5S", "Mon", "--IN") and that an
// empty "=" value is a bad value, not a missing one.
TEST(ControlVerbsTest, BadWordsAreNamedInTheMessage) {
    const struct {
        Words words;
        // The beginning of the expected message; what follows it is left open.
        std::string named;
    } cases[] = {
        {{"--in", "5x"}, "bad duration '5x'"},
        {{"--in", "5"}, "bad duration '5'"},
        {{"--in", "s"}, "bad duration 's'"},
        {{"--in", "-5s"}, "bad duration '-5s'"},
        {{"--in", "5 s"}, "bad duration '5 s'"},
        {{"--in", "5S"}, "bad duration '5S'"},
        {{"--in", "2147483648s"}, "bad duration '2147483648s'"},
        {{"--in"}, "'--in' needs a value"},
        {{"--in", "5s", "--action", "poweroff"}, "bad action 'poweroff'"},
        {{"--in", "5s", "--action"}, "'--action' needs a value"},
        {{"--in", "5s", "--action", "lock", "--action", "lock"}, "'--action' given twice"},
        {{"--in", "5s", "--date", "2026-12-24"}, "'--date' goes only with --at"},
        {{"--in="}, "bad duration ''"},
        {{"--in=5x"}, "bad duration '5x'"},
        {{"--stop=now"}, "'--stop' takes no value"},
        {{"--stop", "--action", "lock"}, "'--action' goes only with --in, --at or --when-ends"},
        {{"--at", "22:30", "--daily", "--days", "mon-fry"}, "bad days 'mon-fry'"},
        {{"--at", "22:30", "--daily", "--days", "mon,"}, "bad days 'mon,'"},
        {{"--at", "22:30", "--daily", "--days", "Mon"}, "bad days 'Mon'"},
        {{"--at", "22:30", "--daily", "--days="}, "bad days ''"},
        {{"--at", "22:30", "--days", "mon"}, "'--days' goes only with --daily"},
        {{"--in", "5s", "--daily"}, "'--daily' goes only with --at"},
        {{"--at", "22:30", "--daily=yes"}, "'--daily' takes no value"},
        {{"--at", "22:30", "--daily", "--date", "2026-12-24"}, "'--date' does not go with --daily"},
        {{"--when-ends"}, "'--when-ends' needs a value"},
        {{"--when-ends", "/usr/bin/sleep"}, "bad process '/usr/bin/sleep'"},
        {{"--when-ends", "0"}, "bad process '0'"},
        {{"--when-ends", "99999999999"}, "bad process '99999999999'"},
        {{"--in", "5s", "--stop"}, "one verb at a time: '--in' and '--stop'"},
        {{"--in", "5s", "--in", "6s"}, "'--in' given twice"},
        {{"--action", "lock"}, "no verb given"},
        {{"--in", "5s", "--", "--action", "lock"}, "unexpected word '--action'"},
        {{"--in", "5s", "later"}, "unexpected word 'later'"},
        {{"--staus"}, "unknown option '--staus'"},
        {{"--IN", "5m"}, "unknown option '--IN'"},
        {{"--at", "2230"}, "bad time '2230'"},
        {{"--at", "22:3"}, "bad time '22:3'"},
        {{"--at", "123:30"}, "bad time '123:30'"},
        {{"--at", "22:30", "--date", "24.12.2026"}, "bad date '24.12.2026'"},
        {{"--at", "22:30", "--date", "2026-1-2"}, "bad date '2026-1-2'"},
        {{"--stop", "now"}, "unexpected word 'now'"},
        {{"--status", "--json"}, "unknown option '--json'"},
        {{"--restart=now"}, "unknown option '--restart'"},
    };
    for (const auto& c : cases) {
        const ParsedControl parsed = ParseControlVerbs(c.words);
        EXPECT_FALSE(parsed.request) << c.named;
        // rfind with position 0 looks at the very start, so it returns 0 when the message begins
        // with the expected text and npos when that text comes later or not at all.
        EXPECT_EQ(parsed.error.rfind(c.named, 0), 0u) << parsed.error;
        // The message has to stay on one line, also at its end: a trailing newline fails too.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

// Covers the two kinds of request that have their own bus methods. Each goes through two round
// trips: by way of the bus call, and by way of the words written straight from the request.
TEST(ControlVerbsTest, DailyAndWhenEndsRequestsKeepTheirWordsThroughTheBus) {
    const struct {
        Words words;
        bool daily;
        // Written from Monday on, with a longer run shortened: "sat-mon,wed" wraps round the end
        // of the week and comes back as "mon,wed,sat,sun". Without --days the set is the whole
        // week, "mon-sun", also for --when-ends.
        const char* days;  // as WeekDaysText writes them
        const char* method;
    } cases[] = {
        {{"--at", "22:30", "--daily"}, true, "mon-sun", "StartDaily"},
        {{"--daily", "--at=6:05", "--days=mon-fri", "--action", "lock"},
         true,
         "mon-fri",
         "StartDaily"},
        {{"--at", "22:30", "--daily", "--days", "sat-mon,wed"},
         true,
         "mon,wed,sat,sun",
         "StartDaily"},
        {{"--when-ends", "1234", "--action", "shutdown"}, false, "mon-sun", "StartWhenEnds"},
        {{"--when-ends=7z.exe"}, false, "mon-sun", "StartWhenEnds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words[0]);
        const ParsedControl parsed = ParseControlVerbs(c.words);
        ASSERT_TRUE(parsed.request) << parsed.error;
        EXPECT_EQ(parsed.request->daily, c.daily);
        EXPECT_EQ(WeekDaysText(parsed.request->days), c.days);
        const ControlCall call = ControlCallOf(*parsed.request);
        // --daily changes the method and not just a parameter: the same --at goes out as
        // StartDaily.
        EXPECT_EQ(call.method, c.method);
        const auto again = ControlWordsOf(call);
        ASSERT_TRUE(again);
        const ParsedControl reparsed = ParseControlVerbs(*again);
        ASSERT_TRUE(reparsed.request) << reparsed.error;
        EXPECT_EQ(ControlCallOf(*reparsed.request).params, call.params);
        // The caller's words reach the program as they were meant.
        const ParsedControl sent = ParseControlVerbs(ControlWordsOf(*parsed.request));
        ASSERT_TRUE(sent.request) << sent.error;
        // Days and the daily flag are checked on the request itself, since this path has no bus
        // call whose parameters could be compared.
        EXPECT_EQ(sent.request->days, parsed.request->days);
        EXPECT_EQ(sent.request->daily, c.daily);
    }
}

// The check looks for a verb and does not judge the rest of the line. The verb may come after
// other options and may carry its value behind "=".
TEST(ControlVerbsTest, AVerbBeforeTheEndOfOptionsMakesAControlCommandLine) {
    EXPECT_TRUE(IsControlCommandLine({"--status"}));
    // "bad" is no duration, yet the line still counts as a control command line; the parser is the
    // one to refuse it.
    EXPECT_TRUE(IsControlCommandLine({"--in", "bad"}));
    EXPECT_TRUE(IsControlCommandLine({"--action", "lock", "--in=5s"}));
    // After "--" the words are no longer options, so this --in is not a verb.
    EXPECT_FALSE(IsControlCommandLine({"--", "--in", "5s"}));
    EXPECT_FALSE(IsControlCommandLine({"--help"}));
    EXPECT_FALSE(IsControlCommandLine({}));
}

// The second stage after the grammar: these words all parse, and RefusalOf then judges whether the
// hour, minute and date exist.
TEST(ControlVerbsTest, ValuesTheFieldsRefuseGetTheirMessage) {
    const struct {
        Words words;
        // 2028 is divisible by 4 and has a 29 February, 2027 has none. Hours end at 23, minutes at
        // 59, and year 0000 is refused.
        bool refused;
    } cases[] = {
        {{"--at", "23:59", "--date", "2028-02-29"}, false},
        {{"--at", "0:00"}, false},
        {{"--at", "24:00"}, true},
        {{"--at", "12:60"}, true},
        {{"--at", "12:00", "--date", "2027-02-29"}, true},
        {{"--at", "12:00", "--date", "0000-01-01"}, true},
        {{"--at", "12:00", "--date", "2026-13-01"}, true},
        {{"--in", "0s"}, false},
    };
    for (const auto& c : cases) {
        // The request is dereferenced unchecked, so a row added here must be well formed words; a
        // grammar error belongs in the bad words' table.
        const auto refusal = RefusalOf(*ParseControlVerbs(c.words).request);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.words[1];
        if (refusal) {
            // A bad time and a bad date share this one message.
            EXPECT_EQ(*refusal, "请填写正确的时间!");
        }
    }
}

TEST(ControlVerbsTest, EveryVerbOfTheTableHasABusMemberAndNoOtherOptionHas) {
    for (const OptionSpec& option : OptionTable()) {
        // Comparing the two truths catches both mistakes: a verb without a bus member, and a plain
        // option that has one.
        EXPECT_EQ(option.role == OptionRole::Verb, !option.busMember.empty()) << option.word;
        EXPECT_EQ(option.word.rfind("--", 0), 0u) << option.word;
        EXPECT_FALSE(option.help.empty()) << option.word;
    }
}

// The way back from the bus: a call that fits no verb yields an empty optional instead of words
// that would fail later.
TEST(ControlVerbsTest, UnknownMethodsAndWrongParameterCountsHaveNoWords) {
    EXPECT_FALSE(ControlWordsOf({"PowerOff", {}}));
    EXPECT_FALSE(ControlWordsOf({"StartCount", {"5s"}}));
    EXPECT_FALSE(ControlWordsOf({"Status", {"x"}}));
    // An empty parameter means "not given": the missing date leaves no --date behind, while the
    // action is still written out.
    EXPECT_EQ(ControlWordsOf({"StartTiming", {"22:30", "", "lock"}}),
              (Words{"--at", "22:30", "--action", "lock"}));
}

}  // namespace
}  // namespace dormivo
