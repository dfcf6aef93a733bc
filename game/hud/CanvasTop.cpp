/*
 * Shows the money, the income per second and the profit boost's badge by observing ValueSystem and
 * the boost's cool-down. Bind registers for both values and then feeds the current ones through
 * the same handlers, so the texts are filled before the first change arrives. From then on each
 * handler rewrites its own text, OnCD switches the badge and the sparkle, and Unbind takes the
 * value registrations back.
 */
#include "game/hud/CanvasTop.h"

#include <fmt/format.h>

#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/assets/ResourceStation.h"
#include "game/core/Common.h"
#include "game/presentation/DpiSystem.h"
#include "game/state/ValueSystem.h"
#include "game/tables/LocalizationTable.h"

namespace game {

void CanvasTop::Bind() {
  money_ = Part<engine::RectTransform>(MoneyPath);
  moneyPer_ = Part<engine::RectTransform>(MoneyPerPath);
  TextMoney = Part<engine::UiText>(TextMoneyPath);
  TextMoneyPer = Part<engine::UiText>(TextMoneyPerPath);
  if (engine::Node* badge = GetNode().Find(BadgePath)) badge_ = badge;
  ParticleMain5X = engine::FindComponent<engine::ParticleEmitter>(GetNode(), ParticlePath);
  // Hidden before profit_ begins below, so the badge stays off until OnCD turns it on.
  if (badge_) badge_->SetActive(false);
  ValueSystem& values = ValueSystem::Instance();
  values.RegisterShowMoney(this);
  values.RegisterMoneyPer(this);
  OnShowMoneyChange(values.ShowMoney());
  OnMoneyPerChange(values.MoneyPer());
  profit_.Begin(this, eCoolDownType::Profit5XSystem);
}

void CanvasTop::Unbind() {
  // ValueSystem may already be gone at shutdown, and then there is nothing left to unregister
  // from.
  if (!ValueSystem::HasInstance()) return;
  ValueSystem::Instance().UnRegisterShowMoney(this);
  ValueSystem::Instance().UnRegisterMoneyPer(this);
}

void CanvasTop::OnShowMoneyChange(const BigFloat& showMoney) {
  if (TextMoney) TextMoney->SetText(SpriteIconString + Common::BigNumberString(showMoney));
}

void CanvasTop::OnMoneyPerChange(const BigFloat& moneyPer) {
  if (!TextMoneyPer) return;
  const std::string figure = Common::BigNumberString(moneyPer);
  const std::string second = ResourceStation::Table<LocalizationTable>().LocalizationText("Second");
  // Tall screens have room for the coin beside the figure; wide ones take a larger plain text.
  engine::TextSettings settings = TextMoneyPer->Settings();
  // For a figure of 250 and the word sec, the first group writes the coin icon and 250/sec at size
  // 50, the second just 250/sec at size 53.
  switch (DpiSystem::NowDPI()) {
    case eDPI::DPI_4_3:
    case eDPI::DPI_16_10:
    case eDPI::DPI_16_9:
      TextMoneyPer->SetText(fmt::format("{0}{1}/{2}", SpriteIconString, figure, second));
      settings.size = MoneyPerSizeWithIcon;
      break;
    case eDPI::DPI_18_9:
    case eDPI::DPI_195_90:
    case eDPI::DPI_21_9:
      TextMoneyPer->SetText(fmt::format("{0}/{1}", figure, second));
      settings.size = MoneyPerSizePlain;
      break;
  }
  TextMoneyPer->SetSettings(settings);
}

void CanvasTop::OnCD(bool isCD, eCoolDownType type) {
  if (type != eCoolDownType::Profit5XSystem) return;
  if (badge_) badge_->SetActive(isCD);
  if (!ParticleMain5X) return;
  // The emitter's node is switched on before Play. With the default path it lies below the badge,
  // which is therefore switched first.
  ParticleMain5X->GetNode().SetActive(isCD);
  if (isCD) ParticleMain5X->Play();
}

void CanvasTop::UpdateDPI(const DpiValue& value) {
  SetY(money_, value.MoneyY);
  SetY(moneyPer_, value.MoneyPerY);
}

}  // namespace game
