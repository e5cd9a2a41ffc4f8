#pragma once

// A JSON text checked to be one document that Json::parse reads on its quick path, with no key
// written with an escape, so that its parts can be taken apart and read one by one without building
// the whole tree: a large pushed frame whose parts mostly came before reads only the new ones.
//
//   if (const std::optional<JsonCheckedText> text = JsonCheckedText::check(utf8)) {
//       for (const auto& [key, value] : text->members(text->whole())) {
//           if (key == "runs") {
//               for (QByteArrayView run : text->elements(value)) { ... text->read(run) ... }
//           }
//       }
//   }
//
// A part is a view into the text's bytes: valid while the JsonCheckedText (or a copy) lives. The
// check marks where the parts of the first levels lie (the document, its members, theirs and
// theirs): taking those apart reads nothing again; deeper parts are scanned.

#include "core/utils/json.h"
#include "core/utils/json_parse_paths.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>
#include <utility>
#include <vector>

namespace tavik {

class JsonCheckedText {
  public:
    // None for a text Json::parse would hand to the library (an error, a repeated key, a number
    // beyond a double...) or with a key written with an escape: such a text is read whole.
    static std::optional<JsonCheckedText> check(QByteArray utf8);

    // The whole document, without the spaces around it.
    QByteArrayView whole() const;
    // The kind of a part.
    static JsonType typeOf(QByteArrayView part);
    // The members of an object part, in order: each key's bytes (unique in the object) and value.
    QList<std::pair<QByteArrayView, QByteArrayView>> members(QByteArrayView object) const;
    // The value of `key` in an object part; empty when it has none.
    QByteArrayView member(QByteArrayView object, QByteArrayView key) const;
    // The elements of an array part, in order.
    QList<QByteArrayView> elements(QByteArrayView array) const;
    // A part read to a tree: what that part of Json::parse of the whole text holds.
    static Json read(QByteArrayView part);

    // The deepest level marked by the check.
    static constexpr int kMarkedDepth = 3;

  private:
    JsonCheckedText(QByteArray utf8, std::vector<JsonPartMark> marks)
        : utf8_(std::move(utf8)), marks_(std::move(marks)) {}
    // The marks of the items of a marked part whose items are marked; none for any other part.
    std::optional<QList<const JsonPartMark*>> markedItems(QByteArrayView part) const;
    QByteArrayView partAt(std::ptrdiff_t begin, std::ptrdiff_t end) const;

    QByteArray utf8_;
    std::vector<JsonPartMark> marks_;
};

}  // namespace tavik
