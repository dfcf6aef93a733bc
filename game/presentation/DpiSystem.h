#pragma once

#include <map>

#include "engine/core/Signal.h"

#include "game/core/Singleton.h"
#include "game/presentation/DpiValue.h"

namespace game {

// Chooses the layout profile from the screen's aspect ratio once per run and hands its values to
// every layout observer (camera, canvases, HUD groups, sell area).
class DpiSystem : public Singleton<DpiSystem> {
 public:
  // Logs the safe area and the screen size, then chooses the profile from height / width.
  static void SetDPI();
  // Sends the chosen profile to every observer, in registration order.
  static void Init();

  // The chosen profile. Asked for before SetDPI, it is chosen then (with a warning): an early
  // reader gets this screen's layout rather than no layout at all.
  static eDPI NowDPI();
  static DpiValue NowDpiValue();
  static const std::map<eDPI, DpiValue>& DpiValues();

  // 100 x (height / width), the ratio rounded to two places (halves to even), in single
  // precision as the profile boundaries were measured: 1080 x 2340 gives 217.
  static float AspectValue(int widthPx, int heightPx);
  // The profile of an aspect value: each class takes the values up to and including its own,
  // except that 233 is the 21:9 class's (so 200 < x < 233 is 19.5:9). Below 1 (landscape) is 4:3.
  static eDPI ProfileFor(float aspectValue);

  // Adds the observer once and sends it the current profile at once; it is told through its
  // UpdateDPI.
  template <class O>
  void Register(O* observer) {
    if (DpiObservers.IsConnected(observer)) return;
    DpiObservers.Connect(observer, &O::UpdateDPI);
    observer->UpdateDPI(NowDpiValue());
  }
  void UnRegister(const void* observer) { DpiObservers.Disconnect(observer); }
  void Notify(const DpiValue& value) { DpiObservers.Emit(value); }
  bool IsRegistered(const void* observer) const { return DpiObservers.IsConnected(observer); }

 private:
  eDPI nowDPI_{};  // no profile until SetDPI
  engine::Signal<const DpiValue&> DpiObservers;
};

}  // namespace game
