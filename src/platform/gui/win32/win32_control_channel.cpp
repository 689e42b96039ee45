// SPDX-License-Identifier: MIT
#include "platform/gui/win32/win32_control_channel.h"

#include <chrono>
#include <cstring>
#include <memory>

#include "platform/gui/win32/win32_api.h"
#include "platform/gui/win32/win32_process_identity.h"
#include "platform/os/verb_channel.h"

namespace dormivo::gui::win32 {

namespace {

// The answer's section: this header, then the text.
struct AnswerHeader {
    std::uint32_t magic;
    std::int32_t status;
    // Repeats the request's nonce, by which ReadAnswer knows that the answer belongs to its
    // request.
    std::uint64_t nonce;
    // Bytes of text after the header, with no terminating null.
    std::uint32_t length;
};
constexpr std::uint32_t kAnswerMagic = 0x41564D44;  // "DMVA"
constexpr const wchar_t* kCallerClass = L"DormivoControlCaller";

// The one channel of this process (a program has one main window).
ControlChannel* g_channel = nullptr;

// unique_ptr skips this for null but not for INVALID_HANDLE_VALUE, so UniqueHandle suits only
// calls that report failure as null.
struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// Each null ends one word: "a\0b\0" gives a and b, and a single null gives one empty word. Bytes
// after the last null would be dropped, which is why Checked insists that the data end in one.
std::vector<std::string> WordsOf(const char* data, std::size_t size) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] == '\0') {
            words.emplace_back(data + start, i - start);
            start = i + 1;
        }
    return words;
}

// Owns copies of all it needs, because the memory behind a WM_COPYDATA is valid only while the
// message is being handled.
struct Request {
    DWORD sender;
    std::uint64_t nonce;
    std::int64_t deadline;
    std::vector<std::string> words;
};

// The request, if it passes every check; nothing of it is read before.
std::optional<Request> Checked(const COPYDATASTRUCT* copy, HWND senderWindow,
                               const ControlKey& key) {
    if (!copy || copy->dwData != kControlRequestData || !copy->lpData) return std::nullopt;
    const std::size_t size = copy->cbData;
    // Comes before the copy and the subtraction below: it guarantees a whole header to read and
    // keeps wordBytes from wrapping round.
    if (size < sizeof(ControlRequestHeader) || size > kMaxControlRequestBytes) return std::nullopt;
    ControlRequestHeader header;
    std::memcpy(&header, copy->lpData, sizeof header);
    const char* words = static_cast<const char*>(copy->lpData) + sizeof header;
    const std::size_t wordBytes = size - sizeof header;
    // Every word, the last one too, ends in a null character.
    if (header.magic != kControlRequestMagic || wordBytes == 0 || words[wordBytes - 1] != '\0')
        return std::nullopt;
    if (header.key != key) return std::nullopt;
    // Void once its caller has given up, and never dated further ahead
    // than a caller would date it.
    const std::int64_t now = SteadyMilliseconds();
    // With now at 50000, a deadline of 60000 is accepted, while 50000 (already due) and 60001 (too
    // far ahead) are refused.
    if (header.deadline <= now || header.deadline - now > kMaxControlDeadlineAheadMs)
        return std::nullopt;
    // The window named for the answer is the claimed sender's, and the
    // sender is of this program's user and session.
    DWORD owner = 0;
    // The process id in the header is only a claim; the system's own answer for the window has to
    // agree with it. A window that no longer exists yields 0 and is refused.
    if (!senderWindow || !GetWindowThreadProcessId(senderWindow, &owner) ||
        owner != header.senderProcessId || !IsSameUserAndSession(owner))
        return std::nullopt;
    return Request{owner, header.nonce, header.deadline, WordsOf(words, wordBytes)};
}

// The answer as a section handle in the sender's process; 0 if it cannot
// be handed over.
std::intptr_t HandOver(const Request& request, const ControlChannelAnswer& answer) {
    const UniqueHandle sender(OpenProcess(PROCESS_DUP_HANDLE, FALSE, request.sender));
    if (!sender) return 0;
    // The header keeps the size above zero even for an empty text; a section backed by the paging
    // file cannot be created with size zero.
    const auto size = static_cast<DWORD>(sizeof(AnswerHeader) + answer.text.size());
    HANDLE section =
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, nullptr);
    if (!section) return 0;
    // If the view cannot be mapped, the section goes over still filled with zeros, and ReadAnswer
    // rejects it for its magic.
    if (auto* view = static_cast<char*>(MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, size))) {
        const AnswerHeader header{kAnswerMagic, answer.status, request.nonce,
                                  static_cast<std::uint32_t>(answer.text.size())};
        std::memcpy(view, &header, sizeof header);
        std::memcpy(view + sizeof header, answer.text.data(), answer.text.size());
        UnmapViewOfFile(view);
    }
    HANDLE theirs = nullptr;
    // Gives the sender read access only. The close-source option closes our handle whether or not
    // the duplication succeeds, so no path below has to; the sender's copy is closed by
    // ReadAnswer.
    if (!DuplicateHandle(GetCurrentProcess(), section, sender.get(), &theirs, FILE_MAP_READ, FALSE,
                         DUPLICATE_CLOSE_SOURCE))
        return 0;
    return reinterpret_cast<std::intptr_t>(theirs);
}

// Reads an answer handed over as a section handle, and closes it.
std::optional<ControlChannelAnswer> ReadAnswer(HANDLE section, std::uint64_t nonce) {
    const UniqueHandle owned(section);
    const auto* view = static_cast<const char*>(MapViewOfFile(section, FILE_MAP_READ, 0, 0, 0));
    if (!view) return std::nullopt;
    std::optional<ControlChannelAnswer> answer;
    MEMORY_BASIC_INFORMATION region{};
    AnswerHeader header{};
    // The region is the section rounded up to whole pages, so this bounds what may be read, not
    // the exact text size. With a 4096-byte region and the 24-byte header, a length of up to 4072
    // passes.
    if (VirtualQuery(view, &region, sizeof region) && region.RegionSize >= sizeof header) {
        std::memcpy(&header, view, sizeof header);
        if (header.magic == kAnswerMagic && header.nonce == nonce &&
            header.length <= region.RegionSize - sizeof header)
            answer = ControlChannelAnswer{header.status,
                                          std::string(view + sizeof header, header.length)};
    }
    UnmapViewOfFile(view);
    return answer;
}

// A message-only window that names the caller's process; it takes nothing.
HWND CreateCallerWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kCallerClass;
    // The result is ignored because registration fails on a second request from the same process,
    // when the class is already there for CreateWindowExW to use.
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, kCallerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           windowClass.hInstance, nullptr);
}

}  // namespace

ControlChannel::ControlChannel(std::uintptr_t mainWindow, const ControlKey& key,
                               ControlChannelHandler handler)
    : window_(mainWindow), key_(key), handler_(std::move(handler)) {
    // Receive is static and finds the channel here; a channel made later takes the place of an
    // earlier one.
    g_channel = this;
}

ControlChannel::~ControlChannel() {
    // Only the current channel clears the pointer, so destroying a replaced one leaves its
    // successor in service.
    if (g_channel == this) g_channel = nullptr;
}

// Other windows and other kinds of WM_COPYDATA are left to the caller. Once the kind matches, the
// message is claimed even if it is refused, with result 0.
bool ControlChannel::Receive(std::uintptr_t window, std::uintptr_t wParam, std::intptr_t lParam,
                             std::intptr_t& result) {
    if (!g_channel || window != g_channel->window_) return false;
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!copy || copy->dwData != kControlRequestData) return false;
    result = 0;
    const std::optional<Request> request =
        Checked(copy, reinterpret_cast<HWND>(wParam), g_channel->key_);
    if (!request) return true;
    // A copy: the handler may end the channel (the program ends).
    const ControlChannelHandler handler = g_channel->handler_;
    // The handler runs inside the sender's SendMessageTimeoutW, so the time it takes counts
    // against the sender's wait. The result is a handle value that means something only in the
    // sender's process.
    result = HandOver(*request, handler(request->words, request->deadline));
    return true;
}

std::int64_t CurrentProcessId() { return static_cast<std::int64_t>(GetCurrentProcessId()); }

// Deadlines are compared across two processes, so both sides must read this same clock.
std::int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               os::VerbClock::now().time_since_epoch())
        .count();
}

// Builds the header and words into one block, sends it from a temporary window, then reads the
// section whose handle comes back as the message result. Each failure sets reason and returns
// nothing.
std::optional<ControlChannelAnswer> SendControlWords(const ControlEndpoint& to,
                                                     const std::vector<std::string>& words,
                                                     std::int64_t deadline, std::string& reason) {
    ControlRequestHeader header{kControlRequestMagic, GetCurrentProcessId(), 0, deadline, to.key};
    if (!FillRandom(&header.nonce, sizeof header.nonce)) {
        reason = "cannot make a request: no random numbers";
        return std::nullopt;
    }
    std::string data(reinterpret_cast<const char*>(&header), sizeof header);
    for (const std::string& word : words) {
        data += word;
        data.push_back('\0');
    }
    // Checked refuses a request without word bytes, so an empty list travels as a single null and
    // reaches the handler as one empty word.
    if (words.empty()) data.push_back('\0');
    // The same limit the receiver applies, tested here so that the caller gets a precise reason.
    if (data.size() > kMaxControlRequestBytes) {
        reason = "the command line is too long";
        return std::nullopt;
    }
    const std::int64_t wait = deadline + os::kVerbReplyMargin.count() - SteadyMilliseconds();
    // Also protects the conversion to UINT below, which would turn a negative wait into a very
    // long one.
    if (wait <= 0) {
        reason = "the time to answer has passed";
        return std::nullopt;
    }
    // The receiver identifies the sender by this window, so it must exist until the send has
    // returned.
    const HWND caller = CreateCallerWindow();
    if (!caller) {
        reason = "cannot create the window that names this process";
        return std::nullopt;
    }
    COPYDATASTRUCT request{kControlRequestData, static_cast<DWORD>(data.size()), data.data()};
    DWORD_PTR result = 0;
    // It answers in the result; nothing needs handling here meanwhile.
    const LRESULT sent =
        SendMessageTimeoutW(reinterpret_cast<HWND>(to.window), WM_COPYDATA,
                            reinterpret_cast<WPARAM>(caller), reinterpret_cast<LPARAM>(&request),
                            SMTO_BLOCK | SMTO_ABORTIFHUNG, static_cast<UINT>(wait), &result);
    DestroyWindow(caller);
    if (!sent) {
        reason = "the running Dormivo did not answer in time";
        return std::nullopt;
    }
    // Zero is also what default processing returns, so a window with no channel behind it looks
    // the same as a refusal.
    if (result == 0) {
        reason = "the running Dormivo did not take the request";
        return std::nullopt;
    }
    // ReadAnswer closes the handle whether or not the answer matches.
    if (auto answer = ReadAnswer(reinterpret_cast<HANDLE>(result), header.nonce)) return answer;
    reason = "the running Dormivo gave an answer that is not for this request";
    return std::nullopt;
}

}  // namespace dormivo::gui::win32
