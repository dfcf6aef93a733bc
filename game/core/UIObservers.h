#pragma once

namespace game {

// Told whether any popup is open (the popup station is the subject): the HUD and the board hold
// still while one is.
class IUIOpenObserver {
 public:
  virtual ~IUIOpenObserver() = default;
  virtual void SwitchObserver(bool haveAnyPopupOpen) = 0;
};

class IUIOpenSubject {
 public:
  virtual ~IUIOpenSubject() = default;
  virtual void RegisterUIOpen(IUIOpenObserver* observer) = 0;
  virtual void UnRegisterUIOpen(IUIOpenObserver* observer) = 0;
  virtual void NotifyUIOpen(bool haveAnyPopupOpen) = 0;
};

// Told whether something else controls the screen (the tutorial is the subject): the popup line
// holds its popups meanwhile.
class IUIControllingObserver {
 public:
  virtual ~IUIControllingObserver() = default;
  virtual void ControllingObserver(bool controlling) = 0;
};

class IUIControllingSubject {
 public:
  virtual ~IUIControllingSubject() = default;
  virtual void RegisterUIControlling(IUIControllingObserver* observer) = 0;
  virtual void UnRegisterUIControlling(IUIControllingObserver* observer) = 0;
  virtual void NotifyUIControlling(bool controlling) = 0;
};

}  // namespace game
