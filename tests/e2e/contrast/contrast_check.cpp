// Checks the text reports the driver's "texts" command wrote: every text on the screen
// reads at 4.5:1 or better against what lies behind it, and none was condensed.
//
//   zubrel_contrast_check [--allow-condensed] [--known FILE] REPORT.txt BASE.tsv...
//
// FILE lists failures already understood, one a line: "SCREEN<TAB>TEXT<TAB>why", SCREEN
// without its language; they are reported as known and do not fail the run.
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

bool blank(const std::string& s) {
    return s.find_first_not_of(" #|") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    bool allowCondensed = false;
    if (argc > first && std::string(argv[first]) == "--allow-condensed") {
        allowCondensed = true;
        ++first;
    }
    std::set<std::pair<std::string, std::string>> known;
    if (argc > first + 1 && std::string(argv[first]) == "--known") {
        std::ifstream in(argv[first + 1]);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            const auto tab = line.find('\t'), tab2 = line.find('\t', tab + 1);
            if (tab == std::string::npos) continue;
            known.emplace(line.substr(0, tab), line.substr(tab + 1, tab2 - tab - 1));
        }
        first += 2;
    }
    if (argc - first < 2) {
        std::cerr << "usage: zubrel_contrast_check [--allow-condensed] [--known FILE] REPORT.txt "
                     "BASE.tsv...\n";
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
        for (const Text& t : texts) {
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
            // the screen behind an open dialog is dimmed on purpose: not for reading now
            if (t.layer == "behind") continue;
            ++checked;
            const double r = measure(shown, bare, t);
            if (r >= kNeeded || r == kCovered) continue;
            const std::string plain = screen.substr(0, screen.rfind('-'));
            const bool understood = known.count({plain, t.text}) != 0;
            const Rgb back = behind(bare, t);
            std::snprintf(
                line, sizeof line, "%s\t%.2f:1\t#%02x%02x%02x @%.2f on #%02x%02x%02x\t%s\t%s",
                screen.c_str(), r, int(t.color.r), int(t.color.g), int(t.color.b), t.alpha,
                int(back.r), int(back.g), int(back.b), t.font.c_str(), t.text.c_str());
            std::cout << (understood ? "known " : "FAIL ") << line << "\n";
            report << line << (understood ? "\tknown" : "") << "\n";
            if (!understood) ++failures;
        }
    }
    std::cout << checked << " texts on " << argc - first - 1 << " screens, " << failures
              << " failures\n";
    return failures == 0 ? 0 : 1;
}
