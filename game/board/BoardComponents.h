#pragma once

namespace game {

// The board's template types:
//   "Place"      floors: the three floor pictures of the props atlas (normal, same kind, merge
//                target; required); floor ("Floor"), badge ("Badge"), badgeText ("Badge/Number"):
//                paths of the floor picture, the level badge and its number. The place's own
//                BoxCollider2D is its hit box for drops.
//   "Hamster"    body ("Body"), spriteL ("SpriteL"), spriteR ("SpriteR"), animateParent
//                ("Body/Animate"): paths of the body (with the check box and the draw-layer
//                group), the two flat halves and where the look is attached. The root's own
//                BoxCollider2D takes the pointer.
//   "PlaceGroup" no settings: the board's object, parent of the places.
//   "SellGroup"  body ("Body"): the picture with its animator; the root's BoxCollider2D is the
//                area's hit box.
void RegisterBoardComponents();

}  // namespace game
