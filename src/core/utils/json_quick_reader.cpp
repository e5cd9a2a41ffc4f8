/*
 * Reads JSON by recursive descent over a byte range, through one class compiled twice: once
 * building the library's tree, once only checking, with no-op types standing in for the texts and
 * nodes. Control runs from document to value and from there into objects, arrays, strings and
 * numbers, which call value again for what they hold. Each step moves one shared cursor and
 * answers false at the first thing it will not take, and that false goes straight up to the
 * caller. Members and elements of the containers still open share two stacks, from which each
 * container takes its own part when it closes. A reader serves one text, since a refusal leaves
 * its cursor, depth and stacks as they were.
 */
#include "core/utils/json_quick_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace tavik {

namespace {

using Node = nlohmann::ordered_json;
// The storage under the library's ordered object, filled without its search for an equal key
// (repeated keys are looked for once the object is read).
using Members = std::vector<std::pair<const std::string, Node>>;

// Past this many members, an object's keys are sorted to find a repeated one.
constexpr std::size_t kKeysComparedPairwise = 32;

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives -1 for a byte that is no hex digit, which hex4 tells apart by its sign.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Expects a code point that is no surrogate and lies at or below U+10FFFF, as escape makes sure
// before the call. U+00E9 takes the second branch: 0xE9 >> 6 is 3, giving 0xC3, and the low six
// bits 0x29 give 0xA9.
template <typename T>
void appendUtf8(T& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// What a check reads a value or a text into: nothing.
struct Unread {
    void assign(const char*, const char*) {}
    void append(const char*, std::size_t) {}
    Unread& operator+=(char) { return *this; }
};

// Reads into the library's tree (`kBuild`), or only checks that it would: the same bytes are taken
// and refused either way, and a check also refuses a key written with an escape, so that every key
// it takes is its text's own bytes.
template <bool kBuild>
class QuickReader {
    using Out = std::conditional_t<kBuild, Node, Unread>;
    using Text = std::conditional_t<kBuild, std::string, Unread>;
    // A key as read, or its bytes in the text.
    using Key = std::conditional_t<kBuild, std::string, std::string_view>;

    // Does nothing in a check, so the callers need no test of their own. The node is built with
    // parentheses because the library would take a braced list as an initializer list and could
    // make an array of it.
    template <typename... Args>
    static void set(Out& out, Args&&... args) {
        if constexpr (kBuild) {
            out = Node(std::forward<Args>(args)...);
        }
    }

  public:
    // Keeps pointers into `text` and to `marks` without owning either, so both must outlive the
    // reader. Null `marks` turns marking off whatever `markedDepth` is.
    QuickReader(QByteArrayView text, int maxDepth, std::vector<JsonPartMark>* marks = nullptr,
                int markedDepth = -1)
        : p_(text.data()),
          start_(text.data()),
          end_(text.data() + text.size()),
          maxDepth_(maxDepth),
          marks_(marks),
          markedDepth_(markedDepth) {}

    // The cursor must end exactly at the end of the text, so a second value or a stray byte after
    // the first refuses the whole.
    bool document(Out& out) {
        skipSpace();
        if (!value(out)) {
            return false;
        }
        skipSpace();
        return p_ == end_;
    }

  private:
    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) {
            ++p_;
        }
    }

    // The length is compared first, so the view never reaches past the end. What follows the word
    // is left to the caller: in "truex" the word matches and the "x" is then refused as neither a
    // separator nor the end.
    bool literal(std::string_view word) {
        if (std::size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) {
            return false;
        }
        p_ += word.size();
        return true;
    }

    // A value, marked when it lies within the marked depth.
    bool value(Out& out) {
        // depth_ counts the containers open around this value. With a marked depth of 1, the
        // document and its direct members or items are marked; with -1, nothing is.
        if (!marks_ || depth_ > markedDepth_) {
            return unmarkedValue(out);
        }
        // An index, not a reference: nested values add their own marks and may move the vector's
        // storage before this one's end is known.
        const std::size_t at = marks_->size();
        // Added before the value is read, so that a container's mark comes ahead of those of its
        // contents.
        marks_->push_back(
            {.begin = p_ - start_, .end = 0, .depth = depth_, .keyBegin = keyBegin_, .keyEnd = keyEnd_});
        // The key belongs to this value alone. Without the reset, the 1 in {"a":[1]} would be
        // marked with the key "a" as well.
        keyBegin_ = keyEnd_ = -1;
        if (!unmarkedValue(out)) {
            return false;
        }
        (*marks_)[at].end = p_ - start_;
        return true;
    }

    bool unmarkedValue(Out& out) {
        if (p_ == end_) {
            return false;
        }
        switch (*p_) {
            case '{':
                return object(out);
            case '[':
                return array(out);
            case '"': {
                Text text;
                if (!string(text)) {
                    return false;
                }
                set(out, std::move(text));
                return true;
            }
            // The node is set before the word is checked. A misspelt word makes the whole read
            // fail, so the early value is never taken for a result.
            case 't':
                set(out, true);
                return literal("true");
            case 'f':
                set(out, false);
                return literal("false");
            case 'n':
                set(out, nullptr);
                return literal("null");
            // Any other byte goes to number, which refuses it unless it is a minus sign or a
            // digit.
            default:
                return number(out);
        }
    }

    // The items of an object or an array from its opening byte to `close`, separated by commas,
    // each read by `item`.
    template <typename ReadItem>
    bool items(char close, ReadItem&& item) {
        // The depth is lowered only when the container closes properly; after a refusal nothing
        // more is read. With maxDepth_ at 1, [1] is taken and [[1]] is refused at its second
        // bracket.
        if (++depth_ > maxDepth_) {
            return false;
        }
        ++p_;
        skipSpace();
        // The empty container is settled here, before the loop. After a comma the loop always
        // wants another item, so [1,] is refused when `item` meets the bracket.
        if (p_ != end_ && *p_ == close) {
            ++p_;
            --depth_;
            return true;
        }
        for (;;) {
            if (!item()) {
                return false;
            }
            skipSpace();
            if (p_ == end_) {
                return false;
            }
            if (*p_ == close) {
                ++p_;
                --depth_;
                return true;
            }
            if (*p_ != ',') {
                return false;
            }
            ++p_;
            skipSpace();
        }
    }

    // A check keeps the key as a view of the text instead of a copy, so its bytes must be the key
    // itself.
    bool key(Key& out) {
        if (p_ == end_ || *p_ != '"') {
            return false;
        }
        if constexpr (kBuild) {
            return string(out);
        } else {
            const char* start = p_ + 1;
            Unread unread;
            if (!string(unread)) {
                return false;
            }
            // The cursor is now just past the closing quote. For "ab" at offset 0, `start` is 1
            // and the cursor 4, which gives a length of 2.
            out = std::string_view(start, std::size_t(p_ - 1 - start));
            return out.find('\\') == std::string_view::npos;
        }
    }

    bool object(Out& out) {
        // This object's members lie from `first` upwards. Nested objects stack theirs above and
        // take them off before they return.
        const std::size_t first = members_.size();
        const bool read = items('}', [this] {
            Key key;
            const char* keyAt = p_;
            if (!this->key(key)) {
                return false;
            }
            // `items` has already raised the depth, so this is the same test that `value` is about
            // to make. A key set for an unmarked value would linger: with a marked depth of 1, the
            // 2 in [{"a":1},2] would take "a".
            if (marks_ && depth_ <= markedDepth_) {  // the member's value is marked: it takes the key
                keyBegin_ = keyAt + 1 - start_;
                keyEnd_ = p_ - 1 - start_;
            }
            skipSpace();
            if (p_ == end_ || *p_ != ':') {
                return false;
            }
            ++p_;
            skipSpace();
            Out member;
            if (!value(member)) {
                return false;
            }
            // Added only after the value is read, when nested objects have removed their own
            // members, so that one object's members stay side by side.
            members_.emplace_back(std::move(key), std::move(member));
            return true;
        });
        // A repeated key: the library keeps the first place and the last value, and reads it.
        if (!read || repeatsAKey(first)) {
            return false;
        }
        if constexpr (kBuild) {
            fillObject(out, first);
        } else {
            // A check drops the keys here, as fillObject does when building; otherwise the
            // enclosing object would count them as its own.
            members_.resize(first);
        }
        return true;
    }

    // Must come after repeatsAKey, because it moves the keys out of the stack.
    void fillObject(Node& out, std::size_t first) {
        out = Node(Node::value_t::object);
        Members& target = out.get_ref<Node::object_t&>();
        // The final size is reserved because the stored keys are const: growing the vector would
        // copy each key rather than move it.
        target.reserve(members_.size() - first);
        for (std::size_t i = first; i < members_.size(); ++i) {
            target.emplace_back(std::move(members_[i].first), std::move(members_[i].second));
        }
        members_.resize(first);
    }

    // Compares each key with those before it for small objects, at most 496 comparisons for 32
    // members, and needs no allocation there. Larger ones are sorted, which brings equal keys next
    // to each other.
    bool repeatsAKey(std::size_t first) const {
        const std::size_t n = members_.size() - first;
        const auto key = [&](std::size_t i) -> std::string_view { return members_[first + i].first; };
        if (n <= kKeysComparedPairwise) {
            for (std::size_t i = 1; i < n; ++i) {
                for (std::size_t j = 0; j < i; ++j) {
                    if (key(i) == key(j)) {
                        return true;
                    }
                }
            }
            return false;
        }
        // Positions are sorted, not the members, whose order must remain that of the text.
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), std::size_t(0));
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
        for (std::size_t i = 1; i < n; ++i) {
            if (key(order[i]) == key(order[i - 1])) {
                return true;
            }
        }
        return false;
    }

    // Works as object does, on the stack of elements. A check stores no element, since an array
    // has nothing to compare afterwards.
    bool array(Out& out) {
        const std::size_t first = elements_.size();
        const bool read = items(']', [this] {
            Out element;
            if (!value(element)) {
                return false;
            }
            if constexpr (kBuild) {
                elements_.push_back(std::move(element));
            }
            return true;
        });
        if (!read) {
            return false;
        }
        if constexpr (kBuild) {
            out = Node(Node::value_t::array);
            Node::array_t& target = out.template get_ref<Node::array_t&>();
            target.reserve(elements_.size() - first);
            // The nodes are moved, so their contents are not copied. The resize below then drops
            // the emptied ones and leaves those of the enclosing arrays in place.
            std::move(elements_.begin() + std::ptrdiff_t(first), elements_.end(), std::back_inserter(target));
            elements_.resize(first);
        }
        return true;
    }

    // Skips eight bytes at a time while none of them ends a string's plain run: a quote, a
    // backslash, a control character or a byte of a multi-byte sequence.
    void skipPlainBytes() {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
        // Nonzero exactly when some byte of the word is zero. A borrow may also flag a byte above
        // a real zero, which does no harm as only the whole result is tested.
        const auto hasZeroByte = [](std::uint64_t w) { return (w - kOnes) & ~w & kHighs; };
        while (end_ - p_ >= 8) {
            std::uint64_t w = 0;
            // Copied because the cursor may stand at an address not aligned for a 64-bit read.
            std::memcpy(&w, p_, sizeof w);
            // A byte below 0x20 borrows into its high bit: 0x0A - 0x20 gives 0xEA and is flagged,
            // while 0x41 - 0x20 gives 0x21 and is not. The XOR turns a quote or a backslash into a
            // zero byte.
            const std::uint64_t stops = (w & kHighs) | ((w - kOnes * 0x20) & ~w & kHighs) |
                                        hasZeroByte(w ^ (kOnes * '"')) | hasZeroByte(w ^ (kOnes * '\\'));
            if (stops != 0) {
                // The cursor stays at the start of these eight bytes, and `string` finds the exact
                // one byte by byte.
                return;
            }
            p_ += 8;
        }
    }

    // A string from its opening quote: escapes decoded, UTF-8 checked as the library checks it.
    template <typename T>
    bool string(T& out) {
        ++p_;
        const char* start = p_;
        skipPlainBytes();
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                // A string with nothing to decode is copied in one go.
                out.assign(start, p_);
                ++p_;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) {
                break;
            }
            ++p_;
        }
        // Keeps the plain run read so far; the loop below appends the rest piece by piece. When
        // the text ended without a quote, that loop does not run and the string is refused.
        out.assign(start, p_);
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                if (!escape(out)) {
                    return false;
                }
            } else if (c >= 0x80) {
                if (!multiByte(out)) {
                    return false;
                }
            } else {
                out += static_cast<char>(c);
                ++p_;
            }
        }
        return false;
    }

    // Moves the cursor only when all four digits read: "00e9" gives 14 * 16 + 9 = 233.
    bool hex4(std::uint32_t& cp) {
        if (end_ - p_ < 4) {
            return false;
        }
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hexValue(p_[i]);
            if (h < 0) {
                return false;
            }
            cp = cp * 16 + std::uint32_t(h);
        }
        p_ += 4;
        return true;
    }

    template <typename T>
    bool escape(T& out) {
        ++p_;
        if (p_ == end_) {
            return false;
        }
        const char c = *p_++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        std::uint32_t cp = 0;
        if (!hex4(cp)) {
            return false;
        }
        // A high surrogate counts only with a low one escaped right after it. Either half alone is
        // refused.
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') {
                return false;
            }
            p_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return false;
        }
        appendUtf8(out, cp);
        return true;
    }

    // One well-formed UTF-8 sequence of two to four bytes (no overlong form, no surrogate, nothing
    // past U+10FFFF).
    template <typename T>
    bool multiByte(T& out) {
        const auto b0 = static_cast<unsigned char>(*p_);
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            // The second byte carries the special limits. After 0xE0 a value below 0xA0 would be
            // an overlong form, and after 0xED one above 0x9F a surrogate; 0xF0 and 0xF4 are
            // bounded likewise against overlong forms and code points past U+10FFFF.
            low = b0 == 0xE0 ? 0xA0 : 0x80;
            high = b0 == 0xED ? 0x9F : 0xBF;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            low = b0 == 0xF0 ? 0x90 : 0x80;
            high = b0 == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // Must precede the reads of the following bytes, which would otherwise run past the end of
        // a cut sequence.
        if (end_ - p_ < length) {
            return false;
        }
        const auto b1 = static_cast<unsigned char>(p_[1]);
        if (b1 < low || b1 > high) {
            return false;
        }
        for (int i = 2; i < length; ++i) {
            const auto b = static_cast<unsigned char>(p_[i]);
            if (b < 0x80 || b > 0xBF) {
                return false;
            }
        }
        out.append(p_, std::size_t(length));
        p_ += length;
        return true;
    }

    // One digit or more.
    bool digits() {
        if (p_ == end_ || !isAsciiDigit(*p_)) {
            return false;
        }
        while (p_ != end_ && isAsciiDigit(*p_)) {
            ++p_;
        }
        return true;
    }

    // A number as the library reads it: an integer without fraction or exponent as unsigned when
    // not negative, signed when negative; a double otherwise, or when the integer does not fit.
    bool number(Out& out) {
        const char* start = p_;
        // Reading here needs a byte to be left, which unmarkedValue has made sure of.
        const bool negative = *p_ == '-';
        if (negative) {
            ++p_;
        }
        if (p_ == end_ || !isAsciiDigit(*p_)) {
            return false;
        }
        // A leading zero stands alone: in 012 the number ends after the 0, and the caller then
        // refuses the 1.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && isAsciiDigit(*p_)) {
                ++p_;
            }
        }
        bool integer = true;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (!digits()) {
                return false;
            }
            integer = false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) {
                ++p_;
            }
            if (!digits()) {
                return false;
            }
            integer = false;
        }
        // An integer that does not fit goes on to the double below: 18446744073709551615 is still
        // unsigned, one more becomes a double.
        if (integer) {
            if (negative) {
                std::int64_t v = 0;
                const auto [at, error] = std::from_chars(start, p_, v);
                if (error == std::errc() && at == p_) {
                    set(out, static_cast<Node::number_integer_t>(v));
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                const auto [at, error] = std::from_chars(start, p_, v);
                if (error == std::errc() && at == p_) {
                    set(out, static_cast<Node::number_unsigned_t>(v));
                    return true;
                }
            }
        }
        // Out of range (too large, or too small to be told from zero): the library decides.
        double v = 0;
        // from_chars does not depend on the locale. A text such as 1e400 reports an error here and
        // is refused rather than turned into infinity.
        const auto [at, error] = std::from_chars(start, p_, v);
        if (error != std::errc() || at != p_ || !std::isfinite(v)) {
            return false;
        }
        set(out, static_cast<Node::number_float_t>(v));
        return true;
    }

    const char* p_;
    const char* start_;
    const char* end_;
    int maxDepth_;
    // The number of containers open at the cursor, raised and lowered by `items`.
    int depth_ = 0;
    std::vector<JsonPartMark>* marks_;
    int markedDepth_;
    // The key of the member whose value is read next, as offsets in the text (-1: none).
    std::ptrdiff_t keyBegin_ = -1;
    std::ptrdiff_t keyEnd_ = -1;
    // The members and elements read so far of the objects and arrays still open, innermost last.
    std::vector<std::pair<Key, Out>> members_;
    // Filled only when building.
    std::vector<Node> elements_;
};

}  // namespace

// `out` may have been written to even when the answer is false, so it counts only on true.
bool readJsonQuickly(QByteArrayView text, int maxDepth, nlohmann::ordered_json& out) {
    QuickReader<true> reader(text, maxDepth);
    return reader.document(out);
}

// Marks are added to what `marks` already holds. On false, those of the part read so far remain,
// some with no end set.
bool checkJsonQuickly(QByteArrayView text, int maxDepth, std::vector<JsonPartMark>* marks, int markedDepth) {
    Unread unread;
    QuickReader<false> reader(text, maxDepth, marks, markedDepth);
    return reader.document(unread);
}

}  // namespace tavik
