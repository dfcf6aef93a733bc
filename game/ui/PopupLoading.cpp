/*
 * Shows a veil whose two images are looked up once, on first enabling, and coloured again at each
 * opening. A part that was not found is skipped.
 */
#include "game/ui/PopupLoading.h"

#include "engine/ui/UiImage.h"
#include "game/core/Common.h"
#include "game/ui/UIStation.h"

namespace game {

engine::Task<void> PopupLoading::PopShow(PopupArgs) {
  auto fetch = UIStation::Canvas<PopupLoading>();
  PopupLoading* popup = co_await fetch;
  popup->Show();
}

void PopupLoading::OnEnable() {
  if (bound_) return;
  bound_ = true;
  RawImageBlock = UIStation::Find<engine::UiImage>(&GetNode(), BlockPath);
  ImageLoading = UIStation::Find<engine::UiImage>(&GetNode(), LoadingPath);
}

void PopupLoading::Show() {
  // The base call comes first: it moves the popup out from under the inactive node, which lets
  // OnEnable find the images used below.
  GUIBase::Show();
  if (RawImageBlock) RawImageBlock->SetColor(Common::HexToColor("00000080").ToColor());
  if (ImageLoading) ImageLoading->SetColor(engine::Color::Hex(0xffffff));
}

}  // namespace game
