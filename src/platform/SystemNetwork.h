#pragma once
#include "platform/Network.h"

namespace zubrel {

// Present when some interface other than loopback is up with an address, or always when
// the service itself is on this machine (local play).
class SystemNetwork final : public Network {
  public:
    explicit SystemNetwork(bool serviceIsLocal) : local_(serviceIsLocal) {}
    bool present() const override;

  private:
    bool local_;
};

}  // namespace zubrel
