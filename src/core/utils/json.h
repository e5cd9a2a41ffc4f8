#pragma once

// The application's one JSON value type. Only json.cpp sees the JSON library: its templates
// cost seconds per translation unit, so this header stays light and every record includes it.
//
// Json      an owning value (null, bool, number, string, array, object); deep copies; object
//           keys keep their order; integers keep all 64 bits; doubles stay doubles.
// JsonView  a non-owning, read-only handle into a Json; valid while that Json lives unchanged.
//           A view of a key that does not exist is "missing" (not null).
//
// Reading records field by field goes through JsonReader (json_reader.h).

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <concepts>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace tavik {

class Json;
class JsonView;

// Base of the JSON failures: unreadable text, or a document that does not have the expected shape.
class JsonError : public std::exception {
  public:
    const char* what() const noexcept override { return what_.c_str(); }
    QString message() const { return QString::fromStdString(what_); }

  protected:
    explicit JsonError(std::string what) : what_(std::move(what)) {}
    std::string what_;
};

// Text that is not JSON. `offset` is the byte position where reading stopped.
class JsonParseError : public JsonError {
  public:
    JsonParseError(qsizetype offset, const std::string& reason);
    qsizetype offset() const { return offset_; }

  private:
    qsizetype offset_;
};

// A document whose content does not match what a reader expects (missing key, null, wrong type,
// unreadable date...). `path` names the value, e.g. "items[3].ligne_id" ("" for the root).
// Nested readers prepend their key or index while the error travels up.
class JsonReadError : public JsonError {
  public:
    JsonReadError(std::string path, std::string reason);
    QString path() const { return QString::fromStdString(path_); }
    QString reason() const { return QString::fromStdString(reason_); }
    void prependKey(std::string_view key);
    void prependIndex(qsizetype index);

  private:
    void rebuild();
    std::string path_;
    std::string reason_;
};

enum class JsonType { Missing, Null, Bool, Number, String, Array, Object };

// One "key": value pair for Json::object({...}). The value is mutable so that building from an
// initializer list moves it instead of copying a whole subtree.
struct JsonMember;

// The type tests shared by Json and JsonView.
template <typename Self>
class JsonTypeTests {
  public:
    bool isNull() const { return self().type() == JsonType::Null; }
    bool isBool() const { return self().type() == JsonType::Bool; }
    bool isNumber() const { return self().type() == JsonType::Number; }
    bool isString() const { return self().type() == JsonType::String; }
    bool isArray() const { return self().type() == JsonType::Array; }
    bool isObject() const { return self().type() == JsonType::Object; }

  private:
    const Self& self() const { return static_cast<const Self&>(*this); }
};

template <typename T>
concept JsonWritable = requires(const T& t) {
    { t.toJson() } -> std::same_as<Json>;
};

class Json : public JsonTypeTests<Json> {
  public:
    enum class Format { Compact, Indented };

    Json() noexcept;
    Json(std::nullptr_t) noexcept : Json() {}
    Json(std::nullopt_t) noexcept : Json() {}
    Json(bool value);
    Json(double value);
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t> &&
             !std::same_as<T, char32_t> && !std::same_as<T, wchar_t> && !std::same_as<T, char8_t>)
        Json(T value)
        : Json(std::is_signed_v<T> ? fromInt(static_cast<std::int64_t>(value))
                                   : fromUnsigned(static_cast<std::uint64_t>(value))) {}
    Json(const char* utf8);
    Json(std::string_view utf8);
    Json(const QString& text);
    Json(QStringView text);
    Json(QLatin1StringView text);
    // An instant as ISO 8601 in UTC with milliseconds ("2024-05-01T08:30:00.000Z"); invalid gives null.
    Json(const QDateTime& instant);
    // A day as "yyyy-MM-dd"; invalid gives null.
    Json(const QDate& day);
    template <typename T>
    requires std::constructible_from<Json, const T&> Json(const std::optional<T>& value)
        : Json(value ? Json(*value) : Json()) {}
    template <typename T>
    requires std::constructible_from<Json, const T&> Json(const QList<T>& values) : Json(arrayOf(values)) {}
    // An object, keys in the map's order.
    template <typename T>
    requires std::constructible_from<Json, const T&> Json(const QMap<QString, T>& map)
        : Json(objectOf(map)) {}
    template <JsonWritable T>
    Json(const T& record) : Json(record.toJson()) {}

    Json(const Json& other);
    Json(Json&& other) noexcept;
    Json& operator=(const Json& other);
    Json& operator=(Json&& other) noexcept;
    ~Json();

    static Json object();
    static Json object(std::initializer_list<JsonMember> members);
    static Json array();
    static Json array(std::initializer_list<Json> elements);

    // Throws JsonParseError for anything that is not one complete JSON document.
    static Json parse(QByteArrayView utf8);
    static Json parse(const QByteArray& utf8) { return parse(QByteArrayView(utf8)); }
    static Json parse(const char* utf8) { return parse(QByteArrayView(utf8)); }
    static Json parse(const QString& text);
    static Json fromVariant(const QVariant& value);

    QByteArray toBytes(Format format = Format::Compact) const;
    QString toText(Format format = Format::Compact) const;
    // Objects become QVariantMap (sorted keys), arrays QVariantList, integers qlonglong.
    QVariant toVariant() const;

    JsonView view() const;
    operator JsonView() const;

    JsonType type() const;
    qsizetype size() const;
    JsonView operator[](std::string_view key) const;
    JsonView at(qsizetype index) const;
    bool contains(std::string_view key) const;

    // Building. `set` on a null value makes it an object, `append` makes it an array; on any
    // other kind both throw std::logic_error (a programming fault, not bad input).
    Json& set(std::string_view key, Json value);
    Json& set(QStringView key, Json value);
    Json& append(Json value);
    bool remove(std::string_view key);

    // Semantic equality: objects compare as unordered maps, 1 equals 1.0.
    friend bool operator==(const Json& a, const Json& b);

  private:
    friend class JsonView;
    friend struct JsonAccess;
    struct Impl;
    explicit Json(std::unique_ptr<Impl> impl) noexcept;
    static Json fromInt(std::int64_t value);
    static Json fromUnsigned(std::uint64_t value);
    template <typename T>
    static Json arrayOf(const QList<T>& values) {
        Json result = array();
        for (const T& v : values) {
            result.append(Json(v));
        }
        return result;
    }
    template <typename T>
    static Json objectOf(const QMap<QString, T>& map) {
        Json result = object();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            result.set(QStringView(it.key()), Json(it.value()));
        }
        return result;
    }
    Impl& mutableImpl();
    std::unique_ptr<Impl> impl_;
};

struct JsonMember {
    std::string_view key;
    mutable Json value;
};

class JsonView : public JsonTypeTests<JsonView> {
  public:
    // A missing value.
    JsonView() noexcept = default;

    JsonType type() const;
    bool isMissing() const { return node_ == nullptr; }
    // Missing or null: "absent" in the readers' sense.
    bool isAbsent() const;
    // A number stored without a fraction part (as written: 3 is, 3.0 is not).
    bool isInteger() const;

    // Elements of an array or members of an object; 0 for anything else.
    qsizetype size() const;
    // Member by key; missing when this is not an object or has no such key.
    JsonView operator[](std::string_view key) const;
    // Element by index; missing when this is not an array or the index is out of range.
    JsonView at(qsizetype index) const;
    bool contains(std::string_view key) const;
    // Members of an object by position, in document order.
    QString keyAt(qsizetype index) const;
    std::string_view keyUtf8At(qsizetype index) const;
    JsonView valueAt(qsizetype index) const;
    QStringList keys() const;

    // Strict conversions: each throws JsonReadError (with an empty path) on another type.
    bool toBool() const;
    // Any number, truncated toward zero; throws when outside the 64-bit range.
    std::int64_t toInt64() const;
    double toDouble() const;
    QString toString() const;
    // The UTF-8 bytes of a string, valid as long as the view.
    std::string_view toUtf8() const;
    // Deep copy; a missing view gives null.
    Json toJson() const;
    QByteArray toBytes(Json::Format format = Json::Format::Compact) const;
    QVariant toVariant() const;

    friend bool operator==(const JsonView& a, const JsonView& b);

    // A short English name of a type for messages ("a string", "null"...).
    static const char* typeName(JsonType type);

  private:
    friend class Json;
    friend struct JsonAccess;
    explicit JsonView(const void* node) noexcept : node_(node) {}
    const void* node_ = nullptr;
};

}  // namespace tavik
