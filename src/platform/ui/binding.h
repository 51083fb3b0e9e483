#pragma once
// Binds a control to an operation of a scene object or component. The target
// is held as a Ref, never as a pointer, so a press after the target is gone
// throws SceneLayoutError: the control's guarded call logs it as one line.
//
//   play.onClick.add(bindCall(&lobby, &Lobby::startMatch, 2));
//   back.onClick.add(bindCall(&panel, &GameObject::setActive, false));
//   volume.onChange.add(bindValue(&settings, &Settings::setVolume));

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/core/ref.h"

namespace arena {

namespace detail {

template <class C, class M, class... Stored>
std::function<void()> boundCall(Ref<C> target, M method, std::tuple<Stored...> stored) {
  return [target, method, stored = std::move(stored)] {
    C& self = target.require();
    std::apply([&](const Stored&... args) { (self.*method)(args...); }, stored);
  };
}

// Each argument is kept as the parameter's own value type (a Text* given for
// a Ref<Text> parameter is kept as the Ref) and passed again on every call.
template <class... Params>
concept StorableParams = (std::is_constructible_v<Params, const std::decay_t<Params>&> && ...);

}  // namespace detail

// Calls `method` on `target` with the given arguments, copied now.
template <class C, class R, class... Params, class... Args>
  requires(sizeof...(Params) == sizeof...(Args) && detail::StorableParams<Params...> &&
           (std::is_constructible_v<std::decay_t<Params>, Args &&> && ...))
std::function<void()> bindCall(std::type_identity_t<Ref<C>> target, R (C::*method)(Params...), Args&&... args) {
  return detail::boundCall(target, method, std::tuple<std::decay_t<Params>...>(std::forward<Args>(args)...));
}

template <class C, class R, class... Params, class... Args>
  requires(sizeof...(Params) == sizeof...(Args) && detail::StorableParams<Params...> &&
           (std::is_constructible_v<std::decay_t<Params>, Args &&> && ...))
std::function<void()> bindCall(std::type_identity_t<Ref<C>> target, R (C::*method)(Params...) const, Args&&... args) {
  return detail::boundCall(target, method, std::tuple<std::decay_t<Params>...>(std::forward<Args>(args)...));
}

// Calls `method` on `target` with the value a control reports (a slider's
// float, a toggle's bool, an input field's text).
template <class C, class R, class V>
std::function<void(V)> bindValue(std::type_identity_t<Ref<C>> target, R (C::*method)(V)) {
  return [target, method](V value) { (target.require().*method)(std::forward<V>(value)); };
}

}  // namespace arena
