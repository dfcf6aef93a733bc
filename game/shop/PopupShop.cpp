/*
 * Builds the shop's list of rows once and refreshes it at each opening. OnEnable starts BuildRows,
 * which runs on while the popup may already be open, so rowsReady_ decides who shows the rows:
 * Show if they are finished, otherwise BuildRows at its end. The money text follows ValueSystem
 * from the first enabling until the popup is destroyed.
 */
#include "game/shop/PopupShop.h"

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiText.h"
#include "game/assets/PoolSystem.h"
#include "game/assets/ResourceStation.h"
#include "game/core/Common.h"
#include "game/presentation/MusicSystem.h"
#include "game/shop/ElementShop.h"
#include "game/state/ValueSystem.h"
#include "game/tables/ShopTable.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/UIStation.h"

namespace game {

engine::Task<void> PopupShop::PopShow(PopupArgs) {
  auto fetch = UIStation::Canvas<PopupShop>();
  PopupShop* popup = co_await fetch;
  popup->Show();
}

void PopupShop::OnEnable() {
  // Enabling again must not register for money twice or build a second set of rows.
  if (bound_) return;
  bound_ = true;
  RectTransformGroup = UIStation::Find<engine::RectTransform>(&GetNode(), paths_.group);
  ScrollRectShop = UIStation::Find<engine::UiScrollView>(&GetNode(), paths_.list);
  TextMoney = UIStation::Find<engine::UiText>(&GetNode(), paths_.money);
  ButtonX = UIStation::Find<engine::UiButton>(&GetNode(), paths_.close);
  if (ButtonX) closeClick_ = ButtonX->OnClick().Connect([this] { Close(); });
  ValueSystem::Instance().RegisterMoney(this);
  building_ = StartRoutine(BuildRows());
}

void PopupShop::OnDestroy() {
  closeClick_.Dispose();
  // Stops a build still waiting for a row or a table before it can touch a destroyed list.
  building_.Dispose();
  if (ValueSystem::HasInstance()) ValueSystem::Instance().UnRegisterMoney(this);
}

engine::Task<void> PopupShop::BuildRows() {
  engine::RectTransform* content = ScrollRectShop ? ScrollRectShop->Content() : nullptr;
  if (!content) co_return;
  auto load = ResourceStation::LoadJson<ShopTable>();
  std::shared_ptr<const ShopTable> shop = co_await load;
  float y = ListPadding;
  for (const std::string& id : shop->GetListID()) {
    auto get = PoolSystem::Instance().Get<ElementShop>(eBundle::Element, "ElementShop",
                                                       sFileExtension::Prefab, &content->GetNode());
    ElementShop* row = co_await get;
    // The build ends here with rowsReady_ still false, so not even the rows already made are shown
    // by Show.
    if (!row) co_return;  // logged by the pool: a template without its row
    engine::RectTransform& rect = engine::RequireRectTransform(row->GetNode());
    // Rows run downwards, hence the minus. With rows 100 high, a padding of 16 and a gap of 24,
    // they stand at -16, -140 and so on.
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, -y});
    y += rect.Size().y + RowGap;
    auto set = row->SetData(id);
    // Awaited before the row joins the list, so ShowRows meets only rows with their tables and
    // price set.
    co_await set;
    ElementShops.push_back(row);
  }
  // Takes back the gap after the last row and adds the bottom padding: two rows of 100 give 16 +
  // 100 + 24 + 100 + 16 = 256.
  content->SetSize({content->Size().x, y - RowGap + ListPadding});
  rowsReady_ = true;
  // An opening during the build skipped the rows, so they are shown now; if the popup is closed,
  // its next Show does it.
  if (IsOpen()) ShowRows();
}

void PopupShop::ShowRows() {
  for (ElementShop* row : ElementShops) row->Show();
}

void PopupShop::Show() {
  GUIBase::Show();
  if (!shownOnce_) {
    shownOnce_ = true;
    TutorialSystem::Instance().TouchTip(eFeatureTip::OpenShop);
  }
  if (RectTransformGroup) ShowPopupScale(RectTransformGroup->GetNode());
  // Fills the text on opening, since the money may not have changed since the popup registered.
  OnMoneyChange(ValueSystem::Instance().Money());
  if (rowsReady_) ShowRows();
}

void PopupShop::Close() {
  MusicSystem::Instance().PlaySound(SoundName::ButtonNo);
  Hide();
}

void PopupShop::Hide() {
  // Closed before it leaves the line, so that the next lined-up popup, which may open at once,
  // keeps the sound effects at half volume.
  GUIBase::Hide();
  if (UIStation* station = UIStation::Find()) station->RemoveAction(kUI);
}

void PopupShop::OnMoneyChange(const BigFloat& money) {
  if (TextMoney) TextMoney->SetText(fmt::format("<sprite=0> {}", Common::BigNumberString(money)));
}

}  // namespace game
