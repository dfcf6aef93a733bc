#pragma once

namespace game {

// Template types "PopupAlbum", "ElementAlbum" and "PopupNewItem" (settings: their parts' paths,
// the album's grid), and both popups' places in the popup line.
void RegisterAlbumComponents();

}  // namespace game
