// SPDX-License-Identifier: MIT
#include "platform/gui/win32/win32_session_program.h"

#include <cstring>
#include <string>

#include "platform/gui/win32/win32_api.h"
#include "platform/gui/win32/win32_process_identity.h"
// clang-format off
#include <sddl.h>
// clang-format on

namespace dormivo::gui::win32 {

namespace {

constexpr std::uint32_t kRecordMagic = 0x31504D44;  // "DMP1"
constexpr DWORD kSectionSize = 4096;
constexpr unsigned kPollMs = 20;

// What the program publishes; `published` is written last.
struct Record {
    // Shared between processes: the fixed-width types put window at offset 8 and key at 16 in
    // 32-bit and 64-bit programs alike.
    std::uint32_t magic;
    std::uint32_t processId;
    std::uint64_t window;
    ControlKey key;
    volatile LONG published;
};

// The Local prefix keeps the name within one desktop session, and the SID keeps users apart.
// Publisher and searcher both build the name here, so they cannot disagree; empty means the SID
// could not be read.
std::wstring ObjectName() {
    const std::wstring sid = CurrentUserSid();
    return sid.empty() ? std::wstring() : L"Local\\Dormivo-" + sid;
}

}  // namespace

SessionProgram::SessionProgram() {
    const std::wstring name = ObjectName();
    if (name.empty() || !FillRandom(key_.data(), key_.size())) return;
    // Only the user (and the system) may open it: no other user learns the key.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // The text after the first hyphen is the SID: a name ending in Dormivo-S-1-5-21-7 gives
    // S-1-5-21-7. P blocks inherited entries, so the two listed here, the user and the system, are
    // the whole access list.
    const std::wstring sddl = L"D:P(A;;GA;;;" + name.substr(name.find(L'-') + 1) + L")(A;;GA;;;SY)";
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        return;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, &attributes, PAGE_READWRITE, 0,
                                        kSectionSize, name.c_str());
    // Read at once, because LocalFree may overwrite it. It matters on success too: for an existing
    // object the call returns a valid handle and ERROR_ALREADY_EXISTS.
    const DWORD error = GetLastError();
    LocalFree(descriptor);
    if (!mapping) return;
    // Another program got there first; holding the object open would keep it
    // alive after that program ends.
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(mapping);
        return;
    }
    auto* record = static_cast<Record*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
    if (!record) {
        CloseHandle(mapping);
        return;
    }
    // A new section starts zeroed, so published is 0 and searchers get NotReady until Publish
    // names a window.
    record->magic = kRecordMagic;
    record->processId = GetCurrentProcessId();
    record->window = 0;
    record->key = key_;
    mapping_ = mapping;
    // Set last: a null view_ is what marks every earlier exit as not held.
    view_ = record;
}

SessionProgram::~SessionProgram() {
    if (!view_) return;
    // Withdrawn before unmapping, since a searcher may still have the section mapped.
    Publish(0);
    UnmapViewOfFile(view_);
    CloseHandle(mapping_);
}

void SessionProgram::Publish(std::uintptr_t window) {
    if (!view_) return;
    auto* record = static_cast<Record*>(view_);
    // The flag goes down before the window changes and up after it, so the new value is complete
    // once the flag is seen as 1. Each exchange is also a full memory barrier.
    InterlockedExchange(&record->published, 0);
    record->window = window;
    if (window) InterlockedExchange(&record->published, 1);
}

SessionProgramSearch FindSessionProgram(unsigned waitMs) {
    using Result = SessionProgramSearch::Result;
    const std::wstring name = ObjectName();
    if (name.empty()) return {};
    const ULONGLONG until = GetTickCount64() + waitMs;
    for (;;) {
        HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str());
        // Ends the wait at once, also when the program goes away between two tries.
        if (!mapping) return {};
        SessionProgramSearch search{Result::NotReady, {}};
        if (const auto* record =
                static_cast<const Record*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0))) {
            if (record->magic == kRecordMagic && record->published) {
                // Keeps the reads of the fields after the read of the flag, matching the order in
                // Publish.
                MemoryBarrier();
                search = {
                    Result::Found,
                    {static_cast<std::uintptr_t>(record->window), record->processId, record->key}};
            }
            UnmapViewOfFile(record);
        }
        CloseHandle(mapping);
        if (search.result == Result::Found) {
            // The window must be the publisher's, of our user and session:
            // another user who made an object of that name first gets no verb.
            DWORD owner = 0;
            const HWND window = reinterpret_cast<HWND>(search.endpoint.window);
            if (!GetWindowThreadProcessId(window, &owner) || owner != search.endpoint.processId ||
                !IsSameUserAndSession(owner))
                search.result = Result::Untrusted;
            return search;
        }
        // Checked after a try, so a wait of 0 still looks once; a wait of 100 looks about every 20
        // ms until the time is up.
        if (GetTickCount64() >= until) return search;
        Sleep(kPollMs);
    }
}

}  // namespace dormivo::gui::win32
