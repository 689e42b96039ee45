// SPDX-License-Identifier: MIT
#include "platform/gui/win32/win32_process_identity.h"

#include <memory>
#include <vector>

#include "platform/gui/win32/win32_api.h"
// clang-format off
#include <ntsecapi.h>
#include <sddl.h>
// clang-format on

namespace dormivo::gui::win32 {

namespace {

// unique_ptr does not call this for a null handle, so a failed OpenProcess needs no special case.
struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// The TOKEN_USER of a process's token, empty if it cannot be read.
std::vector<unsigned char> TokenUserOf(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
    const UniqueHandle owned(token);
    DWORD size = 0;
    // With no buffer this call fails as expected and only reports the size needed; a size still at
    // 0 means a real failure.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0) return {};
    std::vector<unsigned char> user(size);
    if (!GetTokenInformation(token, TokenUser, user.data(), size, &size)) return {};
    return user;
}

// The SID lies inside the buffer, so the pointer is good only while the vector lives unchanged.
// The vector must not be empty.
PSID SidOf(std::vector<unsigned char>& tokenUser) {
    return reinterpret_cast<TOKEN_USER*>(tokenUser.data())->User.Sid;
}

}  // namespace

std::wstring CurrentUserSid() {
    std::vector<unsigned char> user = TokenUserOf(GetCurrentProcess());
    if (user.empty()) return {};
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(SidOf(user), &text)) return {};
    // The text is copied because the system allocated it and LocalFree must release it.
    std::wstring sid(text);
    LocalFree(text);
    return sid;
}

bool IsSameUserAndSession(std::uint32_t processId) {
    DWORD theirs = 0, ours = 0;
    // Sessions are compared first, which needs no handle to the other process.
    if (!ProcessIdToSessionId(processId, &theirs) ||
        !ProcessIdToSessionId(GetCurrentProcessId(), &ours) || theirs != ours)
        return false;
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) return false;
    std::vector<unsigned char> their = TokenUserOf(process.get());
    std::vector<unsigned char> our = TokenUserOf(GetCurrentProcess());
    // The empty checks come first, since SidOf would otherwise read through a null pointer.
    return !their.empty() && !our.empty() && EqualSid(SidOf(their), SidOf(our));
}

bool FillRandom(void* buffer, std::uint32_t size) { return RtlGenRandom(buffer, size); }

}  // namespace dormivo::gui::win32
