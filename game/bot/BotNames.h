#pragma once
// The object names the templates give the buttons the bot presses where the
// screen's class holds no handle to them.

namespace BotNames {

inline constexpr const char* ConsentAccept = "Accept";
inline constexpr const char* SpecialTake = "GetIt";
inline constexpr const char* SpecialSkip = "NoThanks";
inline constexpr const char* PopupClose = "Close";
inline constexpr const char* ClientAccept = "Accept";
inline constexpr const char* SoldVideo = "Video";
inline constexpr const char* HomeToolShop = "Tool Shop";
inline constexpr const char* UpgradeClaim = "Claim";
inline constexpr const char* ColorShop = "Color Shop";

}  // namespace BotNames
