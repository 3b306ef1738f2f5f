/*
 * Holds the interface's colours as compile-time constants, so they need no initialisation at
 * start-up and can be used in other constant expressions. Being inline, each has a single
 * definition however many sources include the header.
 */
#pragma once

#include "platform/Color.h"

namespace GlobalDefs {

// The fixed, opaque colours of the drawn user interface.
namespace Theme {
inline constexpr plat::Color NavMainBg{0x272C33u};
inline constexpr plat::Color NavMainSubBg{0x666666u};
inline constexpr plat::Color NavProjBg{0x484F5Au};
inline constexpr plat::Color NavProjItemBg{0x565D68u};
inline constexpr plat::Color NavNewProjHoverBg{0x83A8B4u};
inline constexpr plat::Color NavSubProjBg{0x818181u};
inline constexpr plat::Color NavSubProjItemActiveBg{0x909090u};
// Equal to NavSubProjBg but written out on its own, so changing one leaves the other as it was.
inline constexpr plat::Color NavSubProjItemIdleBg{0x818181u};
inline constexpr plat::Color MenuTextColor{0xFFFFFFu};
inline constexpr plat::Color ImageOverlay{0xFFFFFFu};
inline constexpr plat::Color PopUpBg{0xB0B0B0u};
inline constexpr plat::Color WindowBg{0xDDDDDDu};
inline constexpr plat::Color mListItemBg{0xFFFFFFu};
inline constexpr plat::Color mListItemSelectionBG{0xB5D5FFu};
// The same value as NavNewProjHoverBg, also a separate literal: keeping the two alike means
// editing both.
inline constexpr plat::Color PopupMenuHoverBg{0x83A8B4u};
inline constexpr plat::Color SelectionHighlight{0xFFE100u};
inline constexpr plat::Color SubMenuDark{0x243A51u};
inline constexpr plat::Color SubMenuLight{0x334960u};
inline constexpr plat::Color SubMenuHover{0x17B29Au};
inline constexpr plat::Color CloseButtonNormal{0xE62005u};
inline constexpr plat::Color CloseButtonOver{0xFF4025u};
inline constexpr plat::Color CloseButtonDown{0xB60802u};
inline constexpr plat::Color PGBlueDark{0x28A08Au};
}  // namespace Theme

}  // namespace GlobalDefs
