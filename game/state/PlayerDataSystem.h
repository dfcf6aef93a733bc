#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "game/core/BigFloat.h"
#include "game/core/ObserverList.h"
#include "game/core/Singleton.h"
#include "game/state/PlayerData.h"
#include "game/state/SaveSlots.h"

namespace game {

class HamsterTable;
class ShopTable;

class iPlayerDataObserver {
 public:
  virtual ~iPlayerDataObserver() = default;
  virtual void OnChange() = 0;
};

class iPlayerDataSubject {
 public:
  virtual ~iPlayerDataSubject() = default;
  virtual void Register(iPlayerDataObserver* observer) = 0;
  virtual void UnRegister(iPlayerDataObserver* observer) = 0;
  virtual void NotifyChange() = 0;
};

// The one owner of the save record while the game runs: every question about progress and every
// change of it goes through here. Only the operations that say so write the record to storage;
// the rest change it in memory for the next save.
class PlayerDataSystem : public Singleton<PlayerDataSystem>, public iPlayerDataSubject {
 public:
  // The price growth per purchase of a kind: level-1 kinds, then every other.
  static constexpr float LEVEL1_COST_GCN = 1.07f;
  static constexpr float LEVELn_COST_GCN = 1.175f;

  // Loads the record (start-up, loading screen).
  void Init();
  void Load();
  void Save();
  // The same save, its writes done on a worker so that the frame does not wait for the disk.
  void SaveInBackground();
  // Each frame: hears how a background save ended.
  void PollBackgroundSave();
  void Delete();
  // Whether the record differs from what was last loaded or saved.
  bool HasUnsavedChanges();
  // Real play time (engine time, unscaled) of the last save begun, or of the load.
  engine::Micros LastSaveAt() const { return lastSaveAt_; }
  bool IsLoaded() const { return playerData_.has_value(); }
  // Set when neither save slot could be read at the load: the record is a new one.
  const std::optional<DamagedSave>& LoadDamage() const { return loadDamage_; }
  PlayerData& Data();

  // Stage records.
  int NowScene() const;
  SceneData& NowSceneData() { return GetSceneData(NowScene()); }
  SceneData& GetSceneData(int scene);

  std::string GetAppVersion();
  void SetAppVersion(std::string version);
  engine::DateTime GetCloseAppTime();
  void SetCloseAppTime(engine::DateTime t);

  eFeatureTip FeatureTip();
  void SetTip(eFeatureTip tips);
  eFeatureDeco FeatureDeco();
  void SetFeatureDeco(eFeatureDeco decos);
  void AddFeatureDeco(eFeatureDeco deco);

  BigFloat GetMoney();
  void SetMoney(const BigFloat& money);
  BigFloat GetMoneyPer();
  void SetMoneyPer(const BigFloat& moneyPer);
  int GetLevel();
  void SetLevel(int level);
  int GetExp();
  void SetExp(int exp);

  engine::DateTime GetLeaveStageTime();
  void SetLeaveStageTime(engine::DateTime t);
  engine::DateTime GetSpeedUpEndTime();
  void SetSpeedUpEndTime(engine::DateTime t);
  engine::DateTime GetProfit5XEndTime();
  void SetProfit5XEndTime(engine::DateTime t);

  const std::vector<std::string>& GetHamsterHave();
  bool HaveHamster(const std::string& id);
  void AddHamsterHave(const std::string& id);
  bool IsNewHamster(const std::string& id) { return !HaveHamster(id); }
  std::string GetMaxHamster();
  void SetMaxHamster(const std::string& id);
  // A new top hamster (the quick-buy's kind and price follow it).
  engine::Signal<const std::string&> MaxHamsterChanged;
  bool IsMaxHamster(const std::string& id);

  HamsterBuyState& GetHamsterBuyState(const std::string& id);
  void AddHamsterBuyStateTimes(const std::string& id);
  void SetHamsterBuyStateDiscount(const std::string& id, bool haveDiscount);
  // Whether the shop row of the kind is still closed.
  engine::Task<bool> IsLockHamsterBuy(std::string id);
  // The price of buying one more of the kind.
  engine::Task<BigFloat> GetNewCost(std::string id);
  // That price from the tables alone, after `timesBought` purchases: the shop row's cost (0
  // without a row) grown per purchase, by more for kinds above level 1, in whole money.
  static BigFloat NewCost(const HamsterTable& hamsters, const ShopTable& shop,
                          const std::string& id, int timesBought);
  // The factor a price has grown by after `timesBought` purchases at that growth per purchase.
  static BigFloat CostGrowth(float perPurchase, int timesBought);

  InsertionMap<int, PlaceSaveState>& PlaceStates() { return NowSceneData().PlaceState; }
  PlaceSaveState& GetPlaceState(int placeId);
  int GetPlaceStateCount() { return int(PlaceStates().size()); }
  void SetPlaceStateForHamster(int placeId, const std::string& hamsterID, bool isRun, bool doSave);
  void SetPlaceStateForBox(int placeId, eBoxType boxType, const std::string& hamsterID,
                           bool doSave);
  void SetPlaceStateEmpty(int placeId, bool doSave);
  void SetPlaceStataRun(int placeId, const std::string& hamsterID,
                        const HamsterRunSaveState& runSaveState, bool doSave);

  void Register(iPlayerDataObserver* observer) override;
  void UnRegister(iPlayerDataObserver* observer) override;
  // Last registered first.
  void NotifyChange() override;

 private:
  std::optional<PlayerData> playerData_;
  std::unique_ptr<SLMaster> slMaster_;
  std::optional<DamagedSave> loadDamage_;
  engine::Micros lastSaveAt_ = 0;
  ObserverList<iPlayerDataObserver> observers_;
};

}  // namespace game
