// Checks the text reports the driver's "texts" command wrote: every text on the screen
// reads at 4.5:1 or better against what lies behind it, none was condensed, and none was
// cut with an ellipsis but a player's name in a cell of fixed width (the toolbar's, a
// settings slot's), given by --cut-name, and that one only after its first 12 characters,
// enough to tell players apart; a name in a list row is shown whole. A text that promises a
// clearance (the table's row names) touches nothing drawn beside it within it.
//
//   zubrel_contrast_check [--allow-condensed] [--cut-name NAME]... REPORT.txt BASE.tsv...
// Prints each failure (screen, text, ratio, colour) and writes them all to REPORT.txt;
// exits 1 when there is any.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "Contrast.h"

using namespace zubrel::contrast;

namespace {

constexpr double kNeeded = 4.5;
constexpr int kNameShown = 12;

bool blank(const std::string& s) {
    return s.find_first_not_of(" #|") == std::string::npos;
}

std::string trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    bool allowCondensed = false;
    std::set<std::string> cutNames;
    for (;;) {
        const std::string a = argc > first ? argv[first] : "";
        if (a == "--allow-condensed") {
            allowCondensed = true;
            ++first;
        } else if (a == "--cut-name" && argc > first + 1) {
            cutNames.insert(argv[first + 1]);
            first += 2;
        } else {
            break;
        }
    }
    if (argc - first < 2) {
        std::cerr << "usage: zubrel_contrast_check [--allow-condensed] [--cut-name NAME]... "
                     "REPORT.txt BASE.tsv...\n";
        return 2;
    }
    std::ofstream report(argv[first]);
    int failures = 0, checked = 0;
    for (int i = first + 1; i < argc; ++i) {
        const std::string tsv = argv[i];
        const std::string base = tsv.substr(0, tsv.size() - 4);
        const std::string screen = std::filesystem::path(base).filename();
        Image shown, bare;
        std::vector<Text> texts;
        std::string why;
        if (!loadTexts(tsv, texts, why) || !loadPng(base + ".png", shown, why) ||
            !loadPng(base + "-bare.png", bare, why)) {
            std::cerr << why << "\n";
            return 2;
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const Text& t = texts[i];
            if (blank(t.text)) continue;
            char line[512];
            if (t.fit == "condensed") {
                std::snprintf(line, sizeof line, "%s\tcondensed\t%s\t%s", screen.c_str(),
                              t.font.c_str(), t.text.c_str());
                report << line << "\n";
                if (!allowCondensed) {
                    std::cout << "FAIL " << line << "\n";
                    ++failures;
                }
            }
            if (t.fit == "ellipsized" && cutNames.count(trimmed(t.text)) == 0) {
                std::snprintf(line, sizeof line, "%s\tellipsized\t%s\t%s", screen.c_str(),
                              t.font.c_str(), t.text.c_str());
                std::cout << "FAIL " << line << "\n";
                report << line << "\n";
                ++failures;
            } else if (t.fit == "ellipsized" && t.shown < kNameShown) {
                std::snprintf(line, sizeof line, "%s\tcut after %d characters\t%s\t%s",
                              screen.c_str(), t.shown, t.font.c_str(), t.text.c_str());
                std::cout << "FAIL " << line << "\n";
                report << line << "\n";
                ++failures;
            }
            // the screen behind an open dialog is dimmed on purpose: not for reading now
            if (t.layer == "behind") continue;
            if (const Mark m = nearestMark(bare, t); m.pixels > 0) {
                std::snprintf(line, sizeof line,
                              "%s\ttouches\t%d px within %.0f, %.2f:1 at %d,%d\t%s\t%s",
                              screen.c_str(), m.pixels, t.clear, m.ratio, m.x, m.y, t.font.c_str(),
                              t.text.c_str());
                std::cout << "FAIL " << line << "\n";
                report << line << "\n";
                ++failures;
            }
            ++checked;
            // the texts drawn after this one that overlap its box
            std::vector<const Text*> later;
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const Text& o = texts[j];
                if (o.x < t.x + t.w && t.x < o.x + o.w && o.y < t.y + t.h && t.y < o.y + o.h)
                    later.push_back(&o);
            }
            const double r = measure(shown, bare, t, later);
            if (r >= kNeeded || r == kCovered) continue;
            const Rgb back = behind(bare, t);
            std::snprintf(
                line, sizeof line, "%s\t%.2f:1\t#%02x%02x%02x @%.2f on #%02x%02x%02x\t%s\t%s",
                screen.c_str(), r, int(t.color.r), int(t.color.g), int(t.color.b), t.alpha,
                int(back.r), int(back.g), int(back.b), t.font.c_str(), t.text.c_str());
            std::cout << "FAIL " << line << "\n";
            report << line << "\n";
            ++failures;
        }
    }
    std::cout << checked << " texts on " << argc - first - 1 << " screens, " << failures
              << " failures\n";
    return failures == 0 ? 0 : 1;
}
