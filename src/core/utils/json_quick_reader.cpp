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

void appendUtf8(std::string& out, std::uint32_t cp) {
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

class QuickReader {
  public:
    QuickReader(QByteArrayView text, int maxDepth)
        : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    bool document(Node& out) {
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

    bool literal(std::string_view word) {
        if (std::size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) {
            return false;
        }
        p_ += word.size();
        return true;
    }

    bool value(Node& out) {
        if (p_ == end_) {
            return false;
        }
        switch (*p_) {
            case '{':
                return object(out);
            case '[':
                return array(out);
            case '"': {
                std::string text;
                if (!string(text)) {
                    return false;
                }
                out = Node(std::move(text));
                return true;
            }
            case 't':
                out = Node(true);
                return literal("true");
            case 'f':
                out = Node(false);
                return literal("false");
            case 'n':
                out = Node();
                return literal("null");
            default:
                return number(out);
        }
    }

    // The items of an object or an array from its opening byte to `close`, separated by commas,
    // each read by `item`.
    template <typename ReadItem>
    bool items(char close, ReadItem&& item) {
        if (++depth_ > maxDepth_) {
            return false;
        }
        ++p_;
        skipSpace();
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

    bool object(Node& out) {
        const std::size_t first = members_.size();
        const bool read = items('}', [this] {
            std::string key;
            if (p_ == end_ || *p_ != '"' || !string(key)) {
                return false;
            }
            skipSpace();
            if (p_ == end_ || *p_ != ':') {
                return false;
            }
            ++p_;
            skipSpace();
            Node member;
            if (!value(member)) {
                return false;
            }
            members_.emplace_back(std::move(key), std::move(member));
            return true;
        });
        // A repeated key: the library keeps the first place and the last value, and reads it.
        if (!read || repeatsAKey(first)) {
            return false;
        }
        out = Node(Node::value_t::object);
        Members& target = out.get_ref<Node::object_t&>();
        target.reserve(members_.size() - first);
        for (std::size_t i = first; i < members_.size(); ++i) {
            target.emplace_back(std::move(members_[i].first), std::move(members_[i].second));
        }
        members_.resize(first);
        return true;
    }

    bool repeatsAKey(std::size_t first) const {
        const std::size_t n = members_.size() - first;
        const auto key = [&](std::size_t i) -> const std::string& { return members_[first + i].first; };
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

    bool array(Node& out) {
        const std::size_t first = elements_.size();
        const bool read = items(']', [this] {
            Node element;
            if (!value(element)) {
                return false;
            }
            elements_.push_back(std::move(element));
            return true;
        });
        if (!read) {
            return false;
        }
        out = Node(Node::value_t::array);
        Node::array_t& target = out.get_ref<Node::array_t&>();
        target.reserve(elements_.size() - first);
        std::move(elements_.begin() + std::ptrdiff_t(first), elements_.end(), std::back_inserter(target));
        elements_.resize(first);
        return true;
    }

    // Skips eight bytes at a time while none of them ends a string's plain run: a quote, a
    // backslash, a control character or a byte of a multi-byte sequence.
    void skipPlainBytes() {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
        const auto hasZeroByte = [](std::uint64_t w) { return (w - kOnes) & ~w & kHighs; };
        while (end_ - p_ >= 8) {
            std::uint64_t w = 0;
            std::memcpy(&w, p_, sizeof w);
            const std::uint64_t stops = (w & kHighs) | ((w - kOnes * 0x20) & ~w & kHighs) |
                                        hasZeroByte(w ^ (kOnes * '"')) | hasZeroByte(w ^ (kOnes * '\\'));
            if (stops != 0) {
                return;
            }
            p_ += 8;
        }
    }

    // A string from its opening quote: escapes decoded, UTF-8 checked as the library checks it.
    bool string(std::string& out) {
        ++p_;
        const char* start = p_;
        skipPlainBytes();
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.assign(start, p_);
                ++p_;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) {
                break;
            }
            ++p_;
        }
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

    bool escape(std::string& out) {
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
    bool multiByte(std::string& out) {
        const auto b0 = static_cast<unsigned char>(*p_);
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            low = b0 == 0xE0 ? 0xA0 : 0x80;
            high = b0 == 0xED ? 0x9F : 0xBF;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            low = b0 == 0xF0 ? 0x90 : 0x80;
            high = b0 == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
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
    bool number(Node& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) {
            ++p_;
        }
        if (p_ == end_ || !isAsciiDigit(*p_)) {
            return false;
        }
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
        if (integer) {
            if (negative) {
                std::int64_t v = 0;
                const auto [at, error] = std::from_chars(start, p_, v);
                if (error == std::errc() && at == p_) {
                    out = Node(static_cast<Node::number_integer_t>(v));
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                const auto [at, error] = std::from_chars(start, p_, v);
                if (error == std::errc() && at == p_) {
                    out = Node(static_cast<Node::number_unsigned_t>(v));
                    return true;
                }
            }
        }
        // Out of range (too large, or too small to be told from zero): the library decides.
        double v = 0;
        const auto [at, error] = std::from_chars(start, p_, v);
        if (error != std::errc() || at != p_ || !std::isfinite(v)) {
            return false;
        }
        out = Node(static_cast<Node::number_float_t>(v));
        return true;
    }

    const char* p_;
    const char* end_;
    int maxDepth_;
    int depth_ = 0;
    // The members and elements read so far of the objects and arrays still open, innermost last.
    std::vector<std::pair<std::string, Node>> members_;
    std::vector<Node> elements_;
};

}  // namespace

bool readJsonQuickly(QByteArrayView text, int maxDepth, nlohmann::ordered_json& out) {
    QuickReader reader(text, maxDepth);
    return reader.document(out);
}

}  // namespace tavik
