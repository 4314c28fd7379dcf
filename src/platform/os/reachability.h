#pragma once
// Whether the device can reach a network, and how, as a phone reports it.

namespace tw {

enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalNetwork };
const char* ReachabilityName(NetworkReachability reachability);

/// Lifetime: held by the Device; main thread only.
class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual NetworkReachability reachability() const = 0;
  /// Any network at all, carrier data or local.
  bool online() const { return reachability() != NetworkReachability::NotReachable; }
};

/// The desktop: on the local network while any interface other than loopback is up and
/// has an address.
class SystemReachability final : public Reachability {
 public:
  NetworkReachability reachability() const override;
};

/// Whatever it is told; headless runs switch it from their script.
class ScriptedReachability final : public Reachability {
 public:
  explicit ScriptedReachability(bool online = true) { SetOnline(online); }
  NetworkReachability reachability() const override { return value_; }
  void Set(NetworkReachability value) { value_ = value; }
  /// Online means the local network, as a phone on Wi-Fi reports it.
  void SetOnline(bool online) {
    value_ = online ? NetworkReachability::ViaLocalNetwork : NetworkReachability::NotReachable;
  }

 private:
  NetworkReachability value_ = NetworkReachability::ViaLocalNetwork;
};

}  // namespace tw
