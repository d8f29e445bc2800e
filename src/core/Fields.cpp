#include "core/Fields.h"

#include <cmath>
#include <cstdio>

namespace zubrel {

std::string Fields::number(double v) {
    if (std::floor(v) == v && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

void Fields::add(const std::string& name, const int& v) {
    add(name, [&v] { return std::to_string(v); });
}
void Fields::add(const std::string& name, const long long& v) {
    add(name, [&v] { return std::to_string(v); });
}
void Fields::add(const std::string& name, const double& v) {
    add(name, [&v] { return number(v); });
}
void Fields::add(const std::string& name, const std::string& v) {
    add(name, [&v] { return v; });
}

void Fields::addFlag(const std::string& name, const bool& v) {
    add(name, [&v] { return std::string(v ? "1" : "0"); });
}

bool Fields::get(const std::string& name, std::string& out) const {
    const auto it = fields_.find(name);
    if (it == fields_.end()) return false;
    out = it->second();
    return true;
}

std::vector<std::string> Fields::names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : fields_) out.push_back(k);
    return out;
}

}  // namespace zubrel
