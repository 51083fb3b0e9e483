#pragma once
// The player's profile: progress in memory, mirrored in the preferences
// store. It lives on "PlayFabLoginController" in the first scene, survives
// every scene load, and every other component finds it by that name.

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/prefs/store.h"
#include "profile/item_category.h"
#include "profile/ownership.h"

namespace arena {

class GameObject;
class Text;
class Toggle;

class PlayFabLogin : public Component {
 public:
  static constexpr std::string_view kObjectName = "PlayFabLoginController";
  // The name the "Username" text shows until the player confirms one.
  static constexpr std::string_view kDefaultDisplayName = "Player";

  // The registered profile; empty until the first profile starts. One per
  // thread, as every engine runs on one thread.
  static thread_local Ref<PlayFabLogin> playerInstance;
  // How other components reach the profile: the active object named
  // "PlayFabLoginController" and its profile; missing is a scene-layout error.
  static PlayFabLogin& find(Engine& engine);

  // Fields, in the record's order.
  std::string username;
  std::int32_t Level = 0;
  std::int32_t XP = 0;
  std::int32_t XPNextLevel = 0;
  Ref<GameObject> UsernamePanel;
  Ref<Text> UsuarioTexto;
  bool AutomaticLogin = true;
  std::string skinString;
  std::string coinString;
  std::string SkinAtivaString;
  std::string hairString;
  std::string HairAtivaString;
  std::string BeardString;
  std::string BeardAtivaString;
  std::string helmetString;
  std::string HelmetAtivaString;
  std::string AcessString;
  std::string AcessAtivaString;
  std::string PistolString;
  std::string PistolAtiva;
  std::string RifleAtiva;
  std::string RifleString;
  std::string KnifeAtiva;
  std::string KnifeString;
  OwnershipFlags Skins{info(Category::Skin).count()};
  OwnershipFlags Hairs{info(Category::Hair).count()};
  OwnershipFlags Beards{info(Category::Beard).count()};
  OwnershipFlags Helmets{info(Category::Helmet).count()};
  OwnershipFlags Acess{info(Category::Accessory).count()};
  OwnershipFlags Pistols{info(Category::Pistol).count()};
  OwnershipFlags Rifles{info(Category::Rifle).count()};
  OwnershipFlags Knifes{info(Category::Knife).count()};
  bool Loggedin = false;

  // The per-category fields, for code that works on any category.
  OwnershipFlags& flags(Category c);
  std::string& ownershipString(Category c);
  std::string& equipped(Category c);

  // Load operations: apply the parse rule to one category's flags.
  void GetSkins(const std::string& data) { Skins.parse(data); }
  void GetHairs(const std::string& data) { Hairs.parse(data); }
  void GetBeards(const std::string& data) { Beards.parse(data); }
  void GetHelmets(const std::string& data) { Helmets.parse(data); }
  void GetAcess(const std::string& data) { Acess.parse(data); }
  void GetPistol(const std::string& data) { Pistols.parse(data); }
  void GetRifle(const std::string& data) { Rifles.parse(data); }
  void GetKnife(const std::string& data) { Knifes.parse(data); }

  // Saves: each rebuilds its own category's ownership string, then writes
  // the whole profile online (SAVENONET 0) or offline (SAVENONET 1, with XP
  // and LEVEL).
  void save(Category c, bool online);
  void SaveSkins() { save(Category::Skin, true); }
  void SaveSkinsNoNet() { save(Category::Skin, false); }
  void SaveHair() { save(Category::Hair, true); }
  void SaveHairNoNet() { save(Category::Hair, false); }
  void SaveBeard() { save(Category::Beard, true); }
  void SaveBeardNoNet() { save(Category::Beard, false); }
  void SaveHelmet() { save(Category::Helmet, true); }
  void SaveHelmetNoNet() { save(Category::Helmet, false); }
  void SaveAcess() { save(Category::Accessory, true); }
  void SaveAcessNoNet() { save(Category::Accessory, false); }
  void SavePistol() { save(Category::Pistol, true); }
  void SavePistolNoNet() { save(Category::Pistol, false); }
  void SaveRifle() { save(Category::Rifle, true); }
  void SaveRifleNoNet() { save(Category::Rifle, false); }
  void SaveKnife() { save(Category::Knife, true); }
  void SaveKnifeNoNet() { save(Category::Knife, false); }

  void SetUserdata(const std::string& coins);
  void SetUserdataNoNet();
  // Replays a pending offline save through the online path.
  void GetPlayerData();

  // Display name and login controls.
  void GetUsername(Ref<Text> UsernameIn);
  void OnclickLoginAndroid();
  void CheckUncheck(Ref<Toggle> toggle);

 protected:
  void onStart() override;

 private:
  // The keys a save writes, found once and kept together: a kill's save
  // writes all nineteen.
  struct SaveKeys {
    static constexpr std::size_t kSaveNoNet = 0;
    static constexpr std::size_t kOwnership = 1;                          // + the category
    static constexpr std::size_t kEquipped = kOwnership + kCategoryCount;  // + the category
    static constexpr std::size_t kXp = kEquipped + kCategoryCount;
    static constexpr std::size_t kLevel = kXp + 1;
    static constexpr std::size_t kCount = kLevel + 1;
    static std::array<std::string_view, kCount> names();
  };

  // What the last save left in the store for its keys, so that the next
  // save compares the profile's fields with this compact copy and writes
  // only the keys whose field differs (a kill's save: experience, perhaps
  // the level). It holds while the store reports none of those keys
  // changed since (Store::unchangedSince); otherwise, and after a save that
  // left experience and level unwritten, the next save writes every key as
  // before. The fields themselves are compared at every save, so a change
  // made to one behind the profile's back is still written.
  struct Written {
    static constexpr std::size_t kStrings = 2 * kCategoryCount;  // ownership, then equipped, by category
    bool whole = false;  // it holds every key the save writes
    std::uint64_t edit = 0;  // the store's edits() after that save
    std::int32_t saveNoNet = 0;
    std::int32_t xp = 0;
    std::int32_t level = 0;
    std::array<std::uint16_t, kStrings + 1> starts{};  // of each string in `text`
    std::string text;  // the strings, one after another
    // Whether `field` reads as the i-th string does. A plain loop: a kill's
    // save compares sixteen, and the library's compare, substring and
    // memcmp are each code of their own, cold at every kill.
    bool holds(std::size_t i, const std::string& field) const {
      const std::size_t from = starts[i];
      const std::size_t length = starts[i + 1] - from;
      if (field.size() != length) return false;
      const char* kept = text.data() + from;
      for (std::size_t j = 0; j < length; ++j) {
        if (field[j] != kept[j]) return false;
      }
      return true;
    }
  };

  void writeBack(bool online);
  void writeEvery(prefs::Store& store, bool online);
  void writeChanged(prefs::Store& store, bool online);
  // The field behind the save's i-th string: ownership strings, then equipped items, by category.
  std::string& savedString(std::size_t i);
  bool rememberStrings();
  void loadOwnership(Category c);

  prefs::Store::KeySet<SaveKeys::kCount> saveKeys_{SaveKeys::names()};
  Written written_;
};

}  // namespace arena
