#include "core/state/ResultsState.h"

namespace zubrel {

void describeResultList(Fields& f, const ResultList& list, const std::string& prefix,
                        const std::string& suffix) {
    auto ints = [&](const char* name, int ResultRecord::*m) {
        f.add(prefix + name + suffix, [&list, m] {
            std::string s;
            for (std::size_t i = 0; i < list.size(); ++i) {
                s += (i ? "," : "");
                s += std::to_string(list[i].*m);
            }
            return s;
        });
    };
    auto texts = [&](const char* name, std::string ResultRecord::*m) {
        f.add(prefix + name + suffix, [&list, m] {
            std::string s;
            for (std::size_t i = 0; i < list.size(); ++i) {
                s += (i ? "," : "");
                s += list[i].*m;
            }
            return s;
        });
    };
    ints("SavedID", &ResultRecord::SavedID);
    ints("SavedGameType", &ResultRecord::SavedGameType);
    texts("SavedPlayerZPN", &ResultRecord::SavedPlayerZPN);
    texts("SavedName", &ResultRecord::SavedName);
    ints("SavedResult", &ResultRecord::SavedResult);
    ints("SavedYear", &ResultRecord::SavedYear);
    ints("SavedMonth", &ResultRecord::SavedMonth);
    ints("SavedDay", &ResultRecord::SavedDay);
    ints("SavedHour", &ResultRecord::SavedHour);
    ints("SavedMinute", &ResultRecord::SavedMinute);
    ints("SavedSecond", &ResultRecord::SavedSecond);
    if (prefix == "DB") ints("SavedPlayerLevel", &ResultRecord::SavedPlayerLevel);
    // the tables of all entries, one after another
    f.add(prefix + "SavedMainTable" + suffix, [&list] {
        std::string s;
        bool first = true;
        for (const auto& r : list) {
            for (int v : r.SavedMainTable) {
                s += (first ? "" : ",");
                s += std::to_string(v);
                first = false;
            }
        }
        return s;
    });
}

}  // namespace zubrel
