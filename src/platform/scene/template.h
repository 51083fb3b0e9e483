#pragma once
// A template (a bot, a floating text, a weapon set) is a builder function
// that fills a fresh root object with components and children. Copying a
// template runs the builder. Resources name templates by path ("Prefab/...").

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace arena {

class GameObject;

struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
};

class Resources {
 public:
  void add(std::string path, Template t) { templates_[std::move(path)] = std::make_shared<Template>(std::move(t)); }
  // The template registered under the path, or null.
  std::shared_ptr<const Template> load(std::string_view path) const {
    const auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second;
  }

 private:
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
};

}  // namespace arena
