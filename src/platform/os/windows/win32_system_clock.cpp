// The real clock on Windows: the local time as the system keeps it.
#include "platform/os/windows/windows_api.h"
#include "platform/rtl/clock.h"

namespace dormivo {

SystemTime SystemClock::LocalTime() const {
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
}

}  // namespace dormivo
