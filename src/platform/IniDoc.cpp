#include "platform/IniDoc.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace zubrel {
namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool isControl(unsigned char c) {
    return c < 0x20 && c != '\t';
}

// Copies a piece that has at least 16 readable bytes behind its start (the store's and
// the text's slack): short ones, nearly all of them, in one move.
char* putShort(char* out, const char* from, std::size_t size) {
    if (size <= 16) {
        std::memcpy(out, from, 16);
    } else {
        std::memcpy(out, from, size);
    }
    return out + size;
}

}  // namespace

std::size_t NameTable::hash(std::string_view s) {
    // Eight bytes at a time, one multiplication each: the names are short ("R123",
    // "_67", "SavedPlayerXP"), and a save looks up thousands of them.
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = s.size() * k;
    for (std::size_t i = 0; i < s.size(); i += 8) {
        const std::size_t n = std::min<std::size_t>(8, s.size() - i);
        std::uint64_t w = 0;
        for (std::size_t j = 0; j < n; ++j) {
            w |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[i + j])) << (8 * j);
        }
        h = (h ^ w) * k;
        h ^= h >> 29;
    }
    return static_cast<std::size_t>(h ^ (h >> 32));
}

std::size_t NameTable::sizeFor(std::size_t count) {
    std::size_t size = 8;
    while (size * 3 < count * 4) size *= 2;
    return size;
}

void NameTable::reserve(std::size_t count) {
    if (slots_.empty()) slots_.assign(sizeFor(count), 0u);
}

bool parseNumber(std::string_view text, double& out) {
    const std::string_view t = trim(text);
    // Whole numbers, what the files hold nearly always, read exactly without strtod.
    if (!t.empty() && t.size() <= 15) {
        long long n = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
        if (ec == std::errc() && end == t.data() + t.size() && !(n == 0 && t.front() == '-')) {
            out = static_cast<double>(n);
            return true;
        }
    }
    if (t.empty() || t.size() > 64) return false;
    const std::string s(t);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    // hex and inf/nan spellings are not what our files write
    for (char c : s) {
        if (c == 'x' || c == 'X' || c == 'n' || c == 'N' || c == 'i' || c == 'I') return false;
    }
    out = v;
    return true;
}

long long readStoredInt(std::string_view text) {
    constexpr long long lim = std::numeric_limits<int>::max();
    // The whole numbers the game writes, read at once.
    const std::size_t sign = !text.empty() && text[0] == '-';
    if (text.size() > sign && text.size() <= 10) {
        long long n = 0;
        std::size_t i = sign;
        for (; i < text.size(); ++i) {
            const unsigned d = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
            if (d > 9) break;
            n = n * 10 + d;
        }
        if (i == text.size()) return std::min(n, lim) * (sign ? -1 : 1);
    }
    double d = 0;
    if (!parseNumber(text, d)) return 0;
    if (d > static_cast<double>(lim)) return lim;
    if (d < -static_cast<double>(lim)) return -lim;
    return static_cast<long long>(std::llround(d));
}

// --- reading a text --------------------------------------------------------------

IniDoc IniDoc::parse(std::string_view text) {
    IniDoc doc;
    // Editors that save UTF-8 may put a byte-order mark first: it is no part of the
    // first section's header.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (text.size() > kMaxText) return doc;
    doc.store_.assign(text.size() + kSlack, '\0');
    std::memcpy(doc.store_.data(), text.data(), text.size());
    doc.used_ = text.size();
    const char* base = doc.store_.data();
    text = std::string_view(base, text.size());

    Section* current = nullptr;
    std::size_t lastKeys = 0;  // sections of one file tend to be alike in size
    // A new section whose keys come in the order of the one before it (the game writes
    // 200 records alike) takes that one's table of keys instead of hashing each key: while
    // every key stands where it stands there, none can repeat an earlier one.
    std::size_t currentAt = NameTable::npos, modelAt = NameTable::npos;
    bool following = false;
    auto stopFollowing = [&] {
        if (!following) return;
        following = false;
        Section& s = doc.sections_[currentAt];
        const Section& m = doc.sections_[modelAt];
        if (s.entries.size() == m.entries.size()) {
            s.keys = m.keys;
        } else {
            s.keys.rebuild(s.entries.size(),
                           [&](std::size_t i) { return doc.keyOf(s.entries[i]); });
        }
    };
    std::size_t pos = 0;
    const std::size_t size = text.size();
    while (pos < size) {
        // One pass over the line: where it ends, its first '=', and whether it holds
        // control bytes. A carriage return is one only inside the line.
        std::size_t end = pos, eq = std::string_view::npos;
        bool control = false, cr = false;
        for (; end < size; ++end) {
            const auto c = static_cast<unsigned char>(base[end]);
            if (c >= 0x20) {
                if (c == '=' && eq == std::string_view::npos) eq = end;
            } else if (c == '\n') {
                break;
            } else if (c == '\r') {
                cr = true;
            } else if (c != '\t') {
                control = true;
            }
        }
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        if (raw.size() > kMaxLine || control) continue;
        const std::string_view line = trim(raw);
        if (line.empty() || (cr && line.find('\r') != std::string_view::npos)) continue;
        // Written by the game, a line stands as it would be written again, up to its
        // line end; only then can it be copied as it stands.
        const bool asWritten = line.size() == raw.size() && end < size;
        if (line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // A header without its bracket is damage: its keys must not land in the
            // section before it.
            stopFollowing();
            if (close == std::string_view::npos) {
                current = nullptr;
                currentAt = NameTable::npos;
                continue;
            }
            if (current) lastKeys = std::max(lastKeys, current->entries.size());
            const std::string_view name = trim(line.substr(1, close - 1));
            if (name.empty()) {
                current = nullptr;
                currentAt = NameTable::npos;
                continue;
            }
            const std::size_t before = doc.sections_.size();
            const std::size_t previous = currentAt;
            current = &doc.obtain(name);
            currentAt = static_cast<std::size_t>(current - doc.sections_.data());
            if (doc.sections_.size() != before) {
                modelAt = previous;
                following = modelAt != NameTable::npos;
                current->entries.reserve(lastKeys);
                if (!following) current->keys.reserve(lastKeys);
                current->header = static_cast<std::uint32_t>(line.data() - base);
                current->headerInStore =
                    asWritten && close + 1 == line.size() && name.size() + 2 == line.size();
            }
            continue;
        }
        if (!current || eq == std::string_view::npos) continue;
        eq -= static_cast<std::size_t>(line.data() - base);
        const std::string_view key = trim(line.substr(0, eq));
        if (key.empty()) continue;
        std::string_view value = trim(line.substr(eq + 1));
        const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
        if (quoted) value = value.substr(1, value.size() - 2);
        // A repeated key keeps its first place and takes the last value.
        const std::size_t count = current->entries.size();
        std::size_t at = count;
        if (following) {
            const Section& m = doc.sections_[modelAt];
            if (count < m.entries.size() && doc.keyIs(m.entries[count], key)) {
                current->entries.emplace_back();
            } else {
                stopFollowing();
            }
        }
        if (!following) at = doc.obtainKey(*current, key, NameTable::npos);
        Entry& e = current->entries[at];
        if (at == count) {
            e.key = static_cast<std::uint32_t>(key.data() - base);
            e.keySize = static_cast<std::uint32_t>(key.size());
        } else {
            doc.dropped_ += e.valueSize;
        }
        e.value = static_cast<std::uint32_t>(value.data() - base);
        e.valueSize = static_cast<std::uint32_t>(value.size());
        e.lineInStore = at == count && asWritten && quoted && eq == key.size() &&
                        value.data() == key.data() + key.size() + 2;
    }
    stopFollowing();
    return doc;
}

// --- looking up ------------------------------------------------------------------

const IniDoc::Section* IniDoc::find(std::string_view section) const {
    const std::size_t at =
        index_.find(section, [this](std::size_t i) { return std::string_view(sections_[i].name); });
    return at == NameTable::npos ? nullptr : &sections_[at];
}

IniDoc::Section& IniDoc::obtain(std::string_view section) {
    const std::size_t at = index_.findOrAdd(section, sections_.size(), [this](std::size_t i) {
        return std::string_view(sections_[i].name);
    });
    if (at == sections_.size())
        sections_.push_back(Section{std::string(section), {}, {}, 0, false});
    return sections_[at];
}

bool IniDoc::keyIs(const Entry& e, std::string_view key) const {
    // keys are a few bytes long: compared here rather than by a call to memcmp
    if (e.keySize != key.size()) return false;
    const char* k = store_.data() + e.key;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (k[i] != key[i]) return false;
    }
    return true;
}

std::size_t IniDoc::findKey(const Section& s, std::string_view key, std::size_t hint) const {
    if (hint < s.entries.size() && keyIs(s.entries[hint], key)) return hint;
    return s.keys.find(key, [&](std::size_t i) { return keyOf(s.entries[i]); });
}

std::size_t IniDoc::obtainKey(Section& s, std::string_view key, std::size_t hint) {
    if (hint < s.entries.size() && keyIs(s.entries[hint], key)) return hint;
    const std::size_t at =
        s.keys.findOrAdd(key, s.entries.size(), [&](std::size_t i) { return keyOf(s.entries[i]); });
    if (at == s.entries.size()) s.entries.emplace_back();
    return at;
}

const IniDoc::Entry* IniDoc::entry(std::string_view section, std::string_view key) const {
    const Section* s = find(section);
    if (!s) return nullptr;
    const std::size_t at = findKey(*s, key, NameTable::npos);
    return at == NameTable::npos ? nullptr : &s->entries[at];
}

bool IniDoc::hasSection(std::string_view section) const {
    return find(section) != nullptr;
}

bool IniDoc::hasKey(std::string_view section, std::string_view key) const {
    return entry(section, key) != nullptr;
}

std::string IniDoc::get(std::string_view section, std::string_view key,
                        std::string_view def) const {
    const Entry* e = entry(section, key);
    return std::string(e ? valueOf(*e) : def);
}

long long IniDoc::getInt(std::string_view section, std::string_view key, long long def) const {
    const Entry* e = entry(section, key);
    return e ? readStoredInt(valueOf(*e)) : def;
}

double IniDoc::getReal(std::string_view section, std::string_view key, double def) const {
    const Entry* e = entry(section, key);
    if (!e) return def;
    double d = 0;
    return parseNumber(valueOf(*e), d) ? d : 0;
}

std::vector<std::pair<std::string_view, std::string_view>> IniDoc::entries(
    std::size_t section) const {
    std::vector<std::pair<std::string_view, std::string_view>> out;
    for (const Entry& e : sections_[section].entries) out.emplace_back(keyOf(e), valueOf(e));
    return out;
}

const IniDoc::Entry* IniDoc::Reader::entry(std::string_view key) const {
    if (!s_) return nullptr;
    const std::size_t at = doc_.findKey(*s_, key, next_);
    if (at == NameTable::npos) return nullptr;
    next_ = at + 1;
    ++found_;
    return &s_->entries[at];
}

bool IniDoc::Reader::has(std::string_view key) const {
    return entry(key) != nullptr;
}

std::string_view IniDoc::Reader::get(std::string_view key, std::string_view def) const {
    const Entry* e = entry(key);
    return e ? doc_.valueOf(*e) : def;
}

long long IniDoc::Reader::getInt(std::string_view key, long long def) const {
    const Entry* e = entry(key);
    return e ? readStoredInt(doc_.valueOf(*e)) : def;
}

// --- changing --------------------------------------------------------------------

std::uint32_t IniDoc::add(std::string_view bytes) {
    // bytes of the store itself would move with it
    if (inStore(bytes)) {
        return add(std::string(bytes));
    }
    const std::size_t at = used_;
    if (at + bytes.size() + kSlack > store_.size()) {
        store_.resize(std::max(store_.size() * 2, at + bytes.size() + kSlack));
    }
    std::memcpy(store_.data() + at, bytes.data(), bytes.size());
    used_ += bytes.size();
    return static_cast<std::uint32_t>(at);
}

void IniDoc::setValue(Entry& e, std::string_view value) {
    if (valueOf(e) == value) return;
    dropped_ += e.valueSize;
    const std::uint32_t at = add(value);
    // A control byte would end or damage the line: the file holds a blank instead, and
    // so does the document, so that what is read back is what was kept. A tab is a
    // value's own character.
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (isControl(static_cast<unsigned char>(store_[at + i]))) store_[at + i] = ' ';
    }
    e.value = at;
    e.valueSize = static_cast<std::uint32_t>(value.size());
    e.lineInStore = 0;
    // Values changed over and over leave the store mostly unused: make it anew.
    if (dropped_ > 64 * 1024 && dropped_ > storeSize() / 2) rewrite();
}

void IniDoc::Writer::set(std::string_view key, std::string_view value) {
    // a value read from this document would move with the store as the key is added
    if (doc_.inStore(value)) {
        set(key, std::string(value));
        return;
    }
    const std::size_t count = s_.entries.size();
    const std::size_t at = doc_.obtainKey(s_, key, next_);
    next_ = at + 1;
    Entry& e = s_.entries[at];
    if (at == count) {
        e.key = doc_.add(key);
        e.keySize = static_cast<std::uint32_t>(key.size());
        e.value = e.key;
    }
    doc_.setValue(e, value);
}

void IniDoc::Writer::setInt(std::string_view key, long long value) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    set(key, std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

void IniDoc::set(std::string_view section, std::string_view key, std::string_view value) {
    writer(section).set(key, value);
}

void IniDoc::setInt(std::string_view section, std::string_view key, long long value) {
    writer(section).setInt(key, value);
}

void IniDoc::setReal(std::string_view section, std::string_view key, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", value);
    set(section, key, buf);
}

void IniDoc::removeKey(std::string_view section, std::string_view key) {
    const std::size_t sec =
        index_.find(section, [this](std::size_t i) { return std::string_view(sections_[i].name); });
    if (sec == NameTable::npos) return;
    Section& s = sections_[sec];
    const std::size_t at = findKey(s, key, NameTable::npos);
    if (at == NameTable::npos) return;
    s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(at));
    s.keys.rebuild(s.entries.size(), [&](std::size_t i) { return keyOf(s.entries[i]); });
}

void IniDoc::removeSection(std::string_view section) {
    auto nameAt = [this](std::size_t i) { return std::string_view(sections_[i].name); };
    const std::size_t at = index_.find(section, nameAt);
    if (at == NameTable::npos) return;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(at));
    index_.rebuild(sections_.size(), nameAt);
}

// --- writing ---------------------------------------------------------------------

// Every line is made anew unless it still stands in the store as it would be written;
// such lines, one after another in the store, go out in one copy. Made for rewrite(),
// the document's positions are moved to the new text as it is made.
template <class Doc>
std::string IniDoc::make(Doc& doc) {
    constexpr bool repoint = !std::is_const_v<Doc>;
    std::size_t size = 0;
    for (const Section& s : doc.sections_) {
        size += s.name.size() + 3;
        for (const Entry& e : s.entries) size += e.keySize + e.valueSize + 4;
    }
    std::string out(size + kSlack, '\0');
    char* const begin = out.data();
    char* o = begin;
    const char* const store = doc.store_.data();
    std::size_t runFrom = 0, runTo = 0;  // lines of the store still to copy
    auto copyRun = [&] {
        std::memcpy(o, store + runFrom, runTo - runFrom);
        o += runTo - runFrom;
        runFrom = runTo = 0;
    };
    auto fromStore = [&](std::size_t from, std::size_t to) {
        if (runTo != from || runTo == runFrom) {
            copyRun();
            runFrom = from;
        }
        runTo = to;
    };
    // where the line just added starts in the text
    auto lineStart = [&](std::size_t line) {
        return static_cast<std::uint32_t>(static_cast<std::size_t>(o - begin) + (runTo - runFrom) -
                                          line);
    };
    for (auto& s : doc.sections_) {
        const std::size_t header = s.name.size() + 3;
        if (s.headerInStore) {
            fromStore(s.header, s.header + header);
        } else {
            copyRun();
            *o++ = '[';
            std::memcpy(o, s.name.data(), s.name.size());
            o += s.name.size();
            std::memcpy(o, "]\n", 2);
            o += 2;
        }
        if constexpr (repoint) {
            s.header = lineStart(header);
            s.headerInStore = true;
        }
        for (auto& e : s.entries) {
            const std::size_t line = e.keySize + e.valueSize + 4;
            if (e.lineInStore) {
                fromStore(e.key, e.key + line);
            } else {
                copyRun();
                o = putShort(o, store + e.key, e.keySize);
                std::memcpy(o, "=\"", 2);
                o = putShort(o + 2, store + e.value, e.valueSize);
                std::memcpy(o, "\"\n", 2);
                o += 2;
            }
            if constexpr (repoint) {
                e.key = lineStart(line);
                e.value = e.key + e.keySize + 2;
                e.lineInStore = 1;
            }
        }
    }
    copyRun();
    out.resize(size);
    return out;
}

std::string IniDoc::serialize() const {
    return make(*this);
}

std::string_view IniDoc::rewrite() {
    std::string text = make(*this);
    text.append(kSlack, '\0');
    used_ = text.size() - kSlack;
    store_ = std::move(text);
    dropped_ = 0;
    return std::string_view(store_.data(), storeSize());
}

}  // namespace zubrel
