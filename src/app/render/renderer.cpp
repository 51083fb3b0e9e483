#include "app/render/renderer.h"

#include <algorithm>
#include <cmath>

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

const GameObject* shownChild(const GameObject* set) {
  if (set == nullptr) return nullptr;
  for (std::size_t i = 0; i < set->childCount(); ++i) {
    if (set->child(i).activeSelf()) return &set->child(i);
  }
  return nullptr;
}

// The arena is on when the active scene holds the player.
bool arenaOn(Engine& engine, Camera*& camera) {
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
  Lighting light;
  Engine* engine = nullptr;
  int width = 1, height = 1;
  int calls = 0;

  // A 3D picture in a window rectangle: its own depth, clipped to the rectangle.
  void picture(const PixelRect& r, Vec3 eye, Vec3 target, float fov) {
    calls += ui.flush();
    const Vec3 f = (target - eye).normalized();
    const float yaw = std::atan2(f.x, f.z) * 57.29578F;
    const float pitch = -std::asin(std::clamp(f.y, -1.0F, 1.0F)) * 57.29578F;
    const CameraView view = CameraView::looking(eye, Quat::euler(pitch, yaw, 0), fov, r, width, height);
    // Inside a carousel the picture is cut at the carousel's edges, as the card is.
    PixelRect s = r;
    if (const PixelRect* clip = ui.clipRect()) {
      const float x0 = std::max(s.x, clip->x), y0 = std::max(s.y, clip->y);
      const float x1 = std::min(s.x + s.w, clip->x + clip->w), y1 = std::min(s.y + s.h, clip->y + clip->h);
      s = {x0, y0, std::max(x1 - x0, 0.0F), std::max(y1 - y0, 0.0F)};
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(s.x), static_cast<GLint>(static_cast<float>(height) - s.y - s.h),
              static_cast<GLsizei>(s.w), static_cast<GLsizei>(s.h));
    glClear(GL_DEPTH_BUFFER_BIT);
    calls += world.draw(view.viewProjection, {eye.x, eye.y, eye.z}, light);
    glDisable(GL_SCISSOR_TEST);
    world.clear();
  }

  bool picture(const Image& image, const PixelRect& r) override {
    const std::string& name = image.gameObject().name();
    if (name == "PreviewFrame") {
      // The lobby's figure, turned as its object is, in the frame.
      const GameObject* model = engine->find(scene_names::kCharacterPreview);
      if (model == nullptr) return false;
      ui.rect(r, kPictureBack);
      const Looks looks = readLooks(model->findChild("Body"), sideColor(0));
      const glm::mat4 root = placement({}, model->transform().rotation(), {1, 1, 1});
      addCharacter(world, root, looks);
      world.add(Material::Lit, Shape::Cylinder, placement({0, -0.05F, 0}, {}, {1.4F, 0.1F, 1.4F}), {0.3F, 0.33F, 0.4F, 1});
      if (const GameObject* holsters = model->findChild("Holsters")) {
        static constexpr std::array<std::pair<const char*, Vec3>, 3> kWorn{
            {{"PistolHolster", {100, 0, 0}}, {"RifleHolster", {-60, 0, 35}}, {"KnifeHolster", {100, 0, 0}}}};
        for (const auto& [set, turn] : kWorn) {
          const GameObject* holster = holsters->findChild(set);
          if (const GameObject* shown = shownChild(holster)) {
            addWeapon(world, root * placement(holster->transform().localPosition(), Quat::euler(turn), {1, 1, 1}),
                      shown->name());
          }
        }
      }
      picture(r, {0, 1.25F, 3.6F}, {0, 1.0F, 0}, 38);
      ui.outline(r, image.color(), 4 * Viewport::fit(width, height).scale);
      return true;
    }
    if (image.sprite == "swatch") {
      // A wardrobe card: the item worn on a bare head, turned a little to show its shape.
      const GameObject* card = image.gameObject().parent() != nullptr ? image.gameObject().parent()->parent() : nullptr;
      if (card == nullptr || card->name().size() != 3) return false;
      const std::string& code = card->name();
      Looks looks;
      const int category = code[0] == 'A' ? kSkin : code[0] == 'E' ? kHair : code[0] == 'C' ? kBeard : code[0] == 'B' ? kHelmet : kAccessory;
      const int index = (code[1] - '0') * 10 + (code[2] - '0');
      looks.items[category] = index;
      looks.tints[category] = image.color();
      if (category == kSkin) looks.skin = image.color();
      ui.rect(r, kPictureBack);
      const glm::mat4 root = placement({}, Quat::euler(0, 155, 0), {1, 1, 1});
      addCharacter(world, root, looks);
      if (category == kSkin) {
        picture(r, {0, 1.3F, -3.2F}, {0, 1.0F, 0}, 30);
      } else {
        picture(r, {0, 1.86F, -1.25F}, {0, 1.76F, 0}, 26);
      }
      return true;
    }
    if (image.sprite == "weapon") {
      // A weapon card: the gun or knife side on; the picture's object is named for it.
      ui.rect(r, kPictureBack);
      addWeapon(world, placement({0, 0, -0.25F}, Quat::euler(0, 90, 0), {1, 1, 1}), image.gameObject().name());
      picture(r, {0.0F, 0.25F, -1.6F}, {0.0F, 0, 0}, 30);
      return true;
    }
    return false;
  }
};

Renderer::Renderer(const std::filesystem::path& font) : impl_(std::make_unique<Impl>(font)) {}
Renderer::~Renderer() = default;

Font& Renderer::font() { return impl_->font; }

std::filesystem::path Renderer::defaultFontPath() { return Font::defaultPath(); }

void Renderer::drawFrame(Engine& engine, int widthPx, int heightPx, const FrameInput& input) {
  Impl& m = *impl_;
  m.engine = &engine;
  m.width = std::max(widthPx, 1);
  m.height = std::max(heightPx, 1);
  m.calls = 0;
  glViewport(0, 0, m.width, m.height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  const Viewport view = Viewport::fit(m.width, m.height);

  Camera* camera = nullptr;
  const bool arena = arenaOn(engine, camera);
  const Color back = arena ? Color{m.light.fogColor.r, m.light.fogColor.g, m.light.fogColor.b, 1} : kMenuBackdrop;
  glClearColor(back.r, back.g, back.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  m.world.clear();
  stats_ = {};
  CameraView eye;
  if (arena) {
    eye = CameraView::of(*camera, m.width, m.height);
    addArena(m.world, engine, engine.time().time());
    stats_.instances = m.world.instanceCount();
    m.calls += m.world.draw(eye.viewProjection, {eye.position.x, eye.position.y, eye.position.z}, m.light);
    m.world.clear();
  }

  m.ui.begin(m.width, m.height, m.font.atlas());
  if (arena) m.hud.draw(m.ui, engine, eye, engine.time().time());
  WidgetPass pass{m.ui, m.font, view, input.pointer, &m};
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
  m.calls += m.ui.flush();
  stats_.drawCalls = m.calls;
  stats_.edgeMarkers = m.hud.edgeMarkers();
}

bool Renderer::readPixels(int widthPx, int heightPx, std::vector<std::uint8_t>& rgba) {
  if (widthPx <= 0 || heightPx <= 0) return false;
  const auto row = static_cast<std::size_t>(widthPx) * 4;
  rgba.resize(row * static_cast<std::size_t>(heightPx));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, widthPx, heightPx, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (glGetError() != GL_NO_ERROR) return false;
  // GL's rows run bottom up; a picture's top down.
  std::vector<std::uint8_t> line(row);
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
