/*
 * Gives server records equality, hashing and printable text from one list of field names.
 * TAVIK_VALUE_RECORD writes the members into a struct, and each member applies one step to every
 * listed field: same for ==, hashOf for hashCode, textOf for toString. Those templates pick a
 * branch by type at compile time and call themselves, or a nested record's own members, for what
 * lies inside. Values that same calls equal must hash alike, so a change in one usually needs its
 * match in the other.
 */
#pragma once

// Value semantics of the records read from the server, written once: equality, hash and text form
// field by field in declared order, deep through lists, maps and nested records.
//
//   struct DoublonEinvoiceRef {
//       QString id;
//       QString statut;
//       TAVIK_VALUE_RECORD(DoublonEinvoiceRef, id, statut)
//   };
//
// gives operator==, hashCode(), qHash and toString() ("DoublonEinvoiceRef(id: e1, statut: IGNOREE)").
// Doubles are equal when numerically equal (0.0 == -0.0) or of the same bits (a NaN equals the
// same NaN); date-times by PreciseDateTime's equality; absent equals absent only; a map (a JSON
// object) equals one with the same entries in any order. Values print as the server's texts do:
// texts bare, absent as "null", doubles in their shortest form with ".0" for whole values, lists
// as "[a, b]", maps as "{k: v}". A field whose name says it holds an access link or a secret
// (consentUrl, downloadUrl, a token...) prints masked.

#include "core/utils/json.h"
#include "core/utils/precise_date_time.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <concepts>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace tavik::values {

// ---- doubles ----
bool sameDouble(double a, double b);
// Must agree with sameDouble: 0.0 and -0.0 hash alike, and so do two NaNs of the same bits.
size_t hashDouble(double value);
// The shortest text that reads back as the same number; ".0" after a whole value; exponent form
// ("1e+21", "1.5e-7") from 1e21 up and below 1e-6; "NaN", "Infinity", "-Infinity".
QString doubleText(double value);

// ---- JSON values (maps, and the values inside them) ----
bool sameJson(JsonView a, JsonView b);
// Object entries are summed, so their order does not affect the result; array elements are
// chained, so theirs does.
size_t hashJson(JsonView value);
// Strings come out without quotes or escapes, so the result is for reading and cannot be parsed
// back as JSON.
QString jsonText(JsonView value);

// Mixes one more value into a running hash. The seed is shifted and the value is not, so swapping
// the two arguments gives another result; chained calls therefore depend on order. The arithmetic
// is unsigned and wraps on overflow.
inline size_t combineHash(size_t seed, size_t value) {
    return seed ^ (value + 0x9e3779b9u + (seed << 6) + (seed >> 2));
}

// Whether the field of that name prints masked.
bool masksField(QStringView fieldName);
// "id, statut" to ["id", "statut"].
QStringList splitFieldNames(const char* names);

// Matches any type with these two members, whether the macro wrote them or they were written by
// hand. hashOf and textOf use it to let a nested record hash and print itself.
template <class T>
concept ValueRecord = requires(const T& r) {
    { r.hashCode() } -> std::convertible_to<size_t>;
    { r.toString() } -> std::convertible_to<QString>;
};

// The unqualified toString is found through the enum's own namespace, so the function must be
// declared beside the enum for textOf to accept it.
template <class T>
concept TextEnum = std::is_enum_v<T> && requires(T e) {
    { toString(e) } -> std::convertible_to<QString>;
};

// Declared ahead of the definitions so that the templates can call themselves and each other for
// nested types, such as an optional list of records.
template <class T>
bool same(const T& a, const T& b);
template <class T>
size_t hashOf(const T& value);
template <class T>
QString textOf(const T& value);

// The branches are tried from top to bottom and the first match wins. Nested records have no
// branch of their own: they reach the final == and so their own field-by-field operator.
template <class T>
bool same(const T& a, const T& b) {
    // Must come before the final ==, under which a NaN would differ from itself and a record
    // holding one would not equal its own copy.
    if constexpr (std::is_same_v<T, double>) {
        return sameDouble(a, b);
    } else if constexpr (std::is_same_v<T, Json>) {
        // The deep comparison, which ignores the order of object entries.
        return sameJson(a, b);
    } else if constexpr (requires {
                             a.has_value();
                             *a;
                         }) {
        // An empty optional equals only another empty one, never a default such as 0 or an empty
        // text.
        if (a.has_value() != b.has_value()) {
            return false;
        }
        // The test on a stops before *a when both are empty; past the check above, b holds a value
        // whenever a does.
        return !a.has_value() || same(*a, *b);
    } else if constexpr (requires {
                             a.size();
                             a.at(0);
                             typename T::value_type;
                         } &&
                         !std::is_same_v<T, QString>) {
        // Comparing sizes first also keeps b.at(i) within range in the loop.
        if (a.size() != b.size()) {
            return false;
        }
        // Elements go through same rather than the container's own ==, so doubles inside a list
        // follow sameDouble too.
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (!same(a.at(i), b.at(i))) {
                return false;
            }
        }
        return true;
    } else {
        // Texts, integers, booleans, enums, date-times and nested records end here. QString is
        // kept out of the list branch above, which it would otherwise match, and is compared
        // whole.
        return a == b;
    }
}

// Follows the branches of same, with extra ones for records and enums, because those need a hash
// where same could rely on ==.
template <class T>
size_t hashOf(const T& value) {
    if constexpr (std::is_same_v<T, double>) {
        return hashDouble(value);
    } else if constexpr (std::is_same_v<T, Json>) {
        return hashJson(value);
    } else if constexpr (ValueRecord<T>) {
        // A nested record brings its own type name into its hash, so it is not just the sum of its
        // fields.
        return value.hashCode();
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        // Empty has a fixed hash. A present value could collide with it, which costs a comparison
        // but does not break equality.
        return value.has_value() ? hashOf(*value) : size_t(0x9e3779b9u);
    } else if constexpr (requires {
                             value.size();
                             value.at(0);
                             typename T::value_type;
                         } &&
                         !std::is_same_v<T, QString>) {
        // The starting value includes the size, so an empty list and a list of one element begin
        // from different seeds.
        size_t h = 0x51ed27u + static_cast<size_t>(value.size());
        for (const auto& element : value) {
            h = combineHash(h, hashOf(element));
        }
        return h;
    } else if constexpr (std::is_enum_v<T>) {
        // Hashes the number behind the enum, so an enum needs no qHash of its own.
        return ::qHash(static_cast<std::underlying_type_t<T>>(value));
    } else {
        using ::qHash;
        // With the global overloads brought in, the unqualified call also finds a qHash declared
        // in the namespace of the value's type. A type with neither does not compile.
        return qHash(value);
    }
}

// The order of branches matters here as well: the broad cases, integers and the closing loop, must
// stay behind the narrower types they would otherwise take in.
template <class T>
QString textOf(const T& value) {
    if constexpr (std::is_same_v<T, QString>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        // bool is an integral type, so after the integer branch it would print 1 or 0.
        return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_same_v<T, double>) {
        return doubleText(value);
    } else if constexpr (std::is_integral_v<T>) {
        return QString::number(value);
    } else if constexpr (std::is_same_v<T, PreciseDateTime>) {
        return value.toText();
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        // ISO form with milliseconds: the default Qt text would drop them, and two different times
        // could print alike.
        return value.toString(Qt::ISODateWithMs);
    } else if constexpr (std::is_same_v<T, Json>) {
        return jsonText(value);
    } else if constexpr (ValueRecord<T>) {
        return value.toString();
    } else if constexpr (TextEnum<T>) {
        // Calls the enum's own toString. An enum without one matches no branch and fails to
        // compile in the loop below, rather than printing a bare number.
        return toString(value);
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        // An absent text and a present text reading "null" print the same, so the text form cannot
        // stand in for equality.
        return value.has_value() ? textOf(*value) : QStringLiteral("null");
    } else {
        // The fallback takes any range whose elements textOf can print: a list of 1 and 2 gives
        // [1, 2], an empty one [].
        QStringList parts;
        for (const auto& element : value) {
            parts.append(textOf(element));
        }
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
}

// The text form of a record, built field by field by TAVIK_VALUE_RECORD's toString().
class RecordText {
  public:
    // Keeps a reference to names, so the list must outlive this object; the macro passes the
    // static list from fieldNames().
    RecordText(QStringView type, const QStringList& names);
    // Takes text that is already formatted, and masks it according to the name at the current
    // position.
    void add(const QString& fieldText);
    // Returns the text with its closing bracket and leaves out_ as it was.
    QString finish();

  private:
    const QStringList& names_;
    QString out_;
    // The position of the next field's name, moved on by each add.
    qsizetype index_ = 0;
};

}  // namespace tavik::values

// The field list may itself be a macro: it is expanded before its names are read. Equality, hash
// and text are written out field by field by the preprocessor rather than through a tuple of the
// fields: a record's header is parsed by many sources, and tuple machinery instantiated for every
// record weighed on the build.
#define TAVIK_VALUE_RECORD(Type, ...) TAVIK_VALUE_RECORD_FIELDS(Type, __VA_ARGS__)
// Type and fields are stringised here, which is why the outer macro expands them first. The name
// list is split once, on first use, and shared by all objects of the type. Equality first compares
// addresses, then starts from true so that each field can append its own && test. The hash starts
// from the type name, so records of different types with equal fields normally differ. Nothing
// here declares a constructor, so the struct can still be an aggregate.
#define TAVIK_VALUE_RECORD_FIELDS(Type, ...)                                                     \
    static QStringView typeName() {                                                              \
        return u"" #Type;                                                                        \
    }                                                                                            \
    static const QStringList& fieldNames() {                                                     \
        static const QStringList names = ::tavik::values::splitFieldNames(#__VA_ARGS__);         \
        return names;                                                                            \
    }                                                                                            \
    friend bool operator==(const Type& a, const Type& b) {                                       \
        return &a == &b || (true TAVIK_VALUE_RECORD_EACH(TAVIK_VALUE_RECORD_SAME, __VA_ARGS__)); \
    }                                                                                            \
    size_t hashCode() const {                                                                    \
        size_t recordHash = ::qHash(typeName());                                                 \
        TAVIK_VALUE_RECORD_EACH(TAVIK_VALUE_RECORD_HASH, __VA_ARGS__)                            \
        return recordHash;                                                                       \
    }                                                                                            \
    friend size_t qHash(const Type& record, size_t seed = 0) {                                   \
        return record.hashCode() ^ seed;                                                         \
    }                                                                                            \
    QString toString() const {                                                                   \
        ::tavik::values::RecordText recordText(typeName(), fieldNames());                        \
        TAVIK_VALUE_RECORD_EACH(TAVIK_VALUE_RECORD_TEXT, __VA_ARGS__)                            \
        return recordText.finish();                                                              \
    }

// Begins with && to continue the leading true. Evaluation stops at the first differing field, so
// cheap, telling fields are best listed early.
#define TAVIK_VALUE_RECORD_SAME(field) &&::tavik::values::same(a.field, b.field)
// Each field is mixed into the result of the ones before it, so reordering the list changes the
// hash.
#define TAVIK_VALUE_RECORD_HASH(field) \
    recordHash = ::tavik::values::combineHash(recordHash, ::tavik::values::hashOf(this->field));
// Runs in list order, the same order as fieldNames(), which keeps each text paired with its own
// name.
#define TAVIK_VALUE_RECORD_TEXT(field) recordText.add(::tavik::values::textOf(this->field));

// TAVIK_VALUE_RECORD_EACH(M, a, b, c) gives M(a) M(b) M(c), for up to 64 fields.
#define TAVIK_VALUE_RECORD_CAT(a, b) TAVIK_VALUE_RECORD_CAT_(a, b)
// Operands of ## are not expanded first, so the outer macro is needed to turn the count into a
// number before it is pasted here; pasted directly, the name would contain the unexpanded count
// macro.
#define TAVIK_VALUE_RECORD_CAT_(a, b) a##b
// The fields push the descending numbers to the right, so the 65th argument is their count: with
// a, b, c in front, 62 numbers from 64 down to 3 fill the rest, and 3 lands in that place. The
// list needs at least one field, as an empty one also counts as 1.
#define TAVIK_VALUE_RECORD_COUNT(...)                                                                      \
    TAVIK_VALUE_RECORD_COUNT_(__VA_ARGS__, 64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, \
                              48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30,  \
                              29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11,  \
                              10, 9, 8, 7, 6, 5, 4, 3, 2, 1)
// N is the 65th parameter. With more than 64 fields it would be a field instead of a number, and
// the pasted macro name would not exist.
#define TAVIK_VALUE_RECORD_COUNT_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16,     \
                                  _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, \
                                  _32, _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, \
                                  _47, _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58, _59, _60, _61, \
                                  _62, _63, _64, N, ...)                                                     \
    N
// For three fields this becomes TAVIK_VALUE_RECORD_EACH_3(M, a, b, c).
#define TAVIK_VALUE_RECORD_EACH(M, ...) \
    TAVIK_VALUE_RECORD_CAT(TAVIK_VALUE_RECORD_EACH_, TAVIK_VALUE_RECORD_COUNT(__VA_ARGS__))(M, __VA_ARGS__)
// The end of the chain: one field left and nothing more to pass on.
#define TAVIK_VALUE_RECORD_EACH_1(M, x) M(x)
// Applies M to the first field and hands the rest to the macro one lower. The preprocessor does
// not expand a macro again within its own expansion, so each length needs a macro of its own.
#define TAVIK_VALUE_RECORD_EACH_2(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_1(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_3(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_2(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_4(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_3(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_5(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_4(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_6(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_5(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_7(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_6(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_8(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_7(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_9(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_8(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_10(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_9(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_11(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_10(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_12(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_11(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_13(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_12(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_14(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_13(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_15(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_14(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_16(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_15(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_17(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_16(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_18(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_17(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_19(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_18(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_20(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_19(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_21(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_20(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_22(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_21(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_23(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_22(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_24(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_23(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_25(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_24(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_26(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_25(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_27(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_26(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_28(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_27(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_29(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_28(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_30(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_29(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_31(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_30(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_32(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_31(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_33(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_32(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_34(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_33(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_35(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_34(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_36(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_35(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_37(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_36(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_38(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_37(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_39(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_38(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_40(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_39(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_41(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_40(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_42(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_41(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_43(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_42(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_44(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_43(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_45(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_44(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_46(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_45(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_47(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_46(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_48(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_47(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_49(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_48(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_50(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_49(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_51(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_50(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_52(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_51(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_53(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_52(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_54(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_53(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_55(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_54(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_56(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_55(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_57(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_56(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_58(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_57(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_59(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_58(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_60(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_59(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_61(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_60(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_62(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_61(M, __VA_ARGS__)
#define TAVIK_VALUE_RECORD_EACH_63(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_62(M, __VA_ARGS__)
// The upper limit. Raising it takes a further macro here, a further number at the front of the
// count list and a further parameter before N, all three together, or the counts come out wrong.
#define TAVIK_VALUE_RECORD_EACH_64(M, x, ...) M(x) TAVIK_VALUE_RECORD_EACH_63(M, __VA_ARGS__)
