/*
 * Overwrites the sign face's material with one of two stored ones, the closed one on enabling.
 */
#include "game/shop/ToogleSignBoard.hpp"

namespace Hearthline {

void ToogleSignBoard::ToggleBoard(bool OpenOffice) {
    if (BoardMat) *BoardMat = OpenOffice ? Open : Close;
}

void ToogleSignBoard::OnEnable() {
    ToggleBoard(false);
}

}  // namespace Hearthline
