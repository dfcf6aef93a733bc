#pragma once

#include <functional>

#include "engine/core/Signal.h"
#include "engine/platform/Platform.h"
#include "game/core/Singleton.h"
#include "game/core/iUpdate.h"

namespace game {

// Watches whether the device can reach a network, from the system's own list of interfaces
// (nothing is sent to find out), and tells its observers of each change. It looks at most once
// a second of real time: the list is the operating system's, too dear to read every frame, and a
// change a second late is no loss to an idle game.
class NetworkMonitor : public Singleton<NetworkMonitor>, public iUpdate {
 public:
  static constexpr double POLL_SECONDS = 1;
  using Query = std::function<engine::Reachability()>;

  ~NetworkMonitor() override;

  // Records the reachability now and joins the frame's tick.
  void Initialize();
  // Where the reachability is read (the platform's, unless replaced: tests).
  void SetQuery(Query query) { query_ = std::move(query); }
  engine::Reachability NowNetworkState() const { return now_; }

  // The observer's Notified(reachability) hears every change, once, in registration order.
  template <class O>
  void Register(O* observer) {
    observers_.Connect(observer, &O::Notified);
  }
  void UnRegister(const void* observer) { observers_.Disconnect(observer); }
  void Notify(engine::Reachability reachability) { observers_.Emit(reachability); }

  void UpdateDo() override;
  bool IsEnable() const override { return true; }
  bool IsActive() const override { return true; }

 private:
  engine::Reachability Read() const;

  Query query_;
  engine::Reachability now_ = engine::Reachability::NotReachable;
  double sinceLook_ = 0;
  engine::Signal<engine::Reachability> observers_;
};

}  // namespace game
