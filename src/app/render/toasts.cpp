/*
 * Turns requests the channel has handled into short-lived notices and draws them as a stack.
 * update drops expired entries, compares the channel's running count with seen_ to find new
 * requests, and appends those to shown_. draw only reads shown_, so it shows what the last update
 * left.
 */
#include "app/render/toasts.h"

#include <algorithm>

#include "platform/channel/channel_bridge.h"
#include "platform/channel/local_channel.h"
#include "platform/core/engine.h"

namespace arena::render {

void ToastBoard::update(Engine& engine, double now) {
  while (!shown_.empty() && shown_.front().until <= now) shown_.pop_front();
  // Only look: a window showing the game must not create the bridge itself.
  GameObject* object = engine.find(ChannelBridge::kObjectName);
  auto* bridge = object != nullptr ? object->getComponent<ChannelBridge>() : nullptr;
  auto* local = bridge != nullptr ? dynamic_cast<LocalChannel*>(&bridge->channel()) : nullptr;
  // seen_ is left alone here, so requests handled in the meantime still count as fresh once the
  // channel is found.
  if (local == nullptr) return;
  // The queue keeps only the newest requests; take those not seen yet.
  const std::uint64_t fresh = local->handledCount() - seen_;
  seen_ = local->handledCount();
  const auto& queue = local->queued();
  // With 5 fresh requests but only 3 still queued, take is 3 and the older 2 never appear.
  const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(fresh, queue.size()));
  for (std::size_t i = queue.size() - take; i < queue.size(); ++i) {
    const ChannelRequest& request = queue[i];
    if (!request.shown) continue;
    const bool toast = request.kind == ChannelRequestKind::Toast;
    std::string text = toast ? request.text : describe(request);
    if (!toast && text.rfind("channel: ", 0) == 0) text.erase(0, 9);
    shown_.push_back({std::move(text), !toast, now + kSeconds});
  }
  while (shown_.size() > kMostShown) shown_.pop_front();
}

void ToastBoard::draw(UiBatch& ui, Font& font, const Viewport& view) const {
  float y = 40;  // canvas units from the bottom, newest lowest
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    const PixelRect r = view.rect({390, y, 500, 44});
    ui.rect(r, it->card ? Color{0.95F, 0.85F, 0.35F, 0.95F} : Color{0.08F, 0.09F, 0.12F, 0.92F});
    ui.outline(r, Color{1, 1, 1, 0.6F}, 1.5F * view.scale);
    font.draw(ui, it->text, r, 20 * view.scale, TextAlign::Center, it->card ? Color{0.1F, 0.1F, 0.1F, 1} : Color{1, 1, 1, 1});
    // A height of 44 plus a gap of 8: four entries sit at 40, 92, 144 and 196.
    y += 52;
  }
}

}  // namespace arena::render
