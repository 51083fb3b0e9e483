#pragma once
// The scene contract: build indices and the names of the objects that code
// looks up or that a front end (the autopilot, the window, tests) presses.
// Scene builders create these names; nothing else spells them.

#include <string>
#include <string_view>

namespace arena::scene_names {

// Build list.
inline constexpr int kBoot = 0;
inline constexpr int kLobby = 1;
inline constexpr int kFirstArena = 2;  // one scene per arena map after it

// Boot scene: "PlayFabLoginController", "Username" (looked up by the game)
// and the loading screen that leads into the lobby.
inline constexpr std::string_view kBootLoading = "BootLoading";

// Lobby. Menu buttons that open the panels (each panel hides the others).
inline constexpr std::string_view kOpenRooms = "OpenRooms";
inline constexpr std::string_view kOpenWeaponShop = "OpenWeaponShop";
inline constexpr std::string_view kOpenCosmeticShop = "OpenCosmeticShop";
inline constexpr std::string_view kOpenAccount = "OpenAccount";
inline constexpr std::string_view kRoomPanel = "RoomPanel";        // carries RoomSystem
inline constexpr std::string_view kWeaponShop = "WeaponShop";      // panel; holds "Weapons"
inline constexpr std::string_view kCosmeticShop = "CosmeticShop";  // panel; holds "Cosmetics"
inline constexpr std::string_view kAccountPanel = "AccountPanel";
inline constexpr std::string_view kLobbyLoading = "LobbyLoading";  // the lobby's loading screen
inline constexpr std::string_view kNoMoneyPanel = "NoMoneyPanel";  // carries NomoneyPanel
inline constexpr std::string_view kNoMoneyClose = "NoMoneyClose";
inline constexpr std::string_view kCoinsText = "CoinsText";        // carries UpdateMoney's text
// The room carousel's parent is "Rooms"; room i's play button is "PlayRoom<i>".
inline std::string playRoom(int room) { return "PlayRoom" + std::to_string(room); }
// Weapon carousels under "Weapons" and cosmetic carousels under "Cosmetics".
inline constexpr std::string_view kWeaponLists = "Weapons";
inline constexpr std::string_view kCosmeticLists = "Cosmetics";
inline constexpr std::string_view kPistolCarousel = "PistolCarousel";
inline constexpr std::string_view kRifleCarousel = "RifleCarousel";
inline constexpr std::string_view kKnifeCarousel = "KnifeCarousel";
inline constexpr std::string_view kSkinCarousel = "SkinCarousel";
inline constexpr std::string_view kHairCarousel = "HairCarousel";
inline constexpr std::string_view kBeardCarousel = "BeardCarousel";
inline constexpr std::string_view kHelmetCarousel = "HelmetCarousel";
inline constexpr std::string_view kAccessoryCarousel = "AccessoryCarousel";
// The tab buttons that show one list of a shop and hide the others.
inline constexpr std::string_view kPistolTab = "PistolTab";
inline constexpr std::string_view kRifleTab = "RifleTab";
inline constexpr std::string_view kKnifeTab = "KnifeTab";
inline constexpr std::string_view kSkinTab = "SkinTab";
inline constexpr std::string_view kHairTab = "HairTab";
inline constexpr std::string_view kBeardTab = "BeardTab";
inline constexpr std::string_view kHelmetTab = "HelmetTab";
inline constexpr std::string_view kAccessoryTab = "AccessoryTab";
// Every carousel object holds its elements under "Row" and its arrows
// "Previous" and "Next".
inline constexpr std::string_view kCarouselRow = "Row";
inline constexpr std::string_view kPreviousButton = "Previous";
inline constexpr std::string_view kNextButton = "Next";
// The lobby's character model, dressed by the appliers.
inline constexpr std::string_view kCharacterPreview = "CharacterPreview";
// Under every shop item object: the entry object "Entry", whose panels hold
// the buttons "Buy" (opens the confirmation), "Confirm" (buys) and "Use".
inline constexpr std::string_view kShopEntry = "Entry";
inline constexpr std::string_view kBuyButton = "Buy";
inline constexpr std::string_view kConfirmButton = "Confirm";
inline constexpr std::string_view kUseButton = "Use";
inline constexpr std::string_view kCancelButton = "Cancel";  // closes the confirmation
// The account panel's controls.
inline constexpr std::string_view kNameInput = "NameInput";
inline constexpr std::string_view kLoginButton = "LoginButton";
inline constexpr std::string_view kAutoLoginToggle = "AutoLoginToggle";

// Arena: "RoomController", "Player", "Configuracoes", "CF2-Canvas" (looked up
// by the game) and the panels' buttons.
inline constexpr std::string_view kResultsPanel = "ResultsPanel";
inline constexpr std::string_view kPlayAgainButton = "PlayAgain";
inline constexpr std::string_view kHomeButton = "Home";
inline constexpr std::string_view kLevelUpPanel = "LevelUpPanel";
inline constexpr std::string_view kContinueButton = "Continue";
inline constexpr std::string_view kNoCoinPanel = "NoCoinPanel";
inline constexpr std::string_view kNoCoinClose = "NoCoinClose";
inline constexpr std::string_view kPausePanel = "PausePanel";
inline constexpr std::string_view kPauseButton = "Pause";
inline constexpr std::string_view kResumeButton = "Resume";
inline constexpr std::string_view kQuitButton = "Quit";
inline constexpr std::string_view kHud = "Hud";
inline constexpr std::string_view kHealthText = "HealthText";
inline constexpr std::string_view kKillsText = "HudKills";
// The sensitivity panel under "Configuracoes", opened from the pause panel.
inline constexpr std::string_view kOpenConfigButton = "OpenConfig";
inline constexpr std::string_view kSettingsPanel = "SettingsPanel";
inline constexpr std::string_view kLookSlider = "LookSensitivity";
inline constexpr std::string_view kAimSlider = "AimSensitivity";
inline constexpr std::string_view kSaveConfigButton = "SaveConfig";
inline constexpr std::string_view kCancelConfigButton = "CancelConfig";
// Room i's spawner group, "BotSpawn<i>", inactive until the match starts.
inline std::string botSpawnGroup(int room) { return "BotSpawn" + std::to_string(room); }
inline constexpr std::string_view kPlayerSpawn = "PlayerSpawn";
inline constexpr std::string_view kMainCamera = "MainCamera";

// Resources.
inline constexpr std::string_view kBotTemplate = "Prefab/Bot";
// Room i's bots, "Prefab/Bot<i>": the same bot with that room's skill.
inline std::string botTemplate(int room) { return std::string(kBotTemplate) + std::to_string(room); }

}  // namespace arena::scene_names
