#pragma once
// State fields by their names, as text: what the script driver's "dump" prints.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zubrel {

class Fields {
  public:
    using Getter = std::function<std::string()>;

    void add(const std::string& name, Getter get) { fields_[name] = std::move(get); }
    void add(const std::string& name, const int& v);
    void add(const std::string& name, const long long& v);
    void add(const std::string& name, const double& v);
    void add(const std::string& name, const std::string& v);
    // A flag, as 0 or 1.
    void addFlag(const std::string& name, const bool& v);
    template <std::size_t N>
    void add(const std::string& name, const std::array<int, N>& v) {
        add(name, [&v] { return join(v.begin(), v.end()); });
    }
    // Two-dimensional tables flatten along their first index.
    template <std::size_t N, std::size_t M>
    void add(const std::string& name, const std::array<std::array<int, M>, N>& v) {
        add(name, [&v] {
            std::vector<int> flat;
            for (const auto& row : v) flat.insert(flat.end(), row.begin(), row.end());
            return join(flat.begin(), flat.end());
        });
    }

    bool has(const std::string& name) const { return fields_.count(name) != 0; }
    // Empty optional-like: returns false when the name is unknown.
    bool get(const std::string& name, std::string& out) const;
    std::vector<std::string> names() const;

    template <class It>
    static std::string join(It b, It e) {
        std::string out;
        for (It it = b; it != e; ++it) {
            if (it != b) out += ',';
            out += std::to_string(*it);
        }
        return out;
    }
    static std::string number(double v);

  private:
    std::map<std::string, Getter> fields_;
};

}  // namespace zubrel
