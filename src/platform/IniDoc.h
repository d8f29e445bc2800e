#pragma once
// Key/value text in named sections, kept in the order it was written. Reading is
// forgiving: a damaged text yields every line that still makes sense.
//
// A save file holds some 16 thousand keys in 200 sections, all read at start-up and
// most set again on each save. So keys and values are no strings of their own: they
// stand in one byte store (at first the text that was read), looked up through tables
// of positions; a value that changes is added at the store's end. Lines still standing
// as they were read or last written are copied out in runs when the text is made.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zubrel {

// Where each name of a list stands in it: one array of positions searched by the
// name's hash, no allocation per name.
class NameTable {
  public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // nameAt(i) gives the i-th name of the list the table indexes.
    template <class NameAt>
    std::size_t find(std::string_view name, const NameAt& nameAt) const;
    // The position of `name`; when it is not there, `count` (the list's size, the name
    // about to be added at its end) is recorded for it and returned.
    template <class NameAt>
    std::size_t findOrAdd(std::string_view name, std::size_t count, const NameAt& nameAt);
    // Room for `count` names without growing, in a table still empty.
    void reserve(std::size_t count);
    // Indexes the list's first `count` names anew, with room for `room` of them.
    template <class NameAt>
    void rebuild(std::size_t count, const NameAt& nameAt, std::size_t room = 0);

  private:
    static std::size_t hash(std::string_view s);
    static std::size_t sizeFor(std::size_t count);
    std::vector<std::uint32_t> slots_;  // position + 1; 0 is a free slot
};

class IniDoc {
  public:
    static IniDoc parse(std::string_view text);
    std::string serialize() const;
    // The document's text, as serialize() makes it; afterwards the document stands on
    // that text alone, so the next one copies whatever has not changed in one piece.
    // Valid until the document changes.
    std::string_view rewrite();

    bool hasSection(std::string_view section) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    // Missing keys give the default; a present value that is not a number gives 0.
    std::string get(std::string_view section, std::string_view key,
                    std::string_view def = "") const;
    long long getInt(std::string_view section, std::string_view key, long long def = 0) const;
    double getReal(std::string_view section, std::string_view key, double def = 0) const;

    std::size_t sectionCount() const { return sections_.size(); }
    std::string_view sectionName(std::size_t section) const { return sections_[section].name; }
    // The keys and values of a section, in order.
    std::vector<std::pair<std::string_view, std::string_view>> entries(std::size_t section) const;

  private:
    struct Entry {
        std::uint32_t key = 0;  // where the key and the value stand in the store
        std::uint32_t value = 0;
        std::uint32_t keySize = 0;
        std::uint32_t valueSize : 31 = 0;
        // the line key="value" stands whole in the store, from `key` on
        std::uint32_t lineInStore : 1 = 0;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        NameTable keys;            // where each key stands in entries
        std::uint32_t header = 0;  // where "[name]\n" stands in the store, if it does
        bool headerInStore = false;
    };

  public:
    // Many keys of one section read one after another: the section is found once, and
    // keys read in the order they stand are found without hashing. A missing section
    // reads as one without keys. Valid while the document is unchanged.
    class Reader {
      public:
        bool has(std::string_view key) const;
        std::string_view get(std::string_view key, std::string_view def = "") const;
        long long getInt(std::string_view key, long long def = 0) const;
        // How many of the keys asked for were there.
        std::size_t found() const { return found_; }

      private:
        friend class IniDoc;
        Reader(const IniDoc& doc, const Section* s) : doc_(doc), s_(s) {}
        const Entry* entry(std::string_view key) const;
        const IniDoc& doc_;
        const Section* s_;
        mutable std::size_t next_ = 0;
        mutable std::size_t found_ = 0;
    };
    Reader reader(std::string_view section) const { return Reader(*this, find(section)); }

    // Many keys of one section set one after another, the same way. Valid until a
    // section is added to or removed from the document.
    class Writer {
      public:
        void set(std::string_view key, std::string_view value);
        void setInt(std::string_view key, long long value);

      private:
        friend class IniDoc;
        Writer(IniDoc& doc, Section& s) : doc_(doc), s_(s) {}
        IniDoc& doc_;
        Section& s_;
        std::size_t next_ = 0;
    };
    Writer writer(std::string_view section) { return Writer(*this, obtain(section)); }

    void set(std::string_view section, std::string_view key, std::string_view value);
    void setInt(std::string_view section, std::string_view key, long long value);
    void setReal(std::string_view section, std::string_view key, double value);
    void removeKey(std::string_view section, std::string_view key);
    void removeSection(std::string_view section);

    // Lines longer than this are taken for damage and skipped.
    static constexpr std::size_t kMaxLine = 64 * 1024;
    // Positions in the store are 32 bits wide: a longer text reads as no document (no
    // file of the game comes near).
    static constexpr std::size_t kMaxText = std::size_t{1} << 30;

  private:
    // Bytes past the end of the store and of a made text, so that short pieces are
    // copied a whole word at a time.
    static constexpr std::size_t kSlack = 16;

    const Section* find(std::string_view section) const;
    Section& obtain(std::string_view section);
    const Entry* entry(std::string_view section, std::string_view key) const;
    std::size_t findKey(const Section& s, std::string_view key, std::size_t hint) const;
    std::size_t obtainKey(Section& s, std::string_view key, std::size_t hint);
    std::string_view keyOf(const Entry& e) const { return {store_.data() + e.key, e.keySize}; }
    std::string_view valueOf(const Entry& e) const {
        return {store_.data() + e.value, e.valueSize};
    }
    bool inStore(std::string_view bytes) const {
        return !bytes.empty() && bytes.data() >= store_.data() &&
               bytes.data() < store_.data() + store_.size();
    }
    bool keyIs(const Entry& e, std::string_view key) const;
    std::uint32_t add(std::string_view bytes);
    void setValue(Entry& e, std::string_view value);
    template <class Doc>
    static std::string make(Doc& doc);
    std::size_t storeSize() const { return used_; }

    std::string store_ = std::string(kSlack, '\0');  // used_ bytes, then at least kSlack
    std::size_t used_ = 0;
    std::size_t dropped_ = 0;  // bytes of the store no entry uses any more
    std::vector<Section> sections_;
    NameTable index_;  // where each section stands in sections_
};

// Reads a whole number the way stored files write them ("12", "-3", "12.000000"); false
// when the text is not a number.
bool parseNumber(std::string_view text, double& out);
// A stored number as the game reads it: whole, within the range of an int; a text that
// is not a number reads as 0.
long long readStoredInt(std::string_view text);

template <class NameAt>
std::size_t NameTable::find(std::string_view name, const NameAt& nameAt) const {
    if (slots_.empty()) return npos;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash(name) & mask;; i = (i + 1) & mask) {
        const std::uint32_t at = slots_[i];
        if (at == 0) return npos;
        if (nameAt(at - 1) == name) return at - 1;
    }
}

template <class NameAt>
std::size_t NameTable::findOrAdd(std::string_view name, std::size_t count, const NameAt& nameAt) {
    // at most three quarters full, so that a search soon meets a free slot
    if ((count + 1) * 4 > slots_.size() * 3) rebuild(count, nameAt, count + 1);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash(name) & mask;; i = (i + 1) & mask) {
        const std::uint32_t at = slots_[i];
        if (at == 0) {
            slots_[i] = static_cast<std::uint32_t>(count + 1);
            return count;
        }
        if (nameAt(at - 1) == name) return at - 1;
    }
}

template <class NameAt>
void NameTable::rebuild(std::size_t count, const NameAt& nameAt, std::size_t room) {
    slots_.assign(sizeFor(std::max(count, room)), 0u);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t n = 0; n < count; ++n) {
        std::size_t i = hash(nameAt(n)) & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = static_cast<std::uint32_t>(n + 1);
    }
}

}  // namespace zubrel
