#pragma once

// How a line shown in the cart (a preview line, which holds no reference to its draft line) is
// matched to the draft line it was priced from: both sides are reduced to a text made of the
// line's kind, product or menu, remark and components (sorted, so their order does not count).
// Line quantities never enter a signature, so identical lines share one.

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

namespace tavik::pos {

// A draft line's own signature.
QString draftLineSignature(JsonView line);
// Every signature a draft line answers to: its own, then (custom and menu lines) the forms whose
// components are named by stock article alone and by product section alone.
QStringList draftLineSignatureVariants(JsonView line);
// A preview line's signature; it equals one of the variants of the draft line it was priced from.
QString previewLineSignature(JsonView line);

}  // namespace tavik::pos
