/*
 * Holds the player's record in memory and answers the game's questions from it. Data() leads to
 * the root record, loading it on first use; NowSceneData() goes on to the stage whose key is the
 * active scene's build index, and the money, hamster, shop and place methods work on that stage. A
 * setter changes memory, and some also call Save(), which hands the whole record to store_. Shop
 * prices are not stored but figured from the purchase count.
 */
#include "game/state/PlayerDataSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/analytics/AnalyticsSystem.h"
#include "game/assets/ResourceStation.h"
#include "game/core/Common.h"
#include "game/tables/HamsterTable.h"
#include "game/tables/ShopTable.h"

namespace game {
namespace {

// A float's value rounded to seven significant digits, as that exact decimal.
BigFloat SevenDigits(float f) {
  // f must be finite: "inf" has no exponent to cut at. The fixed form, one digit, a point and six
  // digits, lets the digits be taken by position.
  const std::string sci = fmt::format("{:.6e}", f);  // "1.402552e+00"
  const std::size_t e = sci.find('e');
  std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);  // "1402552"
  const bool negative = digits.front() == '-';
  // With a minus in front, everything sits one place further right.
  if (negative) digits = sci.substr(1, 1) + sci.substr(3, e - 3);
  const int shift = std::stoi(sci.substr(e + 1)) - 6;  // value = digits x 10^shift
  std::string text;
  if (shift >= 0) {
    text = digits + std::string(std::size_t(shift), '0');
  } else {
    // The number of digits before the decimal point: 1.402552e+00 has shift -6, so 7 - 6 = 1 and
    // the text is "1.402552"; 5.000000e-02 has shift -8, so the point is -1 and one zero is put
    // in: "0.05000000".
    const int point = int(digits.size()) + shift;
    text = point > 0
               ? digits.substr(0, std::size_t(point)) + "." + digits.substr(std::size_t(point))
               : "0." + std::string(std::size_t(-point), '0') + digits;
  }
  return BigFloat::Parse((negative ? "-" : "") + text);
}

// Squares base once per bit of n and multiplies in the squares whose bit is set: n = 5 (binary
// 101) takes base and its fourth power. An n of 0 gives 1.
BigFloat Power(BigFloat base, int n) {
  BigFloat result(1);
  while (n > 0) {
    if (n & 1) result = result * base;
    base = base * base;
    n >>= 1;
  }
  return result;
}

// Purchases counted at the most: a count beyond this can only come from a damaged or edited
// save, and an exact power of it would take the machine's memory.
constexpr int kMaxCountedPurchases = 100'000;

}  // namespace

// ---- life cycle ----

void PlayerDataSystem::Init() {
  Load();
}

void PlayerDataSystem::Load() {
  // The old record is destroyed here, so references into it taken before a reload must be fetched
  // again.
  playerData_.emplace(store_.Load());
}

void PlayerDataSystem::Save() {
  store_.Save(Data());
}

void PlayerDataSystem::Delete() {
  store_.Delete();
}

PlayerData& PlayerDataSystem::Data() {
  if (!playerData_) Load();  // asked for before start-up loaded it (tools, tests)
  return *playerData_;
}

// ---- stage records ----

int PlayerDataSystem::NowScene() const {
  // This index is the stage key, so the scene that is active decides which record the stage
  // methods touch: under the loading screen's scene that is 0, not the game scene's 1.
  return engine::Engine::Current().Scenes().Active().BuildIndex();
}

SceneData& PlayerDataSystem::GetSceneData(int scene) {
  // A stage not yet in the record is added with a new player's values, so even a getter can change
  // the record. References to other stages stay valid.
  return Data().SceneDatas.GetOrAdd(scene, [] { return SceneData(Common::Now()); });
}

// ---- root record ----

std::string PlayerDataSystem::GetAppVersion() {
  return Data().AppVersion;
}
void PlayerDataSystem::SetAppVersion(std::string version) {
  Data().AppVersion = std::move(version);
}
engine::DateTime PlayerDataSystem::GetCloseAppTime() {
  return Data().CloseAppTime;
}
void PlayerDataSystem::SetCloseAppTime(engine::DateTime t) {
  Data().CloseAppTime = t;
}

eFeatureTip PlayerDataSystem::FeatureTip() {
  return Data().FeatureTip;
}

void PlayerDataSystem::SetTip(eFeatureTip tips) {
  Data().FeatureTip = tips;
  AnalyticsSystem::FinishTips(tips);
  Save();
}

eFeatureDeco PlayerDataSystem::FeatureDeco() {
  return Data().FeatureDeco;
}

void PlayerDataSystem::SetFeatureDeco(eFeatureDeco decos) {
  Data().FeatureDeco = decos;
  // Saved before the observers are told, so they run after the save has been asked for.
  Save();
  NotifyChange();
}

void PlayerDataSystem::AddFeatureDeco(eFeatureDeco deco) {
  // Adds to the flags already set; SetFeatureDeco alone would replace them.
  SetFeatureDeco(deco | FeatureDeco());
}

// ---- money, level, experience, times ----

const BigFloat& PlayerDataSystem::GetMoney() {
  // Refers to the live amount, which later SetMoney calls change; a caller that needs the old
  // value must copy it.
  return NowSceneData().Money;
}
void PlayerDataSystem::SetMoney(const BigFloat& money) {
  NowSceneData().Money = money;
}
const BigFloat& PlayerDataSystem::GetMoneyPer() {
  return NowSceneData().MoneyPer;
}
void PlayerDataSystem::SetMoneyPer(const BigFloat& moneyPer) {
  NowSceneData().MoneyPer = moneyPer;
}
int PlayerDataSystem::GetLevel() {
  return NowSceneData().Level;
}
void PlayerDataSystem::SetLevel(int level) {
  NowSceneData().Level = level;
}
int PlayerDataSystem::GetExp() {
  return NowSceneData().Exp;
}
void PlayerDataSystem::SetExp(int exp) {
  NowSceneData().Exp = exp;
}

engine::DateTime PlayerDataSystem::GetLeaveStageTime() {
  return NowSceneData().LeaveStageTime;
}
void PlayerDataSystem::SetLeaveStageTime(engine::DateTime t) {
  NowSceneData().LeaveStageTime = t;
}
engine::DateTime PlayerDataSystem::GetSpeedUpEndTime() {
  return NowSceneData().SpeedUpEndTime;
}
void PlayerDataSystem::SetSpeedUpEndTime(engine::DateTime t) {
  NowSceneData().SpeedUpEndTime = t;
}
engine::DateTime PlayerDataSystem::GetProfit5XEndTime() {
  return NowSceneData().Profit5XEndTime;
}
void PlayerDataSystem::SetProfit5XEndTime(engine::DateTime t) {
  NowSceneData().Profit5XEndTime = t;
}

// ---- hamster kinds ----

const std::vector<std::string>& PlayerDataSystem::GetHamsterHave() {
  return NowSceneData().HamsterHave;
}

bool PlayerDataSystem::HaveHamster(const std::string& id) {
  const auto& have = GetHamsterHave();
  return std::find(have.begin(), have.end(), id) != have.end();
}

void PlayerDataSystem::AddHamsterHave(const std::string& id) {
  // The test keeps each kind in the list once, at the place of its first appearance.
  if (!HaveHamster(id)) NowSceneData().HamsterHave.push_back(id);
}

std::string PlayerDataSystem::GetMaxHamster() {
  return NowSceneData().MaxHamster;
}
void PlayerDataSystem::SetMaxHamster(const std::string& id) {
  std::string& max = NowSceneData().MaxHamster;
  if (max == id) return;
  // Stored before the signal, so a listener that asks GetMaxHamster gets the new kind. Setting the
  // same kind again returns above without a signal.
  max = id;
  MaxHamsterChanged.Emit(id);
}
bool PlayerDataSystem::IsMaxHamster(const std::string& id) {
  return NowSceneData().MaxHamster == id;
}

// ---- shop ----

HamsterBuyState& PlayerDataSystem::GetHamsterBuyState(const std::string& id) {
  return NowSceneData().HamsterBuyStates.GetOrAdd(id, [] { return HamsterBuyState{}; });
}

void PlayerDataSystem::AddHamsterBuyStateTimes(const std::string& id) {
  int& times = GetHamsterBuyState(id).MoneyTimes;
  // times refers into the record itself, so the new count is in place when Save() runs.
  times = Common::SaturatingAdd(times, 1);
  Save();
}

void PlayerDataSystem::SetHamsterBuyStateDiscount(const std::string& id, bool haveDiscount) {
  GetHamsterBuyState(id).HaveDiscount = haveDiscount;
  Save();
}

bool PlayerDataSystem::IsLockHamsterBuy(const std::string& id) {
  const ShopTable& shop = ResourceStation::Table<ShopTable>();
  // Owning the kind that Unlock names for this one opens it; otherwise it stays locked unless the
  // shop table says that no unlock is needed.
  if (HaveHamster(shop.Unlock(id))) return false;
  return !shop.IsUnlockNone(id);
}

BigFloat PlayerDataSystem::CostGrowth(float perPurchase, int timesBought) {
  // From the cap on, the factor stops growing.
  const int n = std::min(timesBought, kMaxCountedPurchases);
  // A negative count is treated like no purchase, so the price never drops below the shop's cost.
  if (n <= 0) return BigFloat(1);
  // The power as prices have always been figured: the double power of the float constant,
  // rounded to single precision, then rounded to seven significant digits, taken as that exact
  // decimal.
  const float m = float(std::pow(double(perPurchase), double(n)));
  // At 1.175 per purchase the float is still finite after 550 purchases and overflows at 551,
  // where the exact power takes over.
  if (std::isfinite(m)) return SevenDigits(m);
  // Beyond single-precision range the price keeps growing: the exact power of the seven-digit
  // constant, which is above the last single-precision value and rises with every purchase.
  return Power(SevenDigits(perPurchase), n);
}

BigFloat PlayerDataSystem::GetNewCost(const std::string& id) {
  // The full price: HaveDiscount is not looked at here. A kind never bought gets a buy state with
  // count 0 in the record.
  return NewCost(ResourceStation::Table<HamsterTable>(), ResourceStation::Table<ShopTable>(), id,
                 GetHamsterBuyState(id).MoneyTimes);
}

BigFloat PlayerDataSystem::NewCost(const HamsterTable& hamsters, const ShopTable& shop,
                                   const std::string& id, int timesBought) {
  const BigFloat cost = shop.Cost(id);  // 0 without a shop row
  const float base = hamsters.Level(id) == 1 ? LEVEL1_COST_GCN : LEVELn_COST_GCN;
  // Rounded only after multiplying, so the fraction of the factor counts: a level-1 kind costing
  // 100, bought 5 times, comes to 100 x 1.402552 = 140.2552 before rounding.
  return (cost * CostGrowth(base, timesBought)).Round();
}

// ---- board places ----

PlaceSaveState& PlayerDataSystem::GetPlaceState(int placeId) {
  // A place added here has no HamsterID at all, which differs from the "" of a place set empty.
  return PlaceStates().GetOrAdd(placeId, [] { return PlaceSaveState{}; });
}

void PlayerDataSystem::SetPlaceStateForHamster(int placeId, const std::string& hamsterID,
                                               bool isRun, bool doSave) {
  // The stored run state is left as it was, unlike in the other place setters. With doSave false
  // the change waits in memory for a later save.
  PlaceSaveState& p = GetPlaceState(placeId);
  p.HamsterID = hamsterID;
  p.BoxType = eBoxType::None;
  p.IsRun = isRun;
  if (doSave) Save();
}

void PlayerDataSystem::SetPlaceStateForBox(int placeId, eBoxType boxType,
                                           const std::string& hamsterID, bool doSave) {
  PlaceSaveState& p = GetPlaceState(placeId);
  p.HamsterID = hamsterID;
  p.BoxType = boxType;
  p.IsRun = false;
  // A box does not run, so the previous runner's position is reset and not saved along with it.
  p.HamsterRunSaveState = {};
  if (doSave) Save();
}

void PlayerDataSystem::SetPlaceStateEmpty(int placeId, bool doSave) {
  PlaceSaveState& p = GetPlaceState(placeId);
  p.HamsterID = "";
  p.BoxType = eBoxType::None;
  p.IsRun = false;
  p.HamsterRunSaveState = {};
  if (doSave) Save();
}

void PlayerDataSystem::SetPlaceStataRun(int placeId, const std::string& hamsterID,
                                        const HamsterRunSaveState& runSaveState, bool doSave) {
  PlaceSaveState& p = GetPlaceState(placeId);
  p.HamsterID = hamsterID;
  p.BoxType = eBoxType::None;
  p.IsRun = true;
  // Replaces the whole earlier run state, its unknown members included, with the caller's.
  p.HamsterRunSaveState = runSaveState;
  if (doSave) Save();
}

}  // namespace game
