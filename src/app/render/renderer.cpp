/*
 * Draws a frame in a fixed order: clear, then the arena if a match is on, then HUD, canvases, host
 * overlay and toasts through one UI batch, flushed last. Image widgets that need a 3D picture are
 * handed back to Impl through the widget pass, and the picture is drawn in the middle of the UI.
 * Arena and pictures share a single world batch, so whoever fills it must draw and clear it before
 * the next use. Frame size, engine pointer and counters live in Impl and are set before anything
 * is drawn.
 */
#include "app/render/renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <span>
#include <string_view>

#include "app/render/arena_world.h"
#include "app/render/camera_view.h"
#include "app/render/font.h"
#include "app/render/hud.h"
#include "app/render/models.h"
#include "app/render/toasts.h"
#include "app/render/ui_batch.h"
#include "app/render/world_batch.h"
#include "match/arena_character.h"
#include "platform/core/engine.h"
#include "platform/physics/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "scenes/catalogue.h"
#include "scenes/scene_names.h"

namespace arena::render {
namespace {

constexpr Color kMenuBackdrop{0.09F, 0.10F, 0.13F, 1};  // behind menus, round the canvas too
constexpr Color kPictureBack{0.16F, 0.18F, 0.23F, 1};

// The catalogue item a shop card shows, from the card's name: a cosmetic's
// code ("B04") or a weapon list's prefix and place ("Rifle07").
struct CardItem {
  // -1 means no item was found. A weapon carries 0 here, the same number as a skin, so test the
  // weapon pointer before reading this as a look.
  int category = -1;
  int index = -1;
  Color color;
  const catalogue::WeaponItem* weapon = nullptr;
};

// Exactly two digits or -1: "07" gives 7, while "7", "007" and "x7" all give -1, which callers
// reject before indexing.
int twoDigits(std::string_view s) {
  if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return -1;
  return (s[0] - '0') * 10 + (s[1] - '0');
}

CardItem cardItem(const GameObject& from) {
  // Each letter maps to a category, and that category then indexes kLooks, so kLooks must keep the
  // order of the Category enum.
  static constexpr std::array<std::pair<char, int>, 5> kCodes{
      {{'A', kSkin}, {'E', kHair}, {'C', kBeard}, {'B', kHelmet}, {'D', kAccessory}}};
  static constexpr std::array kLooks{&catalogue::skins, &catalogue::hairs, &catalogue::beards, &catalogue::helmets,
                                     &catalogue::accessories};
  static constexpr std::array<std::pair<std::string_view, std::span<const catalogue::WeaponItem> (*)()>, 3> kWeapons{
      {{"Pistol", &catalogue::pistols}, {"Rifle", &catalogue::rifles}, {"Knife", &catalogue::knives}}};
  // Climbs from the image towards the root and stops at the first name that fits, since the code
  // may sit on the card and not on the picture inside it. A name with a number past the end of its
  // list doesn't stop the climb.
  for (const GameObject* o = &from; o != nullptr; o = o->parent()) {
    const std::string_view name = o->name();
    if (name.size() == 3) {
      const int index = twoDigits(name.substr(1));
      for (const auto& [letter, category] : kCodes) {
        const auto list = kLooks[static_cast<std::size_t>(category)]();
        if (name[0] == letter && index >= 0 && static_cast<std::size_t>(index) < list.size()) {
          return {category, index, list[static_cast<std::size_t>(index)].color, nullptr};
        }
      }
    }
    for (const auto& [prefix, items] : kWeapons) {
      // The length check comes first so the rest is exactly two characters: "Rifle07" is 5 + 2
      // long, leaves "07" and picks entry 7, counting from 0.
      if (name.size() != prefix.size() + 2 || name.substr(0, prefix.size()) != prefix) continue;
      const int index = twoDigits(name.substr(prefix.size()));
      const auto list = items();
      if (index >= 0 && static_cast<std::size_t>(index) < list.size()) {
        // The pointer leads into the catalogue's own storage and not into the local span, so it
        // stays usable after this returns as long as the catalogue's list does.
        return {0, index, {}, &list[static_cast<std::size_t>(index)]};
      }
    }
  }
  return {};
}

// The arena is on when the active scene holds the player.
bool arenaOn(Engine& engine, Camera*& camera) {
  // The player must belong to the active scene itself; one found in another scene doesn't count.
  // The camera is written even when the answer is false, so use it only after true.
  const Scene* scene = engine.activeScene();
  const GameObject* player = engine.find(ArenaCharacter::kPlayerName);
  camera = engine.mainCamera();
  return scene != nullptr && player != nullptr && player->scene() == scene && camera != nullptr;
}

}  // namespace

struct Renderer::Impl final : PictureSlots {
  explicit Impl(const std::filesystem::path& fontPath) : font(fontPath) {}

  Font font;
  UiBatch ui;
  WorldBatch world;
  Hud hud;
  ToastBoard toasts;
  Falls falls;
  Lighting light;
  // Borrowed, and set at the start of each drawFrame; picture() looks up the lobby figure through
  // it.
  Engine* engine = nullptr;
  int width = 1, height = 1;
  int calls = 0;
  // Summed by timed() over the frame's world draws and UI flushes, and reset by drawFrame.
  double glSeconds = 0;

  // Times a batch's draw, for the frame's split between the renderer and the driver.
  template <class F>
  int timed(F&& draw) {
    const auto start = std::chrono::steady_clock::now();
    const int n = draw();
    glSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return n;
  }

  // A 3D picture in a window rectangle: its own depth, clipped to the rectangle.
  void picture(const PixelRect& r, Vec3 eye, Vec3 target, float fov) {
    // What the UI has queued so far, the picture's background included, must reach the screen
    // before the 3D model, or it would be painted over the model later.
    timed([this] { return ui.flush(); });
    const Vec3 f = (target - eye).normalized();
    // Angles in degrees: looking along +z gives yaw 0 and pitch 0, straight up gives pitch -90.
    // The clamp keeps a rounding error just past 1 from turning asin into NaN.
    const float yaw = std::atan2(f.x, f.z) * 57.29578F;
    const float pitch = -std::asin(std::clamp(f.y, -1.0F, 1.0F)) * 57.29578F;
    const CameraView view = CameraView::looking(eye, Quat::euler(pitch, yaw, 0), fov, r, width, height);
    // Inside a carousel the picture is cut at the carousel's edges, as the card is.
    PixelRect s = r;
    if (const PixelRect* clip = ui.clipRect()) {
      const float x0 = std::max(s.x, clip->x), y0 = std::max(s.y, clip->y);
      const float x1 = std::min(s.x + s.w, clip->x + clip->w), y1 = std::min(s.y + s.h, clip->y + clip->h);
      // With no overlap the size becomes 0 and nothing is drawn; a negative width or height would
      // make glScissor fail and leave the old rectangle in force.
      s = {x0, y0, std::max(x1 - x0, 0.0F), std::max(y1 - y0, 0.0F)};
    }
    glEnable(GL_SCISSOR_TEST);
    // Rectangles count y from the top, GL from the bottom: in a window 720 high, a picture at y
    // 100 and 200 high starts at 720 - 100 - 200 = 420.
    glScissor(static_cast<GLint>(s.x), static_cast<GLint>(static_cast<float>(height) - s.y - s.h),
              static_cast<GLsizei>(s.w), static_cast<GLsizei>(s.h));
    // The scissor limits this clear to the picture. Only depth goes, so the arena or an earlier
    // picture can't hide the model while the background colour stays.
    glClear(GL_DEPTH_BUFFER_BIT);
    // Lit from the viewer's side and above, with no fog: a studio light for pictures.
    Lighting studio = light;
    studio.toSun = {-f.x + 0.4F, 0.9F, -f.z};
    studio.fogStart = 1e6F;
    studio.fogEnd = 2e6F;
    calls += timed([&] { return world.draw(view.viewProjection, {eye.x, eye.y, eye.z}, studio); });
    glDisable(GL_SCISSOR_TEST);
    world.clear();
  }

  // Returns false when the image isn't a picture or its item can't be found, having drawn nothing;
  // true once the rectangle is filled.
  bool picture(const Image& image, const PixelRect& r) override {
    const std::string_view name = image.gameObject().name();
    if (name == "PreviewFrame") {
      // The lobby's figure, turned as its object is, in the frame.
      const GameObject* model = engine->find(scene_names::kCharacterPreview);
      if (model == nullptr) return false;
      ui.rect(r, kPictureBack);
      const Looks looks = readLooks(model->findChild("Body"), sideColor(0));
      const glm::mat4 root = placement({}, model->transform().rotation(), {1, 1, 1});
      addCharacter(world, root, looks);
      world.add(Material::Lit, Shape::Cylinder, placement({0, -0.05F, 0}, {}, {1.4F, 0.1F, 1.4F}), {0.3F, 0.33F, 0.4F, 1});
      addHolstered(world, root, model->findChild("Holsters"));
      picture(r, {0, 1.25F, 3.6F}, {0, 1.0F, 0}, 38);
      // Queued after the 3D draw, so the frame lies over the model's edges. The width is 4 canvas
      // units, scaled to pixels.
      ui.outline(r, image.color(), 4 * Viewport::fit(width, height).scale);
      return true;
    }
    if (image.sprite != "swatch" && image.sprite != "item" && image.sprite != "weapon") return false;
    const CardItem item = cardItem(image.gameObject());
    if (item.category < 0) return false;
    ui.rect(r, kPictureBack);
    if (item.weapon != nullptr) {
      // A weapon side on, muzzle to the right, framed to its own box so it fills the picture.
      addWeapon(world, placement({0, 0, 0}, Quat::euler(0, 90, 0), {1, 1, 1}), item.weapon->name);
      // The bounds cover whatever the batch holds, so it must contain only this weapon; the clear
      // at the end of each picture sees to that.
      const WorldBatch::Bounds box = world.bounds();
      const glm::vec3 size = box.max - box.min, middle = (box.min + box.max) * 0.5F;
      const float aspect = r.h > 0 ? r.w / r.h : 1;
      constexpr float kFov = 20;
      const float tanHalf = std::tan(kFov * 3.14159265F / 360);
      // From the box's near face, with a little margin for the perspective.
      const float distance = std::max(size.x / (2 * tanHalf * aspect), size.y / (2 * tanHalf)) * 1.08F + size.z / 2;
      picture(r, {middle.x, middle.y, middle.z - distance}, {middle.x, middle.y, middle.z}, kFov);
      return true;
    }
    // A look worn on a bare figure, turned a little to show its shape.
    Looks looks;
    looks.items[item.category] = item.index;
    looks.tints[item.category] = item.color;
    if (item.category == kSkin) looks.skin = item.color;
    // The camera stands on the -z side and the figure faces +z, so 155 degrees turns it to the
    // viewer, 25 short of head on.
    addCharacter(world, placement({}, Quat::euler(0, 155, 0), {1, 1, 1}), looks);
    // A skin is shown on the whole body; the other looks sit on the head, so the camera moves
    // close at head height.
    if (item.category == kSkin) {
      picture(r, {0, 1.1F, -4.2F}, {0, 1.0F, 0}, 28);
    } else {
      picture(r, {0, 1.86F, -1.3F}, {0, 1.78F, 0}, 24);
    }
    return true;
  }
};

Renderer::Renderer(const std::filesystem::path& font) : impl_(std::make_unique<Impl>(font)) {}
// Defined here because Impl is complete only in this file, and unique_ptr needs the full type to
// delete it.
Renderer::~Renderer() = default;

Font& Renderer::font() { return impl_->font; }

std::filesystem::path Renderer::defaultFontPath() { return Font::defaultPath(); }

void Renderer::drawFrame(Engine& engine, int widthPx, int heightPx, const FrameInput& input) {
  const auto start = std::chrono::steady_clock::now();
  Impl& m = *impl_;
  m.engine = &engine;
  m.glSeconds = 0;
  m.width = std::max(widthPx, 1);
  m.height = std::max(heightPx, 1);
  m.calls = 0;
  glViewport(0, 0, m.width, m.height);
  // Clears obey the scissor and the depth mask, so both are reset before glClear.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  const Viewport view = Viewport::fit(m.width, m.height);

  Camera* camera = nullptr;
  const bool arena = arenaOn(engine, camera);
  // The arena clears to its fog colour, so distant things fade into the background without an
  // edge.
  const Color back = arena ? Color{m.light.fogColor.r, m.light.fogColor.g, m.light.fogColor.b, 1} : kMenuBackdrop;
  glClearColor(back.r, back.g, back.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  m.world.clear();
  stats_ = {};
  CameraView eye;
  if (arena) {
    eye = CameraView::of(*camera, m.width, m.height);
    addArena(m.world, engine, engine.time().time(), m.falls);
    // Read before the batch is cleared; in menus it stays at the 0 set above.
    stats_.instances = m.world.instanceCount();
    m.calls += m.timed([&] {
      return m.world.draw(eye.viewProjection, {eye.position.x, eye.position.y, eye.position.z}, m.light);
    });
    m.world.clear();
  }

  m.ui.begin(m.width, m.height, m.font.atlas());
  if (arena) m.hud.draw(m.ui, engine, eye, engine.time().time());
  WidgetPass pass{m.ui, m.font, view, input.pointer, &m, nullptr, input.typingInto, input.realSeconds};
  drawScene(pass, engine.keptAlive());
  if (const Scene* active = engine.activeScene()) drawScene(pass, *active);
  if (arena) {
    for (const OverlayCircle& c : input.overlay) {
      if (c.ring > 0) {
        m.ui.ring(view.x(c.x), view.y(c.y), c.radius * view.scale, c.ring * view.scale, c.color);
      } else {
        m.ui.circle(view.x(c.x), view.y(c.y), c.radius * view.scale, c.color);
      }
    }
  }
  m.toasts.update(engine, input.realSeconds);
  m.toasts.draw(m.ui, m.font, view);
  m.timed([&] { return m.ui.flush(); });
  // Impl's count holds only world draws. The UI batch keeps its own, which is why the results of
  // its flushes are dropped.
  stats_.drawCalls = m.calls + m.ui.drawCalls();
  stats_.glSeconds = m.glSeconds;
  stats_.frameSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  stats_.edgeMarkers = m.hud.edgeMarkers();
}

bool Renderer::readPixels(int widthPx, int heightPx, std::vector<std::uint8_t>& rgba) {
  if (widthPx <= 0 || heightPx <= 0) return false;
  const auto row = static_cast<std::size_t>(widthPx) * 4;
  rgba.resize(row * static_cast<std::size_t>(heightPx));
  // Rows are packed without padding, whatever alignment was set before, to match the buffer's row
  // size.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, widthPx, heightPx, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // Any GL error still pending from an earlier call also ends here, with the buffer already
  // resized.
  if (glGetError() != GL_NO_ERROR) return false;
  // GL's rows run bottom up; a picture's top down.
  std::vector<std::uint8_t> line(row);
  // Swaps rows from both ends: with 5 rows, 0 and 4, then 1 and 3, while the middle one stays.
  for (std::size_t y = 0; y < static_cast<std::size_t>(heightPx) / 2; ++y) {
    std::uint8_t* a = rgba.data() + y * row;
    std::uint8_t* b = rgba.data() + (static_cast<std::size_t>(heightPx) - 1 - y) * row;
    std::copy(a, a + row, line.data());
    std::copy(b, b + row, a);
    std::copy(line.data(), line.data() + row, b);
  }
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

}  // namespace arena::render
