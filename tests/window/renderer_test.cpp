// The 3D renderer's frames on a real GL context (the offscreen driver):
// what the player must be able to see, checked in the pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "match/arena_character.h"
#include "platform/core/engine.h"
#include "platform/physics/camera.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter/actor.h"
#include "platform/shooter/inventory.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/third_person_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "scenes/catalogue.h"
#include "scenes/character_templates.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_names.h"
#include "window/window_fixture.h"

namespace arena::testing {
namespace {

// A fighter with every cosmetic set, facing +z, its items all hidden.
GameObject& fighter(Engine& engine, std::string name, int side, Vec3 at) {
  GameObject& root = engine.createObject(std::move(name));
  root.addComponent<ArenaCharacter>();
  root.addComponent<Actor>().setSide(side);
  root.transform().setPosition(at);
  GameObject& model = root.createChild("Model");
  scenes::buildCosmeticSet(model, "Skins", catalogue::skins());
  scenes::buildCosmeticSet(model, "Hairs", catalogue::hairs());
  scenes::buildCosmeticSet(model, "Beards", catalogue::beards());
  scenes::buildCosmeticSet(model, "Helmets", catalogue::helmets());
  scenes::buildCosmeticSet(model, "Accessories", catalogue::accessories());
  return root;
}

void wear(GameObject& root, const char* set, int item) {
  GameObject& items = *root.findChild("Model")->findChild(set);
  for (std::size_t i = 0; i < items.childCount(); ++i) items.child(i).setActive(static_cast<int>(i) == item);
}

Camera& cameraAt(Engine& engine, Vec3 at, Quat turn, float fov = 40) {
  auto& camera = engine.createObject("Main Camera").addComponent<Camera>();
  camera.fieldOfView = fov;
  camera.transform().setPosition(at);
  camera.transform().setRotation(turn);
  return camera;
}

// With the browser's font, which holds only the characters the game can
// show: a text it cannot show fails here.
class RendererTest : public RenderTest {
 protected:
  RendererTest() : RenderTest(ARENA_SUBSET_FONT) {}

  // The player seen from the front, head and shoulders filling the middle of the screen.
  GameObject& facingPlayer() {
    GameObject& player = fighter(engine, std::string(ArenaCharacter::kPlayerName), 0, {});
    cameraAt(engine, {0, 1.5F, 3.0F}, Quat::euler(0, 180, 0));
    frames(1);
    return player;
  }
  // Pixels in a window rectangle that differ from `back` by more than a little.
  int differing(int x0, int y0, int x1, int y1, Rgb back) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Rgb p = screen.pixel(x, y);
        if (std::abs(p.r - back.r) + std::abs(p.g - back.g) + std::abs(p.b - back.b) > 30) ++n;
      }
    }
    return n;
  }
};

TEST_F(RendererTest, TheSuitTakesTheColourOfTheEquippedSkin) {
  GameObject& player = facingPlayer();
  // The chest, below the side's band: the middle of the screen a little down.
  const auto chest = [&] { return screen.pixel(640, 470); };
  wear(player, "Skins", 9);  // Signal Orange
  draw();
  const Rgb orange = chest();
  wear(player, "Skins", 3);  // Glacier
  draw();
  const Rgb glacier = chest();
  wear(player, "Skins", 2);  // Night Ops
  draw();
  const Rgb night = chest();
  EXPECT_GT(orange.r, orange.b + 60) << "orange reads orange";
  EXPECT_GT(glacier.b, orange.b + 60) << "glacier reads pale blue";
  EXPECT_LT(night.r + night.g + night.b, (glacier.r + glacier.g + glacier.b) / 3) << "night ops reads dark";
}

TEST_F(RendererTest, AHelmetChangesTheHeadsSilhouette) {
  GameObject& player = facingPlayer();
  draw();
  const Rgb sky = screen.pixel(5, 5);
  // Round the head: above it and to its sides, where only headgear reaches.
  const auto outline = [&] { return differing(520, 0, 760, 330, sky); };
  wear(player, "Helmets", 0);  // bare head
  draw();
  const int bare = outline();
  wear(player, "Helmets", 4);  // steel pot
  draw();
  const int pot = outline();
  wear(player, "Helmets", 28);  // horned helm
  draw();
  const int horned = outline();
  EXPECT_GT(pot, bare + 500);
  EXPECT_GT(horned, pot + 200) << "horns stand out past the pot";
}

TEST_F(RendererTest, EveryItemOfACategoryLooksDifferentFromTheOthers) {
  GameObject& player = facingPlayer();
  // Each look's picture of the head, compared with the others' in the category.
  const struct {
    const char* set;
    std::size_t count;
  } categories[] = {{"Hairs", 14}, {"Beards", 12}, {"Helmets", 33}, {"Accessories", 3}};
  for (const auto& c : categories) {
    std::vector<std::vector<int>> pictures;
    for (std::size_t i = 0; i < c.count; ++i) {
      wear(player, c.set, static_cast<int>(i));
      draw();
      std::vector<int> picture;
      for (int y = 60; y < 420; y += 6) {
        for (int x = 480; x < 800; x += 6) {
          const Rgb p = screen.pixel(x, y);
          picture.push_back(p.r * 65536 + p.g * 256 + p.b);
        }
      }
      for (std::size_t j = 0; j < pictures.size(); ++j) {
        EXPECT_NE(pictures[j], picture) << c.set << " items " << j << " and " << i << " look the same";
      }
      pictures.push_back(std::move(picture));
    }
    wear(player, c.set, -1);
  }
}

TEST_F(RendererTest, AnEnemyOutOfViewGetsAMarkerAtTheScreensEdge) {
  fighter(engine, std::string(ArenaCharacter::kPlayerName), 0, {});
  GameObject& bot = fighter(engine, "Bot", 1, {0, 0, 8});
  cameraAt(engine, {0, 2, -4}, Quat::euler(10, 0, 0), 60);
  frames(1);
  draw();
  EXPECT_EQ(renderer->stats().edgeMarkers, 0) << "the bot ahead is in view";
  bot.transform().setPosition({30, 0, -2});  // to the right, behind the player's shoulder
  draw();
  EXPECT_EQ(renderer->stats().edgeMarkers, 1);
  // The marker is red, on the right edge.
  bool red = false;
  for (int y = 0; y < 720 && !red; y += 2) {
    for (int x = 1180; x < 1280 && !red; ++x) {
      const Rgb p = screen.pixel(x, y);
      red = p.r > 200 && p.g < 100 && p.b < 100;
    }
  }
  EXPECT_TRUE(red);
}

// A player with the shoulder camera: what the crosshair covers is what a shot hits.
class ShoulderInput : public ThirdPersonInput {};

TEST_F(RendererTest, TheShotGoesWhereTheCrosshairPoints) {
  GameObject& player = fighter(engine, std::string(ArenaCharacter::kPlayerName), 0, {});
  auto& input = player.createChild("Input").addComponent<ShoulderInput>();
  // A small box right of the player's line of sight, level with the shoulder camera.
  const Vec3 off = input.shoulderOffset;
  auto& target = make("Target").addComponent<BoxCollider>();
  target.transform().setPosition({off.x, input.eyeHeight + off.y, 12});
  target.setSize({0.5F, 0.5F, 0.5F});
  Camera& camera = cameraAt(engine, {}, {}, 60);
  frames(1);
  const ThirdPersonInput::View view = input.cameraView();
  camera.transform().setPosition(view.position);
  camera.transform().setRotation(view.rotation);
  draw();
  // Under the crosshair (inside its gap) the target's face shows, not the sky.
  const Rgb under = screen.pixel(644, 356);
  const Rgb sky = screen.pixel(5, 5);
  EXPECT_GT(std::abs(under.r - sky.r) + std::abs(under.b - sky.b), 60);
  // The shot from the eye along the aim meets that target; the eye's own look would pass by it.
  const Vec3 eye = input.eye();
  const auto shot = engine.physics().raycast(eye, input.aimDirection(), 50, &player);
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->collider, &target);
  EXPECT_FALSE(engine.physics().raycast(eye, input.look(), 50, &player).has_value());
}

// The weapon in the player's hand shows from the shoulder camera, clear of the
// body and the arm, for a weapon of every kind: its pixels are those that
// change when the renderer is given a weapon it has no look for.
TEST_F(RendererTest, TheHeldWeaponShowsFromTheShoulderCamera) {
  scenes::install(engine);
  engine.loadScene(scene_names::kFirstArena);
  frames(2);
  GameObject* player = engine.find(ArenaCharacter::kPlayerName);
  ASSERT_NE(player, nullptr);
  auto& inventory = player->requireComponent<Inventory>();
  inventory.equip(0);
  frames(1);
  ASSERT_NE(inventory.currentWeapon(), nullptr);
  GameObject& held = inventory.currentWeapon()->gameObject();
  const auto picture = [&](const std::string& name) {
    held.setName(name);
    draw();
    std::vector<Rgb> pixels;
    for (int y = 0; y < 720; y += 2) {
      for (int x = 0; x < 1280; x += 2) pixels.push_back(screen.pixel(x, y));
    }
    return pixels;
  };
  const std::vector<Rgb> without = picture("no such weapon");
  // A pistol, a carbine, a marksman rifle and a knife (the looks are drawn by
  // name), each with the share of the picture it must at least take; held
  // straight ahead behind the arm they took 6, 50, 55 and 22.
  const struct {
    std::string_view name;
    int least;
  } kinds[] = {{catalogue::pistols()[0].name, 25},
               {catalogue::rifles()[0].name, 150},
               {catalogue::rifles().back().name, 150},
               {catalogue::knives().back().name, 60}};
  for (const auto& [name, least] : kinds) {
    const std::vector<Rgb> with = picture(std::string(name));
    int shown = 0;
    for (std::size_t i = 0; i < with.size(); ++i) {
      const Rgb p = with[i], q = without[i];
      shown += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30 ? 1 : 0;
    }
    if (name == catalogue::rifles()[0].name) {
      EXPECT_TRUE(screen.save(screenshotPath("held-weapon.png")));
    }
    EXPECT_GE(shown, least) << name << " barely shows: " << shown << " of every fourth pixel";
  }
}

// A shop card's weapon picture, framed to the weapon, spans its area's height
// or its width (whichever the weapon's shape meets first), and stays inside.
TEST_F(RendererTest, AWeaponsPictureFillsItsArea) {
  auto& canvas = add<Canvas>("Canvas", 1280.0F, 720.0F);
  const char* cards[] = {"Pistol00", "Rifle00", "Knife00"};
  for (int i = 0; i < 3; ++i) {
    auto& picture = canvas.gameObject().createChild(cards[i]).createChild("Picture").addComponent<Image>();
    picture.sprite = "weapon";
    picture.rect = {100.0F + 300 * static_cast<float>(i), 300, 220, 88};
  }
  frames(1);
  draw();
  const Rgb back{channel(0.16F), channel(0.18F), channel(0.23F)};
  for (int i = 0; i < 3; ++i) {
    const int x0 = static_cast<int>(screen.view().x(100.0F + 300 * static_cast<float>(i)));
    const int x1 = static_cast<int>(screen.view().x(320.0F + 300 * static_cast<float>(i)));
    const int y0 = static_cast<int>(screen.view().y(388)), y1 = static_cast<int>(screen.view().y(300));
    int left = x1, right = x0, top = y1, bottom = y0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Rgb p = screen.pixel(x, y);
        if (std::abs(p.r - back.r) + std::abs(p.g - back.g) + std::abs(p.b - back.b) <= 30) continue;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    ASSERT_LT(left, right) << cards[i] << " is not drawn";
    const float tall = static_cast<float>(bottom - top + 1) / static_cast<float>(y1 - y0);
    const float wide = static_cast<float>(right - left + 1) / static_cast<float>(x1 - x0);
    EXPECT_GT(std::max(tall, wide), 0.8F) << cards[i] << " fills " << tall << " of the height, " << wide << " of the width";
    EXPECT_GT(top, y0) << cards[i] << " is cut at the top";
    EXPECT_LT(bottom, y1 - 1) << cards[i] << " is cut at the bottom";
  }
}

TEST_F(RendererTest, AnOpaquePanelHidesWhatIsBehindIt) {
  auto& canvas = add<Canvas>("Canvas", 1280.0F, 720.0F);
  auto& under = canvas.gameObject().createChild("Busy").addComponent<Text>();
  under.rect = {300, 300, 680, 120};
  under.fontSize = 90;
  under.setText("UNDERNEATH");
  auto& panel = canvas.gameObject().createChild("Panel").addComponent<Image>();
  panel.rect = {280, 280, 720, 160};
  panel.setColor({0.12F, 0.14F, 0.18F, 1});
  frames(1);
  draw();
  EXPECT_EQ(differing(static_cast<int>(screen.view().x(285)), static_cast<int>(screen.view().y(435)),
                      static_cast<int>(screen.view().x(995)), static_cast<int>(screen.view().y(285)),
                      {channel(0.12F), channel(0.14F), channel(0.18F)}),
            0);
}

// Of several name fields only the one taking typed text shows the caret and
// an outline, so a player sees where the keys go.
TEST_F(RendererTest, OnlyTheFieldTakingTextShowsACaret) {
  auto& canvas = add<Canvas>("Canvas", 1280.0F, 720.0F);
  InputField* fields[2];
  for (int i = 0; i < 2; ++i) {
    fields[i] = &canvas.gameObject().createChild("Field" + std::to_string(i)).addComponent<InputField>();
    fields[i]->rect = {200.0F + 500 * static_cast<float>(i), 300, 300, 50};
  }
  frames(1);
  const auto inked = [&](int i) {
    const render::Viewport v = screen.view();
    const float x = 200.0F + 500 * static_cast<float>(i);
    return differing(static_cast<int>(v.x(x)), static_cast<int>(v.y(350)), static_cast<int>(v.x(x + 300)),
                     static_cast<int>(v.y(300)), screen.canvasPixel(x + 150, 325));
  };
  for (int typing = 0; typing < 2; ++typing) {
    renderer->drawFrame(engine, screen.width(), screen.height(), {{}, 0, {}, fields[typing]});
    screen.grab();
    EXPECT_GT(inked(typing), 100) << typing;
    EXPECT_EQ(inked(1 - typing), 0) << typing;
  }
}

TEST_F(RendererTest, TextInEveryScriptTheGameShowsHasGlyphs) {
  auto& canvas = add<Canvas>("Canvas", 1280.0F, 720.0F);
  auto& label = canvas.gameObject().createChild("Label").addComponent<Text>();
  label.rect = {100, 300, 1080, 120};
  label.fontSize = 64;
  label.alignment = TextAlign::Center;
  // Every character a player can type into a name: printable ASCII and Latin-1.
  for (char32_t c = 0x21; c <= 0xFF; ++c) {
    if (c >= 0x7F && c < 0xA0) continue;  // control characters
    EXPECT_TRUE(renderer->font().covers(c)) << "U+" << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_TRUE(renderer->font().covers(0xFFFD)) << "the stand-in for broken text";
  // Latin with its accents and signs, and the channel's Chinese toast.
  for (const std::string text : {"Arena: +30 coins, 100%", "Configura\xC3\xA7\xC3\xB5" "es",
                                 "\xE6\x81\xAD\xE5\x96\x9C\xE8\x8E\xB7\xE5\xBE\x97\xE5\xA5\x96\xE5\x8A\xB1"}) {
    std::vector<char32_t> points;
    render::decodeUtf8(text, points);
    for (const char32_t c : points) {
      EXPECT_TRUE(c == U' ' || renderer->font().covers(c)) << text << " U+" << std::hex << static_cast<unsigned>(c);
    }
    label.setText(text);
    frames(1);
    draw();
    const render::Viewport v = screen.view();
    const int inked = differing(static_cast<int>(v.x(100)), static_cast<int>(v.y(420)), static_cast<int>(v.x(1180)),
                                static_cast<int>(v.y(300)), screen.pixel(2, 2));
    EXPECT_GT(inked, 40 * static_cast<int>(points.size())) << text;
  }
}

// Every text the scenes hold, shown or not yet, on the lobby and in both
// arena maps: the font has a glyph for every character.
TEST_F(RendererTest, TheFontCoversEveryTextOfEveryScreen) {
  scenes::install(engine);
  std::size_t texts = 0;
  const auto check = [&](const GameObject& object, const auto& self) -> void {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
      const auto* text = dynamic_cast<const Text*>(&object.component(i));
      if (text == nullptr) continue;
      ++texts;
      std::vector<char32_t> points;
      render::decodeUtf8(text->text(), points);
      for (const char32_t c : points) {
        EXPECT_TRUE(c == U' ' || c == U'\n' || renderer->font().covers(c))
            << object.name() << ": \"" << text->text() << "\" U+" << std::hex << static_cast<unsigned>(c);
      }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) self(object.child(i), self);
  };
  for (const int scene : {scene_names::kLobby, scene_names::kFirstArena, scene_names::kFirstArena + 1}) {
    engine.loadScene(scene);
    frames(2);
    ASSERT_EQ(engine.activeSceneIndex(), scene);
    if (scene == scene_names::kLobby) {
      // A shop's cards are made when it first opens: open both.
      for (const std::string_view opener : {scene_names::kOpenWeaponShop, scene_names::kOpenCosmeticShop}) {
        GameObject* button = engine.find(opener);
        ASSERT_NE(button, nullptr) << opener;
        button->requireComponent<Button>().press();
      }
      frames(1);
    }
    for (std::size_t r = 0; r < engine.activeScene()->rootCount(); ++r) check(engine.activeScene()->root(r), check);
  }
  EXPECT_GT(texts, 300U);
}

// The canvas keeps its shape in any window: a tall one and a wide one show
// its four corners whole, centred, with the 3D view or the backdrop round it.
TEST_F(RendererTest, AnyWindowShapeKeepsTheWholeCanvas) {
  auto& canvas = add<Canvas>("Canvas", 1280.0F, 720.0F);
  const Color corner{0.9F, 0.1F, 0.6F, 1};
  for (const Rect r : {Rect{0, 0, 40, 40}, Rect{1240, 0, 40, 40}, Rect{0, 680, 40, 40}, Rect{1240, 680, 40, 40}}) {
    auto& image = canvas.gameObject().createChild("Corner").addComponent<Image>();
    image.rect = r;
    image.setColor(corner);
  }
  frames(1);
  for (const auto& [w, h] : {std::pair{600, 900}, std::pair{1600, 500}}) {
    renderer.reset();
    screen.resize(w, h);
    renderer = std::make_unique<render::Renderer>(font);
    draw();
    for (const auto& [cx, cy] : {std::pair{5.0F, 5.0F}, std::pair{1275.0F, 5.0F}, std::pair{5.0F, 715.0F},
                                std::pair{1275.0F, 715.0F}}) {
      EXPECT_TRUE(near(screen.canvasPixel(cx, cy), corner)) << w << "x" << h << " at " << cx << "," << cy;
    }
    const render::Viewport v = screen.view();
    EXPECT_NEAR(v.originX * 2 + 1280 * v.scale, static_cast<float>(w), 1.0F) << "centred across";
    EXPECT_NEAR(v.originY * 2 + 720 * v.scale, static_cast<float>(h), 1.0F) << "centred up and down";
  }
}

}  // namespace
}  // namespace arena::testing
