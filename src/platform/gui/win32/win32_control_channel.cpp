// SPDX-License-Identifier: MIT
#include "platform/gui/win32/win32_control_channel.h"

#include "platform/gui/win32/win32_window_owner.h"

namespace dormivo::gui::win32 {

namespace {

// Marks the window that takes verbs.
constexpr const wchar_t* kProperty = L"io.dormivo.Dormivo1";
// The two kinds of data: the words, and the answer's text.
constexpr ULONG_PTR kWordsData = 0x51564D44;   // "DMVQ"
constexpr ULONG_PTR kAnswerData = 0x52564D44;  // "DMVR"
constexpr UINT kWaitMs = 5000;
constexpr const wchar_t* kReplyClass = L"DormivoControlReply";

// The one channel of this process (a program has one main window).
ControlChannel* g_channel = nullptr;
ControlChannelHandler* g_handler = nullptr;

std::string Joined(const std::vector<std::string>& words) {
    std::string data;
    for (const std::string& word : words) {
        data += word;
        data.push_back('\0');
    }
    return data;
}

std::vector<std::string> Split(const char* data, std::size_t size) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(data[i]);
        }
    }
    return words;
}

DWORD SessionOf(DWORD processId) {
    DWORD session = 0;
    if (!ProcessIdToSessionId(processId, &session)) return static_cast<DWORD>(-1);
    return session;
}

struct Search {
    DWORD session;
    HWND found;
};

BOOL CALLBACK FindMarkedWindow(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    if (!GetPropW(window, kProperty)) return TRUE;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == GetCurrentProcessId() || SessionOf(processId) != search.session) return TRUE;
    search.found = window;
    return FALSE;
}

struct Reply : WindowOwner {
    bool received = false;
    std::string text;
};

LRESULT CALLBACK ReplyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        auto* reply = OwnerOf<Reply>(window);
        if (reply && copy && copy->dwData == kAnswerData) {
            reply->received = true;
            reply->text.assign(static_cast<const char*>(copy->lpData), copy->cbData);
            return TRUE;
        }
        return FALSE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

ControlChannel::ControlChannel(std::uintptr_t mainWindow, ControlChannelHandler handler)
    : window_(mainWindow), handler_(std::move(handler)) {
    g_channel = this;
    g_handler = &handler_;
    SetPropW(reinterpret_cast<HWND>(window_), kProperty, reinterpret_cast<HANDLE>(1));
}

ControlChannel::~ControlChannel() {
    RemovePropW(reinterpret_cast<HWND>(window_), kProperty);
    g_channel = nullptr;
    g_handler = nullptr;
}

bool ControlChannel::Receive(std::uintptr_t window, std::uintptr_t wParam, std::intptr_t lParam,
                             std::intptr_t& result) {
    if (!g_channel || window != g_channel->window_) return false;
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!copy || copy->dwData != kWordsData) return false;
    // Only a window of this desktop session may ask.
    const HWND sender = reinterpret_cast<HWND>(wParam);
    DWORD senderProcess = 0;
    if (!sender || !GetWindowThreadProcessId(sender, &senderProcess) ||
        SessionOf(senderProcess) != SessionOf(GetCurrentProcessId())) {
        result = 0;
        return true;
    }
    const ControlChannelAnswer answer =
        (*g_handler)(Split(static_cast<const char*>(copy->lpData), copy->cbData));
    COPYDATASTRUCT reply{kAnswerData, static_cast<DWORD>(answer.text.size()),
                         const_cast<char*>(answer.text.data())};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(sender, WM_COPYDATA, static_cast<WPARAM>(window),
                        reinterpret_cast<LPARAM>(&reply), SMTO_NORMAL, kWaitMs, &ignored);
    // 0 means "not taken": the status goes one up.
    result = answer.status + 1;
    return true;
}

std::int64_t CurrentProcessId() { return static_cast<std::int64_t>(GetCurrentProcessId()); }

std::optional<ControlChannelAnswer> SendControlWords(const std::vector<std::string>& words) {
    Search search{SessionOf(GetCurrentProcessId()), nullptr};
    EnumWindows(FindMarkedWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return std::nullopt;

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ReplyProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kReplyClass;
    RegisterClassW(&windowClass);
    const HWND replyWindow = CreateWindowExW(0, kReplyClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                             nullptr, windowClass.hInstance, nullptr);
    if (!replyWindow) return ControlChannelAnswer{1, "cannot create the reply window"};
    Reply reply;
    SetWindowOwner(replyWindow, &reply);

    std::string data = Joined(words);
    COPYDATASTRUCT request{kWordsData, static_cast<DWORD>(data.size()), data.data()};
    DWORD_PTR result = 0;
    // Not SMTO_BLOCK: the answer's text arrives while this call waits.
    const LRESULT sent =
        SendMessageTimeoutW(search.found, WM_COPYDATA, reinterpret_cast<WPARAM>(replyWindow),
                            reinterpret_cast<LPARAM>(&request), SMTO_NORMAL, kWaitMs * 2, &result);
    SetWindowOwner(replyWindow, nullptr);
    DestroyWindow(replyWindow);
    if (!sent) return ControlChannelAnswer{1, "the running Dormivo did not answer"};
    if (result == 0) return ControlChannelAnswer{1, "the running Dormivo did not take the request"};
    return ControlChannelAnswer{static_cast<int>(result) - 1, reply.text};
}

}  // namespace dormivo::gui::win32
