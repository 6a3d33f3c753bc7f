#include "filerights.h"

#include <initializer_list>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vx::test
{

namespace
{

// Sets or clears the overriding capabilities in the thread's effective set; the permitted
// set keeps them, so they can be taken back.
bool setOverrides(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        const unsigned bit = 1U << (cap % 32);
        if (on)
            data[cap / 32].effective |= bit & data[cap / 32].permitted;
        else
            data[cap / 32].effective &= ~bit;
    }
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

ObeyFileRights::ObeyFileRights()
{
    if (geteuid() != 0) {
        m_holds = true;
        return;
    }
    m_dropped = m_holds = setOverrides(false);
}

ObeyFileRights::~ObeyFileRights()
{
    if (m_dropped)
        setOverrides(true);
}

} // namespace vx::test
