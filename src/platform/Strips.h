#pragma once
// The catalogue of named picture strips. Each strip is painted by code, one frame at a
// time, into a Cairo context of the strip's size; canvases decide what to do with that.
#include <functional>
#include <map>
#include <string>
#include <string_view>

extern "C" {
typedef struct _cairo cairo_t;
}

namespace zubrel {

struct StripDef {
    int frames = 1;
    int width = 0;
    int height = 0;
    std::function<void(cairo_t*, int frame)> paint;
};

class Strips {
  public:
    void add(std::string name, StripDef def) { defs_[std::move(name)] = std::move(def); }
    const StripDef* find(std::string_view name) const {
        const auto it = defs_.find(name);
        return it == defs_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, StripDef, std::less<>>& all() const { return defs_; }

  private:
    std::map<std::string, StripDef, std::less<>> defs_;
};

}  // namespace zubrel
