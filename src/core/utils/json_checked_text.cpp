/*
 * Takes a checked JSON text apart into views of its own bytes, building a tree only for a part
 * handed to `read`. `check` runs the parser's quick check, which also fills the marks, and keeps
 * both together. `members`, `member` and `elements` first ask `markedItems` for a part's items;
 * when that gives none, they scan the bytes with the skip helpers. Those helpers validate nothing,
 * so they rely on text that has passed the check.
 */
#include "core/utils/json_checked_text.h"

#include "core/utils/json_parse_paths.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tavik {

namespace {

// The checked text is well formed: these only find where its parts begin and end.

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Returns `end` itself when only spaces are left, so callers compare with `end` before reading the
// byte.
const char* skipSpace(const char* p, const char* end) {
    while (p != end && isSpace(*p)) {
        ++p;
    }
    return p;
}

// From a string's opening quote to just past its closing one. Skips eight bytes at a time while
// none of them is a quote or a backslash (most of a frame's bytes are in its strings).
const char* skipString(const char* p, const char* end) {
    ++p;
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    // Non-zero exactly when some byte of `w` is zero, whatever the byte order, so it tells that a
    // match exists but not where.
    const auto hasZeroByte = [](std::uint64_t w) { return (w - kOnes) & ~w & kHighs; };
    while (p != end) {
        while (end - p >= 8) {
            std::uint64_t w = 0;
            std::memcpy(&w, p, sizeof w);
            // Multiplying by `kOnes` repeats the character in all eight bytes (a quote, 0x22,
            // gives 0x2222222222222222). The XOR then turns each matching byte into zero. On a
            // match the byte steps below take over.
            if (hasZeroByte(w ^ (kOnes * '"')) | hasZeroByte(w ^ (kOnes * '\\'))) {
                break;
            }
            p += 8;
        }
        if (p == end) {
            break;
        }
        if (*p == '\\') {
            p += 2;
        } else if (*p == '"') {
            return p + 1;
        } else {
            ++p;
        }
    }
    return end;
}

// From a value's first byte to just past its last.
const char* skipValue(const char* p, const char* end) {
    if (p == end) {
        return end;
    }
    if (*p == '"') {
        return skipString(p, end);
    }
    if (*p == '{' || *p == '[') {
        // One counter serves both kinds of bracket, since they nest properly in checked text. For
        // [1,{"a":"]"}] it goes 1, 2, 1, 0: the bracket inside the string is never counted because
        // strings are skipped whole.
        int depth = 0;
        while (p != end) {
            const char c = *p;
            if (c == '"') {
                p = skipString(p, end);
                continue;
            }
            if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return p + 1;
            }
            ++p;
        }
        return end;
    }
    // A number, true, false or null has no closing mark of its own, so it runs up to the first
    // separator, bracket or space.
    while (p != end && *p != ',' && *p != '}' && *p != ']' && !isSpace(*p)) {
        ++p;
    }
    return p;
}

QByteArrayView between(const char* begin, const char* end) {
    return QByteArrayView(begin, end - begin);
}

// Calls `item(p)` at the first byte of each item of an object or array part, which returns the
// byte just past the item, or null to stop.
template <typename Item>
void forEachItem(QByteArrayView part, Item&& item) {
    // The part must be non-empty and start and end exactly at its brackets. For {} or [] the start
    // already equals `end`, so `item` is never called.
    const char* end = part.data() + part.size() - 1;  // the closing bracket
    const char* p = skipSpace(part.data() + 1, end);
    while (p < end) {
        const char* next = item(p);
        if (!next) {
            return;
        }
        p = skipSpace(next, end);
        if (p != end && *p == ',') {
            p = skipSpace(p + 1, end);
        }
    }
}

// Calls `member(key, value)` for each member of an object part until it returns false.
template <typename Member>
void forEachMember(QByteArrayView object, Member&& member) {
    if (object.isEmpty() || object.front() != '{') {
        return;
    }
    const char* end = object.data() + object.size();
    forEachItem(object, [&](const char* p) -> const char* {
        const char* keyEnd = skipString(p, end);
        const char* value = skipSpace(keyEnd, end);
        value = skipSpace(value + 1, end);  // past the colon
        const char* valueEnd = skipValue(value, end);
        // Drops the two quotes around the key but decodes nothing: the key is given as its raw
        // bytes.
        return member(between(p + 1, keyEnd - 1), between(value, valueEnd)) ? valueEnd : nullptr;
    });
}

}  // namespace

std::optional<JsonCheckedText> JsonCheckedText::check(QByteArray utf8) {
    std::vector<JsonPartMark> marks;
    if (!json_parse_paths::quickCheck(utf8, &marks, kMarkedDepth)) {
        return std::nullopt;
    }
    // The marks hold offsets from the start of the text, not pointers, so they stay right when the
    // byte array is moved or copied.
    return JsonCheckedText(std::move(utf8), std::move(marks));
}

// Finds the part's mark by binary search on its start offset, which needs the marks sorted by
// `begin`. An empty list means the part is marked and has no items; nullopt means the caller must
// scan. `part` must be a view into this object's own bytes, because the offset comes from
// subtracting pointers.
std::optional<QList<const JsonPartMark*>> JsonCheckedText::markedItems(QByteArrayView part) const {
    const std::ptrdiff_t begin = part.data() - utf8_.constData();
    const auto it = std::lower_bound(marks_.cbegin(), marks_.cend(), begin,
                                     [](const JsonPartMark& m, std::ptrdiff_t at) { return m.begin < at; });
    if (it == marks_.cend() || it->begin != begin || it->end != begin + part.size() ||
        it->depth >= kMarkedDepth) {
        return std::nullopt;
    }
    // Its items are the marks one level deeper that follow it, up to its end.
    QList<const JsonPartMark*> items;
    // In {"a":[1,2],"b":3} the values begin at 5, 6, 8 and 15. For the whole document, 5 and 15
    // are one level deeper and are kept; 6 and 8 belong to the inner array and are passed over.
    for (auto m = it + 1; m != marks_.cend() && m->begin < it->end; ++m) {
        if (m->depth == it->depth + 1) {
            items.append(&*m);
        }
    }
    return items;
}

QByteArrayView JsonCheckedText::partAt(std::ptrdiff_t begin, std::ptrdiff_t end) const {
    return QByteArrayView(utf8_.constData() + begin, end - begin);
}

QByteArrayView JsonCheckedText::whole() const {
    // One document with only spaces around it.
    const char* end = utf8_.constData() + utf8_.size();
    const char* begin = skipSpace(utf8_.constData(), end);
    while (end != begin && isSpace(end[-1])) {
        --end;
    }
    return between(begin, end);
}

// The first byte is enough to tell the kind in well-formed JSON, provided the part has no leading
// space. Whatever matches no case is a number, as with a digit or a minus sign.
JsonType JsonCheckedText::typeOf(QByteArrayView part) {
    if (part.isEmpty()) {
        return JsonType::Missing;
    }
    switch (part.front()) {
        case '{':
            return JsonType::Object;
        case '[':
            return JsonType::Array;
        case '"':
            return JsonType::String;
        case 't':
        case 'f':
            return JsonType::Bool;
        case 'n':
            return JsonType::Null;
        default:
            return JsonType::Number;
    }
}

QList<std::pair<QByteArrayView, QByteArrayView>> JsonCheckedText::members(QByteArrayView object) const {
    QList<std::pair<QByteArrayView, QByteArrayView>> out;
    if (typeOf(object) != JsonType::Object) {
        return out;
    }
    if (const std::optional<QList<const JsonPartMark*>> items = markedItems(object)) {
        for (const JsonPartMark* m : *items) {
            out.append({partAt(m->keyBegin, m->keyEnd), partAt(m->begin, m->end)});
        }
        return out;
    }
    forEachMember(object, [&](QByteArrayView key, QByteArrayView value) {
        out.append({key, value});
        return true;
    });
    return out;
}

// An empty result can only mean the key is absent, since even an empty string value spans its two
// quotes. Names are compared byte for byte, which works because the check refuses keys written
// with escapes.
QByteArrayView JsonCheckedText::member(QByteArrayView object, QByteArrayView key) const {
    if (markedItems(object)) {
        for (const auto& [name, value] : members(object)) {
            if (name == key) {
                return value;
            }
        }
        return {};
    }
    QByteArrayView found;
    forEachMember(object, [&](QByteArrayView name, QByteArrayView value) {
        if (name == key) {
            found = value;
            // Stops the scan at the first match; keys are unique, so no later member could match.
            return false;
        }
        return true;
    });
    return found;
}

QList<QByteArrayView> JsonCheckedText::elements(QByteArrayView array) const {
    QList<QByteArrayView> out;
    if (typeOf(array) != JsonType::Array) {
        return out;
    }
    if (const std::optional<QList<const JsonPartMark*>> items = markedItems(array)) {
        for (const JsonPartMark* m : *items) {
            out.append(partAt(m->begin, m->end));
        }
        return out;
    }
    const char* end = array.data() + array.size();
    forEachItem(array, [&](const char* p) {
        const char* valueEnd = skipValue(p, end);
        out.append(between(p, valueEnd));
        return valueEnd;
    });
    return out;
}

// Parses the part as a document of its own, so an empty part, such as `member` returns for an
// absent key, throws JsonParseError.
Json JsonCheckedText::read(QByteArrayView part) {
    return Json::parse(part);
}

}  // namespace tavik
