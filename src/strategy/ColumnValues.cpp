/*
 * Computes how many more points a single column is expected to bring from each state between
 * turns, and keeps the table on disk. ColumnSpace numbers the states, and its enter() gives the
 * next state and the reward of an entry; solve() combines these with the rolls of DiceSpace,
 * working back from the full column. save() packs the values into 16 bits and load() views them
 * through packed_. Solver, file and lookup share one index order, so changing it makes saved
 * tables wrong.
 */
#include "strategy/ColumnValues.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#if !defined(__EMSCRIPTEN__) && __has_include(<sys/mman.h>)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define ZUBREL_MAP_FILES 1
#endif

#include "rules/Rules.h"

namespace zubrel::strategy {
namespace {

// A category of -1 answers false; ones_, max_ and min_ hold that when the rules have no Second
// sum, and the shift must not see a negative count.
bool has(std::uint16_t mask, int cat) {
    return cat >= 0 && (mask >> cat) & 1;
}

// Values are kept in the file as 1/64 points: well inside 16 bits for a column's 530.
constexpr float kFileScale = 64.0f;
constexpr char kMagic[8] = {'Z', 'B', 'R', 'L', 'C', 'O', 'L', '1'};

// load() compares these numbers with the file's, so a table for other dice, rows, bonus or order
// is refused. Anything new that changes the values or their layout belongs here too, or an old
// file of equal size would still be accepted.
std::vector<std::int32_t> fingerprint(const ColumnSpace& space) {
    const RuleSet& r = space.rules();
    std::vector<std::int32_t> f{r.dice,
                                r.faces,
                                r.rolls,
                                r.bonusThreshold,
                                r.bonus,
                                static_cast<std::int32_t>(space.order()),
                                static_cast<std::int32_t>(space.stateCount())};
    f.insert(f.end(), r.rows.begin(), r.rows.end());
    return f;
}

}  // namespace

// Each reachable mask gets a block of (threshold + 1) * keyCount places starting at offset_[mask].
// Five six-sided dice make sums_ 5 * 5 + 1 = 26, for the totals 5 to 30.
ColumnSpace::ColumnSpace(const RuleSet& rules, Order order)
    : rules_(rules),
      order_(order),
      ones_(rules.hasSecondSum() ? rules.ones() : -1),
      max_(rules.hasSecondSum() ? rules.maximum() : -1),
      min_(rules.hasSecondSum() ? rules.minimum() : -1),
      sumMin_(rules.dice),
      sums_(rules.dice * (rules.faces - 1) + 1) {
    const int k = rules.categories();
    if (k < 1 || k > 16) throw std::invalid_argument("categories out of range");
    full_ = static_cast<std::uint16_t>((1u << k) - 1);
    offset_.assign(std::size_t{1} << k, -1);
    std::vector<std::uint16_t> masks;
    if (order == Order::Free) {
        for (unsigned m = 0; m <= full_; ++m) masks.push_back(static_cast<std::uint16_t>(m));
    } else {
        // A fixed order reaches just k + 1 masks. With k = 3, Down gives 000, 001, 011, 111 and Up
        // gives 000, 100, 110, 111; the others keep offset -1.
        for (int j = 0; j <= k; ++j) {
            const unsigned low = (1u << j) - 1;
            masks.push_back(static_cast<std::uint16_t>(
                order == Order::Down ? low : full_ & ~((1u << (k - j)) - 1)));
        }
    }
    const int uppers = rules.bonusThreshold + 1;
    for (std::uint16_t m : masks) {
        offset_[m] = static_cast<std::int64_t>(count_);
        count_ += static_cast<std::size_t>(uppers * keyCount(m));
    }
}

std::uint16_t ColumnSpace::openMask(std::uint16_t filled) const {
    const std::uint16_t left = full_ & ~filled;
    if (!left || order_ == Order::Free) return left;
    // Isolates the lowest open bit: 0110 gives 0010. Up takes the highest one below, here 0100.
    if (order_ == Order::Down) return left & (~left + 1);
    return static_cast<std::uint16_t>(1u << (15 - std::countl_zero(left)));
}

// Must match the range of secondSumKey(). With 26 totals there is 1 key while no factor is in, 26
// with Maximum or Minimum alone and 51 with both (differences -25 to 25); with the Ones in there
// are dice + 1, and 1 again once all three are.
int ColumnSpace::keyCount(std::uint16_t filled) const {
    if (ones_ < 0) return 1;
    const bool x = has(filled, max_), n = has(filled, min_);
    if (has(filled, ones_)) return (x && n) ? 1 : rules_.dice + 1;
    if (x && n) return 2 * sums_ - 1;
    return (x || n) ? sums_ : 1;
}

// Reduces the three entries to what later rewards still need: the Ones while a factor is open, or
// the difference of the factors while the Ones are open. Adding sums_ - 1 keeps that difference
// from being negative: 28 and 7 give 21 + 25 = 46.
int ColumnSpace::secondSumKey(int ones, int maximum, int minimum) const {
    if (ones_ < 0) return 0;
    const bool x = maximum >= 0, n = minimum >= 0;
    if (ones >= 0) return (x && n) ? 0 : ones;
    if (x && n) return maximum - minimum + sums_ - 1;
    if (x) return maximum - sumMin_;
    if (n) return minimum - sumMin_;
    return 0;
}

std::int64_t ColumnSpace::index(const ColumnState& s) const {
    const std::int64_t base = offset_[s.filled];
    if (base < 0) return -1;
    // Keys run fastest inside a block, then upper points. The state's upper must be capped at the
    // threshold and its key below keyCount(), or the result lands in another state's place.
    return base + static_cast<std::int64_t>(s.upper) * keyCount(s.filled) + s.key;
}

ColumnState ColumnSpace::stateOf(std::span<const int> score) const {
    ColumnState s;
    for (int c = 0; c < rules_.categories(); ++c) {
        if (score[c] < 0) continue;
        s.filled |= static_cast<std::uint16_t>(1u << c);
        if (rules_.isUpper(c)) s.upper += score[c];
    }
    s.upper = std::min(s.upper, rules_.bonusThreshold);
    auto at = [&](int cat) { return cat >= 0 ? score[cat] : -1; };
    s.key = secondSumKey(at(ones_), at(max_), at(min_));
    return s;
}

ColumnSpace::Step ColumnSpace::enter(const ColumnState& s, int cat, int score) const {
    // Maximum and Minimum count only through the Second sum.
    const bool factor = rules_.rows[cat] == 7 || rules_.rows[cat] == 8;
    Step st{s, factor ? 0 : score};
    st.next.filled = static_cast<std::uint16_t>(s.filled | (1u << cat));
    if (rules_.isUpper(cat)) {
        const int u = s.upper + score;
        // The bonus is paid once, by the entry that crosses the threshold: with a threshold of 63,
        // 60 + 4 pays it and stores 63, after which s.upper is no longer below it.
        if (s.upper < rules_.bonusThreshold && u >= rules_.bonusThreshold)
            st.reward += rules_.bonus;
        st.next.upper = std::min(u, rules_.bonusThreshold);
    }
    if (ones_ < 0 || (cat != ones_ && cat != max_ && cat != min_)) return st;
    const bool o = has(s.filled, ones_), x = has(s.filled, max_), n = has(s.filled, min_);
    // The Ones settle whichever factors are already in: key 46 and Ones 3 pay 3 * (46 - 25) = 63.
    // If a factor is still open, the Ones become the key, ready to multiply it when it comes.
    if (cat == ones_) {
        if (x && n) {
            st.reward += score * (s.key - (sums_ - 1));
            st.next.key = 0;
        } else {
            if (x) st.reward += score * (s.key + sumMin_);
            if (n) st.reward -= score * (s.key + sumMin_);
            st.next.key = score;
        }
        return st;
    }
    const bool isMax = cat == max_;
    const bool otherKnown = isMax ? n : x;
    if (o) {
        st.reward += isMax ? s.key * score : -s.key * score;
        st.next.key = otherKnown ? 0 : s.key;
    } else if (otherKnown) {
        // The first factor is recovered from its key, and then only the difference is kept, since
        // the Ones will multiply both factors alike.
        const int other = s.key + sumMin_;
        st.next.key = (isMax ? score - other : other - score) + sums_ - 1;
    } else {
        st.next.key = score - sumMin_;
    }
    return st;
}

// Equals the sum of the rewards enter() gives for the same entries, whatever their order, so
// adding value() of the column's state gives its expected final total. A Second sum with one
// factor in counts that product already.
int ColumnSpace::banked(std::span<const int> score) const {
    int total = 0, upper = 0;
    for (int c = 0; c < rules_.categories(); ++c) {
        if (score[c] < 0) continue;
        if (rules_.rows[c] == 7 || rules_.rows[c] == 8) continue;
        total += score[c];
        if (rules_.isUpper(c)) upper += score[c];
    }
    if (upper >= rules_.bonusThreshold) total += rules_.bonus;
    if (ones_ >= 0 && score[ones_] >= 0) {
        if (score[max_] >= 0) total += score[ones_] * score[max_];
        if (score[min_] >= 0) total -= score[ones_] * score[min_];
    }
    return total;
}

std::vector<std::int16_t> scoreTable(const RuleSet& rules, const DiceSpace& dice) {
    const int k = rules.categories();
    std::vector<std::int16_t> out(static_cast<std::size_t>(dice.throws() * k));
    for (int t = 0; t < dice.throws(); ++t) {
        const std::vector<int> faces = dice.facesOf(t);
        for (int c = 0; c < k; ++c) {
            out[static_cast<std::size_t>(t * k + c)] =
                static_cast<std::int16_t>(rules::entryScore(rules.rows[c], faces));
        }
    }
    return out;
}

ColumnValues ColumnValues::solve(const RuleSet& rules, Order order, int threads) {
    ColumnValues cv{ColumnSpace(rules, order)};
    const ColumnSpace& sp = cv.space_;
    const DiceSpace dice(rules);
    const std::vector<std::int16_t> scores = scoreTable(rules, dice);
    const int k = rules.categories();
    const int throws = dice.throws();
    // The scores a category can take, and the most upper points each category can add.
    std::vector<std::vector<int>> possible(k);
    int maxScore = 0;
    for (int c = 0; c < k; ++c) {
        for (int t = 0; t < throws; ++t) {
            const int s = scores[static_cast<std::size_t>(t * k + c)];
            if (std::find(possible[c].begin(), possible[c].end(), s) == possible[c].end()) {
                possible[c].push_back(s);
            }
            maxScore = std::max(maxScore, s);
        }
    }
    cv.values_.assign(sp.stateCount(), 0.0f);
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    // An entry fills exactly one more category, so a level reads only the level above it, already
    // finished. The full column needs no solving: its value is the 0 set by assign().
    for (int level = k - 1; level >= 0; --level) {
        // Work items: one (mask, upper) pair each, every key of it solved together.
        std::vector<std::pair<std::uint16_t, int>> items;
        for (unsigned m = 0; m <= sp.full_; ++m) {
            const auto mask = static_cast<std::uint16_t>(m);
            if (std::popcount(m) != level || !sp.reachable(mask)) continue;
            int upperMost = 0;
            for (int c = 0; c < k; ++c) {
                // The most an upper row can add is its face on every die. States above that total
                // cannot occur, so they are not solved and stay 0.
                if (has(mask, c) && rules.isUpper(c)) upperMost += (rules.rows[c] + 1) * rules.dice;
            }
            for (int u = 0; u <= std::min(upperMost, rules.bonusThreshold); ++u) {
                items.emplace_back(mask, u);
            }
        }
        // Threads draw items from this counter and write only the places of their own (mask,
        // upper) pair, so values_ needs no lock. The join at the end of the level is what lets the
        // next one read them.
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            const std::size_t width = static_cast<std::size_t>(maxScore + 1);
            std::vector<float> entry(static_cast<std::size_t>(k) * width);
            std::vector<float> after(static_cast<std::size_t>(throws));
            std::vector<float> keep(static_cast<std::size_t>(dice.keeps()));
            std::vector<int> open;
            for (std::size_t i; (i = next.fetch_add(1)) < items.size();) {
                const auto [mask, u] = items[i];
                open.clear();
                for (int c = 0; c < k; ++c) {
                    if ((sp.openMask(mask) >> c) & 1) open.push_back(c);
                }
                for (int key = 0; key < sp.keyCount(mask); ++key) {
                    const ColumnState s{mask, u, key};
                    // What an entry is worth depends on the category and score but not on the
                    // throw, so it is worked out once per possible score and looked up for each
                    // throw.
                    for (int c : open) {
                        for (int sc : possible[c]) {
                            const ColumnSpace::Step st = sp.enter(s, c, sc);
                            entry[static_cast<std::size_t>(c) * width + sc] =
                                static_cast<float>(st.reward) + cv.values_[sp.index(st.next)];
                        }
                    }
                    for (int t = 0; t < throws; ++t) {
                        const std::int16_t* row = &scores[static_cast<std::size_t>(t * k)];
                        float best = -1e30f;
                        for (int c : open) {
                            best =
                                std::max(best, entry[static_cast<std::size_t>(c) * width + row[c]]);
                        }
                        after[t] = best;
                    }
                    // At this point after holds each throw's value with no roll left. A pass steps
                    // back over one roll: the mean for each keep, then the best keep for each
                    // throw. Three rolls make two passes, and the last keepValues() covers the
                    // first roll, where nothing is kept yet.
                    for (int r = rules.rolls - 1; r >= 1; --r) {
                        dice.keepValues(after, keep);
                        dice.bestKeeps(keep, after);
                    }
                    dice.keepValues(after, keep);
                    cv.values_[sp.index(s)] = keep[dice.empty()];
                }
            }
        };
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
    }
    return cv;
}

// An unreachable state counts as 0. The table must be loaded(), since otherwise there is no
// element to read.
float ColumnValues::value(const ColumnState& s) const {
    const std::int64_t i = space_.index(s);
    if (i < 0) return 0.0f;
    const auto at = static_cast<std::size_t>(i);
    return packed_.empty() ? values_[at] : packed_[at] / kFileScale;
}

bool ColumnValues::save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const std::vector<std::int32_t> fp = fingerprint(space_);
    const auto n = static_cast<std::int32_t>(fp.size());
    out.write(kMagic, sizeof kMagic);
    out.write(reinterpret_cast<const char*>(&n), sizeof n);
    out.write(reinterpret_cast<const char*>(fp.data()), static_cast<std::streamsize>(n * 4));
    std::vector<std::uint16_t> packed(packed_.begin(), packed_.end());
    if (packed.empty()) {
        packed.resize(values_.size());
        for (std::size_t i = 0; i < values_.size(); ++i) {
            // Rounds to the nearest 1/64 point: 200.3 becomes 12819 and reads back as 200.296875.
            // The clamp stops a value outside the range from wrapping round.
            packed[i] = static_cast<std::uint16_t>(
                std::clamp(std::lround(values_[i] * kFileScale), 0L, 65535L));
        }
    }
    out.write(reinterpret_cast<const char*>(packed.data()),
              static_cast<std::streamsize>(packed.size() * 2));
    return static_cast<bool>(out.flush());
}

namespace {

// The whole file's bytes, shared; null when it cannot be read.
std::shared_ptr<const void> readWhole(const std::string& path, std::size_t& size) {
#ifdef ZUBREL_MAP_FILES
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* at = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        size = static_cast<std::size_t>(st.st_size);
        at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);
    if (at == MAP_FAILED) return nullptr;
    // looked up here and there, never read through
    ::madvise(at, size, MADV_RANDOM);
    return std::shared_ptr<const void>(
        at, [size](const void* p) { ::munmap(const_cast<void*>(p), size); });
#else
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto bytes = std::make_shared<std::vector<char>>(std::istreambuf_iterator<char>(in),
                                                     std::istreambuf_iterator<char>());
    size = bytes->size();
    // Points at the bytes but shares ownership of the vector, so they live as long as this pointer
    // does.
    return std::shared_ptr<const void>(bytes, bytes->data());
#endif
}

}  // namespace

ColumnValues ColumnValues::load(const std::string& path, const RuleSet& rules, Order order) {
    ColumnValues cv{ColumnSpace(rules, order)};
    std::size_t size = 0;
    std::shared_ptr<const void> file = readWhole(path, size);
    if (!file) return cv;
    const auto* bytes = static_cast<const char*>(file.get());
    const std::vector<std::int32_t> want = fingerprint(cv.space_);
    const std::size_t head = sizeof kMagic + 4 + want.size() * 4;
    // exactly the header and a value for every state
    if (size != head + cv.space_.stateCount() * 2) return cv;
    // The size check above has to come first: it guarantees that the header reads below stay
    // inside the bytes.
    std::int32_t n = 0;
    std::memcpy(&n, bytes + sizeof kMagic, sizeof n);
    if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0 ||
        n != static_cast<std::int32_t>(want.size()) ||
        std::memcmp(bytes + sizeof kMagic + 4, want.data(), want.size() * 4) != 0) {
        return cv;
    }
    // the header is 4-byte words after 8 bytes, so the values lie on 2-byte bounds
    cv.packed_ = {reinterpret_cast<const std::uint16_t*>(bytes + head), cv.space_.stateCount()};
    // packed_ is only a view, so without this owner its bytes would be released when load()
    // returns.
    cv.file_ = std::move(file);
    return cv;
}

}  // namespace zubrel::strategy
