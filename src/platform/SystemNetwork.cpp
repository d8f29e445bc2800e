#include "platform/SystemNetwork.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace zubrel {

bool SystemNetwork::present() const {
    if (local_) return true;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
        const int family = a->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) {
            up = true;
            break;
        }
    }
    freeifaddrs(list);
    return up;
}

}  // namespace zubrel
