/*
 * Keeps an ordered nlohmann tree behind two types: Json owns its tree, JsonView borrows a node
 * inside one. Text enters through parse, which tries the quick reader and then the library's
 * parser; Qt values enter through fromVariant, and both leave through toBytes and toVariant.
 * Lookups on a view do not throw: a key or index that is not there gives a Missing view, and the
 * typed readers such as toInt64 then throw JsonReadError. A view is valid only while the Json it
 * came from lives and its tree is not restructured.
 */
#include "core/utils/json.h"

#include "core/utils/json_parse_paths.h"
#include "core/utils/json_quick_reader.h"

#include <nlohmann/json.hpp>

#include <QVariantList>
#include <QVariantMap>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace tavik {

using Node = nlohmann::ordered_json;

// Holds the library's node. A Json without an Impl stands for null, so a default one allocates
// nothing.
struct Json::Impl {
    Node node;
};

namespace {

// Deeper documents are refused before parsing: copying, comparing and writing a tree recurse.
constexpr int kMaxDepth = 512;

// `p` must point at a Node and not be null. Callers test for null first or go through expectType,
// which throws on it.
const Node& nodeOf(const void* p) {
    return *static_cast<const Node*>(p);
}

// One shared null node that outlives the views pointing at it; the view of a Json without an Impl
// uses it.
const Node& nullNode() {
    static const Node n;
    return n;
}

// Passing the length keeps a U+0000 inside the text, where a plain C string would stop.
std::string utf8(const QString& s) {
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

QString qstring(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A null pointer is Missing and a null node is Null, which separates a key that is not there from
// a key set to null. Integers and floating values are all Number.
JsonType typeOf(const Node* n) {
    if (n == nullptr) {
        return JsonType::Missing;
    }
    switch (n->type()) {
        case Node::value_t::null:
        case Node::value_t::discarded:
            return JsonType::Null;
        case Node::value_t::boolean:
            return JsonType::Bool;
        case Node::value_t::number_integer:
        case Node::value_t::number_unsigned:
        case Node::value_t::number_float:
            return JsonType::Number;
        case Node::value_t::string:
            return JsonType::String;
        case Node::value_t::array:
            return JsonType::Array;
        case Node::value_t::object:
        case Node::value_t::binary:
            break;
    }
    return JsonType::Object;
}

// Passing this check also proves that `node` is not null, since a null pointer reads as Missing.
// The error starts with an empty path, for prependKey and prependIndex to fill.
void expectType(const void* node, JsonType expected) {
    const JsonType got = typeOf(static_cast<const Node*>(node));
    if (got != expected) {
        throw JsonReadError(
            {}, std::string("expected ") + JsonView::typeName(expected) + ", got " + JsonView::typeName(got));
    }
}

// Scans the text once, outside strings, and refuses nesting deeper than kMaxDepth.
void checkDepth(QByteArrayView text) {
    // Brackets are only counted, not paired: a mismatch is left to the parser. 512 nested arrays
    // pass and the 513th opening bracket throws at its own offset. Scanning bytes is enough,
    // because no byte of a multi-byte UTF-8 character equals a quote, a backslash or a bracket.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // A backslash hides exactly one byte, so an escaped quote does not end the string,
            // while a quote after two backslashes does.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                throw JsonParseError(i, "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// The library's own tree builder, with every failure it reports (syntax, invalid UTF-8, a number
// too large for a double) turned into JsonParseError at the byte where reading stopped. The
// library's message keeps its line and column but loses its tag and its echo of the bytes read,
// which may hold a secret; an out-of-range number is named, never quoted.
class JsonDomBuilder : public nlohmann::detail::json_sax_dom_parser<Node> {
  public:
    explicit JsonDomBuilder(Node& root) : json_sax_dom_parser(root, true) {}

    // Hides the base class's handler rather than overriding it. sax_parse is a template on the
    // builder's type, so it must be given a JsonDomBuilder pointer, not a base pointer, to reach
    // this one.
    template <class Failure>
    [[noreturn]] bool parse_error(std::size_t position, const std::string&, const Failure& failure) {
        // The library counts the bytes read, starting at 1, and offsets here start at 0: position
        // 5 becomes byte 4, and 0 stays 0.
        const qsizetype offset = position > 0 ? static_cast<qsizetype>(position) - 1 : 0;
        if constexpr (std::is_base_of_v<nlohmann::detail::parse_error, Failure>) {
            std::string reason = failure.what();
            if (const auto tag = reason.find("] "); tag != std::string::npos) {
                reason.erase(0, tag + 2);
            }
            // Cuts to the end of the message, because the echoed bytes may contain any character
            // and so have no sure end. An "expected ..." part after the echo goes with it.
            if (const auto echo = reason.find("; last read"); echo != std::string::npos) {
                reason.erase(echo);
            }
            throw JsonParseError(offset, reason);
        } else if constexpr (std::is_base_of_v<nlohmann::detail::out_of_range, Failure>) {
            throw JsonParseError(offset, "number out of range");
        } else {
            throw JsonParseError(offset, "unreadable JSON");
        }
    }
};

// Members match by key, whatever their order: {"a":1,"b":2} equals {"b":2,"a":1}. The ordered
// tree's own comparison would call them different. With equal sizes and unique keys, finding each
// key of `a` in `b` is enough.
bool equalNodes(const Node& a, const Node& b) {
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) {
            return false;
        }
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto other = b.find(it.key());
            if (other == b.end() || !equalNodes(it.value(), *other)) {
                return false;
            }
        }
        return true;
    }
    // Order counts in arrays. Elements are compared through this function, not the library's
    // operator, so that objects nested in them still ignore member order.
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!equalNodes(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    // Scalars: the library compares numbers across integer and floating kinds.
    return a == b;
}

QVariant toVariantOf(const Node& n) {
    switch (n.type()) {
        case Node::value_t::boolean:
            return n.get<bool>();
        case Node::value_t::number_integer:
            return QVariant::fromValue<qlonglong>(n.get<std::int64_t>());
        // Unsigned values keep their own type: one above the signed 64-bit maximum would otherwise
        // turn negative.
        case Node::value_t::number_unsigned:
            return QVariant::fromValue<qulonglong>(n.get<std::uint64_t>());
        case Node::value_t::number_float:
            return n.get<double>();
        case Node::value_t::string:
            return qstring(n.get_ref<const std::string&>());
        case Node::value_t::array: {
            QVariantList list;
            list.reserve(static_cast<qsizetype>(n.size()));
            for (const Node& e : n) {
                list.append(toVariantOf(e));
            }
            return list;
        }
        case Node::value_t::object: {
            // QVariantMap sorts its keys, so the order of the members is lost here.
            QVariantMap map;
            for (auto it = n.begin(); it != n.end(); ++it) {
                map.insert(qstring(it.key()), toVariantOf(it.value()));
            }
            return map;
        }
        default:
            // A null node becomes a variant holding nullptr, which is valid but null. A Missing
            // view gives an invalid variant instead, and fromVariantOf reads both back as null.
            return QVariant::fromValue(nullptr);
    }
}

// ISO 8601 in UTC with milliseconds; what the server reads back and what records write.
std::string instantText(const QDateTime& instant) {
    // 06:00 at +01:00 on 5 March 2025 is written "2025-03-05T05:00:00.000Z".
    return instant.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

Node fromVariantOf(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        return Node();
    }
    switch (v.typeId()) {
        case QMetaType::Bool:
            return v.toBool();
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::SChar:
            return v.toLongLong();
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
        case QMetaType::UChar:
            return v.toULongLong();
        case QMetaType::Double:
            return v.toDouble();
        case QMetaType::QString:
            return utf8(v.toString());
        case QMetaType::QByteArray: {
            // The bytes are taken as UTF-8 text without a check; toBytes replaces invalid
            // sequences when it writes.
            const QByteArray b = v.toByteArray();
            return std::string(b.constData(), static_cast<std::size_t>(b.size()));
        }
        case QMetaType::QDateTime:
            return v.toDateTime().isValid() ? Node(instantText(v.toDateTime())) : Node();
        case QMetaType::QDate:
            return v.toDate().isValid() ? Node(v.toDate().toString(Qt::ISODate).toStdString()) : Node();
        case QMetaType::QVariantMap: {
            Node obj = Node::object();
            const QVariantMap map = v.toMap();
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                obj[utf8(it.key())] = fromVariantOf(it.value());
            }
            return obj;
        }
        case QMetaType::QVariantHash: {
            Node obj = Node::object();
            // A hash has no fixed order, so the members may be written in a different order from
            // one run to the next.
            const QVariantHash hash = v.toHash();
            for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
                obj[utf8(it.key())] = fromVariantOf(it.value());
            }
            return obj;
        }
        case QMetaType::QVariantList:
        case QMetaType::QStringList: {
            Node arr = Node::array();
            for (const QVariant& e : v.toList()) {
                arr.push_back(fromVariantOf(e));
            }
            return arr;
        }
        default:
            break;
    }
    // Types with a text form, such as QUuid or QTime, are written as that text; anything else
    // becomes null.
    if (v.canConvert<QString>()) {
        return utf8(v.toString());
    }
    return Node();
}

}  // namespace

// ---- errors ----

JsonParseError::JsonParseError(qsizetype offset, const std::string& reason)
    : JsonError("JSON parse error at byte " + std::to_string(offset) + ": " + reason), offset_(offset) {}

// The base gets an empty text because rebuild() composes the message, again after each addition to
// the path.
JsonReadError::JsonReadError(std::string path, std::string reason)
    : JsonError({}), path_(std::move(path)), reason_(std::move(reason)) {
    rebuild();
}

// The path grows from the inside out as the error climbs. Key "prix", then index 2, then key
// "lignes" give "prix", "[2].prix" and "lignes[2].prix": a dot goes before a key, never before a
// bracket.
void JsonReadError::prependKey(std::string_view key) {
    std::string p(key);
    if (!path_.empty() && path_.front() != '[') {
        p += '.';
    }
    path_ = p + path_;
    rebuild();
}

void JsonReadError::prependIndex(qsizetype index) {
    std::string p = "[" + std::to_string(index) + "]";
    if (!path_.empty() && path_.front() != '[') {
        p += '.';
    }
    path_ = p + path_;
    rebuild();
}

void JsonReadError::rebuild() {
    what_ = path_.empty() ? "JSON read error: " + reason_ : "JSON read error at " + path_ + ": " + reason_;
}

}  // namespace tavik

// ---- Json ----

namespace tavik {

// The one place that reaches the library's nodes behind Json and JsonView.
struct JsonAccess {
    static Json wrap(Node&& node) { return Json(std::make_unique<Json::Impl>(Json::Impl{std::move(node)})); }
    // Moves the tree out without copying it and leaves `value` without an Impl, so it reads as
    // null afterwards.
    static Node take(Json& value) {
        if (!value.impl_) {
            return Node();
        }
        Node n = std::move(value.impl_->node);
        value.impl_.reset();
        return n;
    }
};

namespace {

Node takeNode(Json& value) {
    return JsonAccess::take(value);
}

}  // namespace

Json::Json() noexcept = default;
Json::Json(std::unique_ptr<Impl> impl) noexcept : impl_(std::move(impl)) {}
Json::Json(bool value) : impl_(std::make_unique<Impl>(Impl{Node(value)})) {}
Json::Json(double value) : impl_(std::make_unique<Impl>(Impl{Node(value)})) {}
// A null pointer gives JSON null; building a std::string from it would be undefined behaviour.
Json::Json(const char* utf8Text)
    : impl_(utf8Text ? std::make_unique<Impl>(Impl{Node(std::string(utf8Text))}) : nullptr) {}
Json::Json(std::string_view utf8Text) : impl_(std::make_unique<Impl>(Impl{Node(std::string(utf8Text))})) {}
Json::Json(const QString& text) : impl_(std::make_unique<Impl>(Impl{Node(utf8(text))})) {}
Json::Json(QStringView text) : Json(text.toString()) {}
Json::Json(QLatin1StringView text) : Json(QString(text)) {}
// An invalid moment leaves the value null instead of writing an empty string.
Json::Json(const QDateTime& instant) {
    if (instant.isValid()) {
        impl_ = std::make_unique<Impl>(Impl{Node(instantText(instant))});
    }
}
Json::Json(const QDate& day) {
    if (day.isValid()) {
        impl_ = std::make_unique<Impl>(Impl{Node(day.toString(Qt::ISODate).toStdString())});
    }
}
// Copies the whole tree, so a change to one value does not show in the other.
Json::Json(const Json& other) : impl_(other.impl_ ? std::make_unique<Impl>(*other.impl_) : nullptr) {}
// Only the pointer changes hands. Views into the tree stay valid under the new owner, and `other`
// reads as null.
Json::Json(Json&& other) noexcept = default;
Json& Json::operator=(const Json& other) {
    if (this != &other) {
        impl_ = other.impl_ ? std::make_unique<Impl>(*other.impl_) : nullptr;
    }
    return *this;
}
Json& Json::operator=(Json&& other) noexcept = default;
Json::~Json() = default;

Json Json::fromInt(std::int64_t value) {
    return Json(std::make_unique<Impl>(Impl{Node(value)}));
}
Json Json::fromUnsigned(std::uint64_t value) {
    return Json(std::make_unique<Impl>(Impl{Node(value)}));
}

// Gives an empty Json a real null node, which set and append can then turn into an object or an
// array.
Json::Impl& Json::mutableImpl() {
    if (!impl_) {
        impl_ = std::make_unique<Impl>();
    }
    return *impl_;
}

Json Json::object() {
    return Json(std::make_unique<Impl>(Impl{Node::object()}));
}

Json Json::object(std::initializer_list<JsonMember> members) {
    Json result = object();
    Node& obj = result.impl_->node;
    for (const JsonMember& m : members) {
        // Each value is moved out of its member, so a member list is spent after one use. A
        // repeated key keeps its first place and takes the last value.
        obj[std::string(m.key)] = takeNode(m.value);
    }
    return result;
}

Json Json::array() {
    return Json(std::make_unique<Impl>(Impl{Node::array()}));
}

Json Json::array(std::initializer_list<Json> elements) {
    Json result = array();
    Node& arr = result.impl_->node;
    arr.get_ref<Node::array_t&>().reserve(elements.size());
    // Elements of an initializer_list are const, so each tree is copied here, not moved as the
    // object members are.
    for (const Json& e : elements) {
        arr.push_back(e.impl_ ? e.impl_->node : Node());
    }
    return result;
}

Json Json::parse(QByteArrayView text) {
    // Most documents are well formed: the quick reader takes them; whatever it does not take, the
    // library reads, with its errors.
    if (std::optional<Json> read = json_parse_paths::quick(text)) {
        return std::move(*read);
    }
    return json_parse_paths::library(text);
}

Json Json::parse(const QString& text) {
    // The temporary bytes live until the call returns, and the result owns its tree. Error offsets
    // count UTF-8 bytes, not QString characters: "é" counts for two.
    return parse(QByteArrayView(text.toUtf8()));
}

Json Json::fromVariant(const QVariant& value) {
    Node n = fromVariantOf(value);
    if (n.is_null()) {
        return Json();
    }
    return Json(std::make_unique<Impl>(Impl{std::move(n)}));
}

QByteArray Json::toBytes(Format format) const {
    return view().toBytes(format);
}
QString Json::toText(Format format) const {
    return QString::fromUtf8(toBytes(format));
}
QVariant Json::toVariant() const {
    return view().toVariant();
}

// An empty Json gives a view of the shared null, so its type is Null and not Missing.
JsonView Json::view() const {
    return JsonView(impl_ ? &impl_->node : &nullNode());
}
Json::operator JsonView() const {
    return view();
}
JsonType Json::type() const {
    return view().type();
}
qsizetype Json::size() const {
    return view().size();
}
JsonView Json::operator[](std::string_view key) const {
    return view()[key];
}
JsonView Json::at(qsizetype index) const {
    return view().at(index);
}
bool Json::contains(std::string_view key) const {
    return view().contains(key);
}

Json& Json::set(std::string_view key, Json value) {
    Node& n = mutableImpl().node;
    // A null value becomes an object at its first key, so a default Json can be filled directly.
    // Any other kind throws and is left as it was.
    if (n.is_null()) {
        n = Node::object();
    }
    if (!n.is_object()) {
        throw std::logic_error("Json::set on a value that is not an object");
    }
    // An existing key keeps its place and a new one goes last. Members sit in a vector, so adding
    // one may move the others and leave earlier views dangling.
    n[std::string(key)] = takeNode(value);
    return *this;
}

Json& Json::set(QStringView key, Json value) {
    const QByteArray k = key.toUtf8();
    return set(std::string_view(k.constData(), static_cast<std::size_t>(k.size())), std::move(value));
}

Json& Json::append(Json value) {
    Node& n = mutableImpl().node;
    if (n.is_null()) {
        n = Node::array();
    }
    if (!n.is_array()) {
        throw std::logic_error("Json::append on a value that is not an array");
    }
    // Growth may move the elements, so views taken into this array before the call must not be
    // used after it.
    n.push_back(takeNode(value));
    return *this;
}

bool Json::remove(std::string_view key) {
    if (!impl_ || !impl_->node.is_object()) {
        return false;
    }
    // Later members shift down by one, so their indexes and the views of them no longer hold.
    return impl_->node.erase(std::string(key)) > 0;
}

bool operator==(const Json& a, const Json& b) {
    return a.view() == b.view();
}

// ---- JsonView ----

JsonType JsonView::type() const {
    return typeOf(static_cast<const Node*>(node_));
}

bool JsonView::isAbsent() const {
    const JsonType t = type();
    return t == JsonType::Missing || t == JsonType::Null;
}

bool JsonView::isInteger() const {
    // Covers signed and unsigned integers. A number stored as floating, such as 3.0, is not one,
    // though toInt64 accepts it.
    return node_ != nullptr && (nodeOf(node_).is_number_integer());
}

qsizetype JsonView::size() const {
    if (node_ == nullptr) {
        return 0;
    }
    const Node& n = nodeOf(node_);
    return n.is_array() || n.is_object() ? static_cast<qsizetype>(n.size()) : 0;
}

JsonView JsonView::operator[](std::string_view key) const {
    if (node_ == nullptr || !nodeOf(node_).is_object()) {
        return {};
    }
    // Walks the members itself to compare `key` directly, without building a std::string for each
    // lookup. The cost grows with the number of members.
    const Node::object_t& obj = nodeOf(node_).get_ref<const Node::object_t&>();
    for (const auto& member : obj) {
        if (member.first == key) {
            return JsonView(&member.second);
        }
    }
    return {};
}

JsonView JsonView::at(qsizetype index) const {
    if (node_ == nullptr || !nodeOf(node_).is_array() || index < 0 ||
        static_cast<std::size_t>(index) >= nodeOf(node_).size()) {
        return {};
    }
    return JsonView(&nodeOf(node_)[static_cast<std::size_t>(index)]);
}

bool JsonView::contains(std::string_view key) const {
    // True for a key set to null as well; isAbsent on the value treats that case as absent.
    return !(*this)[key].isMissing();
}

std::string_view JsonView::keyUtf8At(qsizetype index) const {
    if (node_ == nullptr || !nodeOf(node_).is_object() || index < 0 || index >= size()) {
        return {};
    }
    const Node::object_t& obj = nodeOf(node_).get_ref<const Node::object_t&>();
    // Members are stored in a vector in insertion order, which is what makes an index meaningful.
    // The text returned is borrowed from the tree.
    return (obj.begin() + index)->first;
}

QString JsonView::keyAt(qsizetype index) const {
    const std::string_view k = keyUtf8At(index);
    return QString::fromUtf8(k.data(), static_cast<qsizetype>(k.size()));
}

JsonView JsonView::valueAt(qsizetype index) const {
    if (node_ == nullptr || !nodeOf(node_).is_object() || index < 0 || index >= size()) {
        return {};
    }
    const Node::object_t& obj = nodeOf(node_).get_ref<const Node::object_t&>();
    return JsonView(&(obj.begin() + index)->second);
}

QStringList JsonView::keys() const {
    QStringList result;
    const qsizetype n = isObject() ? size() : 0;
    result.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        result.append(keyAt(i));
    }
    return result;
}

bool JsonView::toBool() const {
    expectType(node_, JsonType::Bool);
    return nodeOf(node_).get<bool>();
}

std::int64_t JsonView::toInt64() const {
    expectType(node_, JsonType::Number);
    const Node& n = nodeOf(node_);
    // Must come before the integer test below, which is true for unsigned values too. Above
    // 9223372036854775807 it throws instead of wrapping to a negative number.
    if (n.is_number_unsigned()) {
        const auto u = n.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            throw JsonReadError({}, "integer out of range");
        }
        return static_cast<std::int64_t>(u);
    }
    if (n.is_number_integer()) {
        return n.get<std::int64_t>();
    }
    // Fractions are dropped toward zero: 2.9 gives 2 and -2.9 gives -2. The range test is written
    // as a negation so that NaN, for which both comparisons are false, is refused as well.
    const double d = std::trunc(n.get<double>());
    // 2^63 is exact as a double; everything in [-2^63, 2^63) fits.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) {
        throw JsonReadError({}, "integer out of range");
    }
    return static_cast<std::int64_t>(d);
}

double JsonView::toDouble() const {
    expectType(node_, JsonType::Number);
    // Integers beyond 2^53 may be rounded to the nearest double.
    return nodeOf(node_).get<double>();
}

// The result points into the tree and lasts no longer than the node; toString makes a copy.
std::string_view JsonView::toUtf8() const {
    expectType(node_, JsonType::String);
    return nodeOf(node_).get_ref<const std::string&>();
}

QString JsonView::toString() const {
    const std::string_view s = toUtf8();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

Json JsonView::toJson() const {
    if (node_ == nullptr) {
        return Json();
    }
    // Copies the subtree, so the result outlives the view's owner. Missing and null both come out
    // as null.
    return Json(std::make_unique<Json::Impl>(Json::Impl{nodeOf(node_)}));
}

QByteArray JsonView::toBytes(Json::Format format) const {
    // A Missing view is written as "null". An indent of -1 writes everything on one line, and the
    // `replace` handler puts U+FFFD in place of invalid UTF-8, where the default one would throw.
    const Node& n = node_ ? nodeOf(node_) : nullNode();
    const std::string text =
        n.dump(format == Json::Format::Indented ? 2 : -1, ' ', false, Node::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QVariant JsonView::toVariant() const {
    if (node_ == nullptr) {
        return {};
    }
    return toVariantOf(nodeOf(node_));
}

bool operator==(const JsonView& a, const JsonView& b) {
    // Missing equals only Missing: a key that is not there differs from a key set to null.
    if (a.node_ == nullptr || b.node_ == nullptr) {
        return a.node_ == b.node_;
    }
    return equalNodes(nodeOf(a.node_), nodeOf(b.node_));
}

// The words are chosen to follow "expected" and "got" in expectType's message.
const char* JsonView::typeName(JsonType type) {
    switch (type) {
        case JsonType::Missing:
            return "nothing";
        case JsonType::Null:
            return "null";
        case JsonType::Bool:
            return "a boolean";
        case JsonType::Number:
            return "a number";
        case JsonType::String:
            return "a string";
        case JsonType::Array:
            return "an array";
        case JsonType::Object:
            return "an object";
    }
    return "?";
}

}  // namespace tavik

namespace tavik::json_parse_paths {

Json library(QByteArrayView text) {
    checkDepth(text);
    Node root;
    JsonDomBuilder builder(root);
    // The JsonParseError thrown by the builder passes through this catch, which takes only the
    // library's own exceptions.
    try {
        Node::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Node::exception&) {
        // What the library throws past its error report (none is known for text): still ours.
        throw JsonParseError(0, "unreadable JSON");
    }
    return JsonAccess::wrap(std::move(root));
}

std::optional<Json> quick(QByteArrayView text) {
    Node root;
    // A refusal says only that this reader did not take the text. Whatever it put in `root` is
    // dropped, and parse lets the library decide whether the text is an error.
    if (!readJsonQuickly(text, kMaxDepth, root)) {
        return std::nullopt;
    }
    return JsonAccess::wrap(std::move(root));
}

bool quickCheck(QByteArrayView text, std::vector<JsonPartMark>* marks, int markedDepth) {
    // Uses the same depth limit as the two readers above, so nesting is judged alike.
    return checkJsonQuickly(text, kMaxDepth, marks, markedDepth);
}

}  // namespace tavik::json_parse_paths
