// The verbs' channel under Wine, in one process: the session's named object
// (one holder, found only once it published a window of its own), requests
// a hostile sender could make (too large, unterminated, wrong key, stale,
// naming a window that is not the sender's), and a caller that takes only
// the answer to its own request.
#include "platform/gui/win32/win32_control_channel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/win32/win32_api.h"
#include "platform/gui/win32/win32_session_program.h"

namespace dormivo::gui::win32 {
namespace {

// A message-only window whose procedure is the one given.
HWND MessageWindow(const wchar_t* className, WNDPROC procedure) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           windowClass.hInstance, nullptr);
}

LRESULT CALLBACK ChannelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::intptr_t result = 0;
    if (message == WM_COPYDATA &&
        ControlChannel::Receive(reinterpret_cast<std::uintptr_t>(window), wParam, lParam, result))
        return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

class ControlChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = MessageWindow(L"DormivoChannelTest", ChannelWindowProc);
        ASSERT_TRUE(window_);
        sender_ = MessageWindow(L"DormivoSenderTest", DefWindowProcW);
        ASSERT_TRUE(sender_);
        key_.fill(0x5A);
        channel_ = std::make_unique<ControlChannel>(
            reinterpret_cast<std::uintptr_t>(window_), key_,
            [this](const std::vector<std::string>& words, std::int64_t deadline) {
                received_.push_back(words);
                deadlines_.push_back(deadline);
                return ControlChannelAnswer{words.empty() ? 0 : 4,
                                            "answer to " + std::to_string(words.size())};
            });
    }
    void TearDown() override {
        channel_.reset();
        DestroyWindow(sender_);
        DestroyWindow(window_);
    }
    ControlEndpoint Endpoint() const {
        return {reinterpret_cast<std::uintptr_t>(window_), GetCurrentProcessId(), key_};
    }
    ControlRequestHeader Header() const {
        return {kControlRequestMagic, GetCurrentProcessId(), 42, SteadyMilliseconds() + 5000, key_};
    }
    // Sends words through the caller's side, with 5 s to answer.
    std::optional<ControlChannelAnswer> Send(const ControlEndpoint& to,
                                             const std::vector<std::string>& words) {
        reason_.clear();
        return SendControlWords(to, words, SteadyMilliseconds() + 5000, reason_);
    }
    // Sends raw bytes as a request from senderWindow; the message's result.
    LRESULT SendRaw(const std::string& bytes, HWND senderWindow,
                    std::uintptr_t kind = kControlRequestData) {
        COPYDATASTRUCT copy{kind, static_cast<DWORD>(bytes.size()),
                            const_cast<char*>(bytes.data())};
        return SendMessageW(window_, WM_COPYDATA, reinterpret_cast<WPARAM>(senderWindow),
                            reinterpret_cast<LPARAM>(&copy));
    }
    static std::string Bytes(const ControlRequestHeader& header, const std::string& words) {
        return std::string(reinterpret_cast<const char*>(&header), sizeof header) + words;
    }

    HWND window_ = nullptr;
    HWND sender_ = nullptr;
    ControlKey key_{};
    std::unique_ptr<ControlChannel> channel_;
    std::vector<std::vector<std::string>> received_;
    std::vector<std::int64_t> deadlines_;
    std::string reason_;
};

TEST_F(ControlChannelTest, CarriesTheWordsAndTheAnswerBothWays) {
    const std::int64_t before = SteadyMilliseconds();
    const auto answer = Send(Endpoint(), {"--in", "", "30m"});
    ASSERT_TRUE(answer) << reason_;
    EXPECT_EQ(answer->status, 4);
    EXPECT_EQ(answer->text, "answer to 3");
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0], (std::vector<std::string>{"--in", "", "30m"}));
    // The caller's deadline reaches the handler, which must not act after it.
    EXPECT_GE(deadlines_[0], before + 5000);
    EXPECT_LE(deadlines_[0], SteadyMilliseconds() + 5000);
    // No words at all is one empty word, not a malformed request.
    ASSERT_TRUE(Send(Endpoint(), {}));
    // A deadline already past is not sent.
    EXPECT_FALSE(SendControlWords(Endpoint(), {"--stop"}, SteadyMilliseconds() - 1000, reason_));
    EXPECT_EQ(received_.size(), 2u);
}

TEST_F(ControlChannelTest, RefusesWhatAHostileSenderMakes) {
    const ControlRequestHeader good = Header();
    ControlRequestHeader wrongMagic = good, wrongKey = good, stale = good, farAhead = good,
                         otherProcess = good;
    wrongMagic.magic ^= 1;
    wrongKey.key[3] ^= 1;
    stale.deadline = SteadyMilliseconds() - 1;
    farAhead.deadline = SteadyMilliseconds() + kMaxControlDeadlineAheadMs + 60000;
    otherProcess.senderProcessId ^= 0x40;
    const std::string words("--status\0", 9);
    const struct {
        const char* what;
        std::string bytes;
        HWND sender;
    } cases[] = {
        {"larger than the cap", Bytes(good, std::string(kMaxControlRequestBytes, '\0')), sender_},
        {"no null character at the end", Bytes(good, "--status"), sender_},
        {"the header alone", Bytes(good, ""), sender_},
        {"shorter than the header", Bytes(good, "").substr(0, sizeof good - 1), sender_},
        {"another kind of request", Bytes(wrongMagic, words), sender_},
        {"a key that is not the program's", Bytes(wrongKey, words), sender_},
        {"a deadline that has passed", Bytes(stale, words), sender_},
        {"a deadline further ahead than any caller sets", Bytes(farAhead, words), sender_},
        {"a process that does not own the window", Bytes(otherProcess, words), sender_},
        {"no window to answer", Bytes(good, words), nullptr},
        {"a window that does not exist", Bytes(good, words), reinterpret_cast<HWND>(0x7FFE0)},
    };
    for (const auto& c : cases) EXPECT_EQ(SendRaw(c.bytes, c.sender), 0) << c.what;
    EXPECT_TRUE(received_.empty()) << "the handler ran for a refused request";
    // The well-formed request is taken: the cases differ from it in one thing.
    EXPECT_NE(SendRaw(Bytes(good, words), sender_), 0);
    EXPECT_EQ(received_.size(), 1u);
    // Data of another kind is left to the window.
    std::intptr_t result = 0;
    COPYDATASTRUCT other{7, 0, nullptr};
    EXPECT_FALSE(ControlChannel::Receive(reinterpret_cast<std::uintptr_t>(window_),
                                         reinterpret_cast<WPARAM>(sender_),
                                         reinterpret_cast<LPARAM>(&other), result));
}

// A window that pretends to be the program: answers with a section that
// carries another request's nonce, or with a value that is no section.
LRESULT g_fakeResult = 0;
LRESULT CALLBACK FakeProgramProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) return g_fakeResult;
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(ControlChannelTest, TheCallerTakesOnlyTheAnswerToItsOwnRequest) {
    const HWND fake = MessageWindow(L"DormivoFakeProgram", FakeProgramProc);
    ASSERT_TRUE(fake);
    const ControlEndpoint to{reinterpret_cast<std::uintptr_t>(fake), GetCurrentProcessId(), key_};
    // A section laid out as an answer, with status 0 and a nonce of its own.
    struct {
        std::uint32_t magic, status;
        std::uint64_t nonce;
        std::uint32_t length;
    } forged{0x41564D44, 0, 12345, 0};
    HANDLE section =
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, nullptr);
    ASSERT_TRUE(section);
    void* view = MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, 0);
    std::memcpy(view, &forged, sizeof forged);
    UnmapViewOfFile(view);
    g_fakeResult = reinterpret_cast<LRESULT>(section);  // the caller closes it
    EXPECT_FALSE(Send(to, {"--stop"}));
    EXPECT_EQ(reason_, "the running Dormivo gave an answer that is not for this request");
    g_fakeResult = 0;
    EXPECT_FALSE(Send(to, {"--stop"}));
    EXPECT_EQ(reason_, "the running Dormivo did not take the request");
    DestroyWindow(fake);
}

TEST(SessionProgram, OneHolderFoundOnlyThroughItsPublishedWindow) {
    using Result = SessionProgramSearch::Result;
    EXPECT_EQ(FindSessionProgram(0).result, Result::None);
    {
        SessionProgram first;
        ASSERT_TRUE(first.Held());
        SessionProgram second;
        EXPECT_FALSE(second.Held()) << "two holders in one session";
        // Held, but no window yet: the caller waits, then gives up.
        EXPECT_EQ(FindSessionProgram(50).result, Result::NotReady);

        const HWND window = MessageWindow(L"DormivoHolderTest", DefWindowProcW);
        ASSERT_TRUE(window);
        first.Publish(reinterpret_cast<std::uintptr_t>(window));
        const SessionProgramSearch found = FindSessionProgram(0);
        ASSERT_EQ(found.result, Result::Found);
        EXPECT_EQ(found.endpoint.window, reinterpret_cast<std::uintptr_t>(window));
        EXPECT_EQ(found.endpoint.processId, GetCurrentProcessId());
        EXPECT_EQ(found.endpoint.key, first.Key());
        // A published window that is not the holder's own is not trusted.
        DestroyWindow(window);
        EXPECT_EQ(FindSessionProgram(0).result, Result::Untrusted);
        first.Publish(0);
        EXPECT_EQ(FindSessionProgram(0).result, Result::NotReady);
    }
    EXPECT_EQ(FindSessionProgram(0).result, Result::None) << "the object outlived its holder";
    SessionProgram next;
    EXPECT_TRUE(next.Held()) << "a later program cannot hold the verbs";
}

}  // namespace
}  // namespace dormivo::gui::win32
