#include "platform/os/windows/shell_link_writer.h"

#include <vector>

#include "platform/os/windows/system_message.h"
#include "platform/os/windows/windows_api.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/utf8.h"

namespace dormivo::os {

namespace {

// OLE for this thread for as long as it lives; a thread whose COM is set up
// otherwise (multithreaded) keeps it, and is not uninitialised by us.
class OleSession {
public:
    OleSession() : initialized_(SUCCEEDED(::OleInitialize(nullptr))) {}
    ~OleSession() {
        if (initialized_) ::OleUninitialize();
    }
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;

private:
    bool initialized_;
};

// Owns one reference to a COM interface.
template <typename Interface>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() {
        if (pointer_) pointer_->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    Interface* operator->() const { return pointer_; }
    Interface* Get() const { return pointer_; }
    void** Out() { return reinterpret_cast<void**>(&pointer_); }

private:
    Interface* pointer_ = nullptr;
};

// The run-time library's text for a code: trailing blanks, line ends and
// full stops removed.
std::string TrimmedSystemMessage(std::uint32_t code) {
    std::string text = SystemMessage(code);
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

// The shell's link object with its file interface, or the platform's error.
struct LinkObject {
    ComRef<IShellLinkW> link;
    ComRef<IPersistFile> file;

    LinkObject() {
        const HRESULT created = ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                                   IID_IShellLinkW, link.Out());
        if (FAILED(created)) {
            const auto code = static_cast<std::uint32_t>(created);
            throw EOSError(TrimmedSystemMessage(code) + ", ClassID: " + kShellLinkClassId, code);
        }
        if (FAILED(link->QueryInterface(IID_IPersistFile, file.Out()))) {
            throw Exception("Interface not supported");
        }
    }
};

// Reads one text through a getter that fills a buffer of a given size.
template <typename Getter>
std::string ReadText(int capacity, Getter get) {
    std::vector<wchar_t> buffer(static_cast<std::size_t>(capacity), L'\0');
    if (FAILED(get(buffer.data(), capacity))) return {};
    buffer.back() = L'\0';
    return Utf8FromWide(buffer.data());
}

// Room for the longest path the system knows.
constexpr int kPathCapacity = 32768;

}  // namespace

std::string ShellLinkWriter::LinkExtension() const { return ".lnk"; }

std::optional<SystemError> ShellLinkWriter::Save(const ShellLink& link,
                                                 const std::string& linkFile) {
    OleSession ole;
    LinkObject object;
    // The setters' results are not examined: the save below tells.
    object.link->SetPath(WideFromUtf8(link.Path).c_str());
    object.link->SetArguments(WideFromUtf8(link.Arguments).c_str());
    object.link->SetWorkingDirectory(WideFromUtf8(link.WorkingDirectory).c_str());
    object.link->SetDescription(WideFromUtf8(link.Description).c_str());
    const HRESULT saved = object.file->Save(WideFromUtf8(linkFile).c_str(), FALSE);
    if (SUCCEEDED(saved)) return std::nullopt;
    // A system error wrapped in an HRESULT reports as the error itself.
    auto code = static_cast<std::uint32_t>(saved);
    if ((code & 0xFFFF0000u) == 0x80070000u) code &= 0xFFFFu;
    return SystemError{code, SystemMessage(code)};
}

std::optional<ShellLink> ShellLinkWriter::Load(const std::string& linkFile) {
    OleSession ole;
    LinkObject object;
    if (FAILED(object.file->Load(WideFromUtf8(linkFile).c_str(), STGM_READ))) return std::nullopt;
    IShellLinkW* link = object.link.Get();
    ShellLink result;
    result.Path = ReadText(kPathCapacity, [&](wchar_t* text, int size) {
        return link->GetPath(text, size, nullptr, SLGP_RAWPATH);
    });
    result.Arguments = ReadText(
        kPathCapacity, [&](wchar_t* text, int size) { return link->GetArguments(text, size); });
    result.WorkingDirectory = ReadText(kPathCapacity, [&](wchar_t* text, int size) {
        return link->GetWorkingDirectory(text, size);
    });
    result.Description = ReadText(
        INFOTIPSIZE, [&](wchar_t* text, int size) { return link->GetDescription(text, size); });
    return result;
}

}  // namespace dormivo::os
