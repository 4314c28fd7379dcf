/*
 * Judges connectivity from the state of the network interfaces alone, without sending anything.
 */
#include "platform/os/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace tw {

const char* ReachabilityName(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable: return "not_reachable";
    case NetworkReachability::ViaCarrierData: return "carrier_data";
    case NetworkReachability::ViaLocalNetwork: return "local_network";
  }
  return "?";
}

NetworkReachability SystemReachability::reachability() const {
  ifaddrs* list = nullptr;
  // A failed query counts as offline.
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
    const unsigned flags = a->ifa_flags;
    // ifa_addr can be null for an interface without an address. The first match ends the loop.
    up = a->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  // The kind of link is not examined, so this class does not report ViaCarrierData.
  return up ? NetworkReachability::ViaLocalNetwork : NetworkReachability::NotReachable;
}

}  // namespace tw
