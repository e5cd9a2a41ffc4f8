/*
 * Holds the till's cart and turns each tap into a new draft and a new preview. A line edit copies
 * the draft to JSON, changes its list of lines, stores it through storeDraft and then calls
 * orderBuildPreviewFromCache, which prices it with the index left by the last setCatalog. Storing
 * must come before pricing, because the preview is computed from the draft in the state. Sign-in
 * changes arrive through a listener that decides whether the cart survives. draftRevision_ follows
 * the draft, so code that replaces the draft has to raise it.
 */
#include "features/staff/pos/state/pos_cart_notifier.h"

#include "core/auth/auth_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/pos/data/pos_api.h"
#include "features/staff/pos/utils/order_preview_pricing.h"
#include "features/staff/pos/utils/pos_json.h"
#include "features/staff/pos/utils/preview_signatures.h"

#include <algorithm>
#include <functional>

namespace tavik::pos {

namespace {

void logCart(const QString& message, const std::exception_ptr& error = nullptr) {
    ErrorReporter::log(message, log_names::kTavik, error);
}

// The checks run from left to right, so a value that is not an object, or whose kind is not a
// string, gives false before the text is compared.
bool isLineOfKind(JsonView line, const char* kind) {
    return line.isObject() && line["kind"].isString() && line["kind"].toUtf8() == kind;
}

// The components of a customised line as the cart keeps them: both ids present, at least one
// unit, sorted by "section|item" (equal pairs stay side by side in their order).
Json normaliseCartComponents(JsonView components) {
    struct Kept {
        QString sortKey;
        Json component;
    };
    QList<Kept> kept;
    for (qsizetype i = 0; i < components.size(); ++i) {
        const JsonView c = components.at(i);
        if (!c.isObject() || c["inventory_item_id"].isAbsent() || c["section_component_id"].isAbsent()) {
            continue;
        }
        const qint64 quantite = toInt(c["quantite"]);
        // A quantity of zero or less means the component is not chosen, so it must not influence
        // the signature.
        if (quantite <= 0) {
            continue;
        }
        const QString item = asText(c["inventory_item_id"]);
        const QString section = asText(c["section_component_id"]);
        kept.append({section + u'|' + item, Json::object({{"inventory_item_id", item},
                                                          {"section_component_id", section},
                                                          {"quantite", quantite}})});
    }
    // Sorting makes the order in which components were chosen irrelevant to the later comparison.
    // Two entries for the same pair are not added together; they stay two components.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Kept& a, const Kept& b) { return a.sortKey < b.sortKey; });
    Json out = Json::array();
    for (Kept& k : kept) {
        out.append(std::move(k.component));
    }
    return out;
}

// Builds the text by which two customised lines are compared. Two units of b in section s1 and one
// of a in s2 give "s1=b#2;s2=a#1". The input must already be normalised, otherwise the same choice
// in another order would give another text.
QString cartComponentsSignature(JsonView normalised) {
    QStringList parts;
    for (qsizetype i = 0; i < normalised.size(); ++i) {
        const JsonView c = normalised.at(i);
        parts << asText(c["section_component_id"]) + u'=' + asText(c["inventory_item_id"]) + u'#' +
                     QString::number(toInt(c["quantite"]));
    }
    return parts.join(u';');
}

// The quantity of a line read from its text form: "2" and 2 give 2, anything else 0.
qint64 lineQtyFromText(JsonView qty) {
    return json::parseInteger(asText(qty).toStdString()).value_or(0);
}

// Adds one unit to line `index` of `lines` (or removes it when that leaves none); the result
// is the line's new quantity.
qint64 bumpLine(Json& lines, qsizetype index) {
    Json line = lines.at(index).toJson();
    // A quantity of "2" becomes 3. An unreadable one counts as 0 and becomes 1, while -1 becomes 0
    // and the line is removed.
    const qint64 next = lineQtyFromText(line["qty"]) + 1;
    if (next > 0) {
        line.set("qty", next);
        lines = replaceAt(lines, index, std::move(line));
        return next;
    }
    lines = removeAt(lines, index);
    return 0;
}

}  // namespace

PosCartEngineState PosCartEngineState::empty() {
    return {};
}

QString PosCartEngineState::toString() const {
    return u"PosCartEngineState(orderDraft: " + orderDraft.toString() + u", orderPreview: " +
           orderPreview.toString() + u')';
}

PosCartEngineState PosCartNotifier::build(Ref& ref) {
    // Read once rather than watched: a rebuild on each sign-in change would return the empty cart,
    // whereas onAuthChange can choose to keep the lines.
    const AuthState auth = ref.read(authNotifierProvider);
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&auth)) {
        ownerOperatorId_ = op->user.id;
    }
    ref.listen(authNotifierProvider, [this](const std::optional<AuthState>& previous, const AuthState& next) {
        onAuthChange(previous, next);
    });
    return PosCartEngineState::empty();
}

// Sorts the new sign-in state into three outcomes. An operator becomes the owner and the cart is
// left alone; a pending device keeps both cart and owner; for the rest the cart is emptied and the
// owner forgotten, unless the same personal user is merely renewed.
void PosCartNotifier::onAuthChange(const std::optional<AuthState>& previous, const AuthState& next) {
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&next)) {
        ownerOperatorId_ = op->user.id;
        return;
    }
    if (std::holds_alternative<AuthStateAuthenticatedDevicePending>(next)) {
        // Only the step from operator to pending with lines in the draft counts as a lock. The
        // flag is not cleared otherwise, so a repeated pending state does not lose it.
        if (previous && std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(*previous) &&
            !state().orderDraft.items.isEmpty()) {
            lockedWithCart_ = true;
        }
        return;
    }
    // A renewal of a personal account's tokens (same user, same kind of state) is not the end of
    // the session: the cart stays.
    if (const auto* user = std::get_if<AuthStateAuthenticatedUser>(&next)) {
        // Null when there was no earlier state or it was of another kind; such a change, like one
        // to a different user id, goes on to the reset below.
        const auto* before = previous ? std::get_if<AuthStateAuthenticatedUser>(&*previous) : nullptr;
        if (before && before->user.id == user->user.id) {
            return;
        }
    }
    // With neither lines nor an owner the state is left as it is, so a table set by orderInit
    // stays.
    if (!state().orderDraft.items.isEmpty() || ownerOperatorId_) {
        silentReset();
    }
    ownerOperatorId_.reset();
    lockedWithCart_ = false;
}

// An equal draft is dropped without raising the counter or setting the state, so writing back an
// unchanged copy has no effect. The current preview is carried over and is out of step with the
// new draft until orderBuildPreviewFromCache runs.
void PosCartNotifier::storeDraft(OrderDraft draft) {
    if (draft == state().orderDraft) {
        return;
    }
    ++draftRevision_;
    setState({std::move(draft), state().orderPreview});
}

void PosCartNotifier::silentReset() {
    // The comparison includes the preview, so the counter may also rise when only the preview
    // differed. A draft prepared by orderInit differs from the empty one even without lines, since
    // its table and intent are set.
    if (state() != PosCartEngineState::empty()) {
        ++draftRevision_;
    }
    setState(PosCartEngineState::empty());
}

void PosCartNotifier::orderInit(const QString& tableId) {
    OrderDraft draft;
    draft.idTable = tableId;
    draft.intent = AddItemsIntent::encash;
    OrderPreview preview;
    preview.idTable = tableId;
    // Has to be compared before the draft is moved into the new state on the last line.
    if (draft != state().orderDraft) {
        ++draftRevision_;
    }
    setState({std::move(draft), std::move(preview)});
}

void PosCartNotifier::setCatalog(const QList<CategoryWithProducts>& categories) {
    // The JSON and the index are replaced together so that both describe the same catalogue. A
    // preview already shown keeps its prices until the next repricing.
    catalogueJson_ = catalogToJson(categories);
    priceIndex_ = CatalogPriceIndex::fromCatalogJson(catalogueJson_);
}

Json PosCartNotifier::readDraftRaw() const {
    return state().orderDraft.toJson();
}

void PosCartNotifier::writeDraftRaw(const Json& raw) {
    storeDraft(OrderDraft::fromJson(raw));
}

// Runs the predicate over the lines in order and stops at the first match, so at most one line
// changes per call. The callers differ only in what they accept as the same line and in the line
// they append.
qint64 PosCartNotifier::addOrBumpLine(const std::function<bool(JsonView)>& isSameLine, Json newLine) {
    Json raw = readDraftRaw();
    Json lines = asList(raw["items"]);
    qsizetype found = -1;
    for (qsizetype i = 0; i < lines.size() && found < 0; ++i) {
        if (isSameLine(lines.at(i))) {
            found = i;
        }
    }
    // The result for an appended line: both callers build it with a quantity of 1.
    qint64 result = 1;
    if (found < 0) {
        lines.append(std::move(newLine));
    } else {
        result = bumpLine(lines, found);
    }
    raw.set("items", std::move(lines));
    writeDraftRaw(raw);
    orderBuildPreviewFromCache();
    return result;
}

qint64 PosCartNotifier::orderAddSimpleDelta(const QString& productId) {
    return addOrBumpLine(
        [&](JsonView line) {
            // The remark must be empty for a match. With two plain units of p1 on one line and a
            // third with a remark on another, a further tap raises the plain line to 3.
            return isLineOfKind(line, "simple") && asText(line["id_produit"]) == productId &&
                   asText(line["remarques"]).isEmpty();
        },
        Json::object({{"kind", "simple"},
                      {"id_produit", productId},
                      {"qty", 1},
                      {"remarques", ""},
                      {"is_menu", false}}));
}

qint64 PosCartNotifier::orderAddCustomConfirm(const QString& productId, const Json& components,
                                              const QString& remark) {
    const Json normalised = normaliseCartComponents(components);
    // Every component given was invalid: nothing to add. (No component at all is a valid choice
    // when every section is optional.)
    if (normalised.size() == 0 && components.size() > 0) {
        return 0;
    }
    const QString signature = cartComponentsSignature(normalised);
    return addOrBumpLine(
        [&](JsonView line) {
            // The stored components are normalised again so that both signatures come from the
            // same sorted form, whatever order the draft holds them in.
            return isLineOfKind(line, "custom") && asText(line["id_produit"]) == productId &&
                   asText(line["remarques"]) == remark &&
                   cartComponentsSignature(normaliseCartComponents(line["components"])) == signature;
        },
        Json::object({{"kind", "custom"},
                      {"id_produit", productId},
                      {"qty", 1},
                      {"remarques", remark},
                      {"is_menu", false},
                      {"components", normalised}}));
}

QCoro::Task<> PosCartNotifier::resetCart() {
    auto keep = retain();
    auto dropping = dropServerBasket(
        QStringLiteral("PosCartNotifier.resetCart: DELETE panier_serveur failed (best-effort)"));
    // The result is ignored on purpose: a failed request has already been logged and the local
    // cart is emptied all the same.
    co_await dropping;
    // The notifier may have been disposed while the request was running, and its state must not be
    // set after that.
    if (mounted()) {
        silentReset();
    }
}

QCoro::Task<bool> PosCartNotifier::deleteServerSidePanier() {
    auto keep = retain();
    auto dropping = dropServerBasket(
        QStringLiteral("PosCartNotifier.deleteServerSidePanier: DELETE failed (best-effort)"));
    const bool dropped = co_await dropping;
    co_return dropped;
}

// The log line is taken by value because the coroutine uses it after a suspension, when a caller's
// temporary could be gone. Exceptions derived from std::exception become false.
QCoro::Task<bool> PosCartNotifier::dropServerBasket(QString failureLine) {
    const std::shared_ptr<PosApi> api = ref().read(posApiProvider);
    try {
        auto request = api->deletePanierServeur();
        co_await request;
    } catch (const std::exception&) {
        logCart(failureLine, std::current_exception());
        co_return false;
    }
    co_return true;
}

// The flag is cleared before the answer is worked out, so the first call uses it up whatever the
// table. After a lock on table T1, a call for T2 returns false and a later one for T1 does too.
bool PosCartNotifier::reprendreApresVerrou(const QString& tableId) {
    const bool wasLocked = lockedWithCart_;
    lockedWithCart_ = false;
    const OrderDraft& draft = state().orderDraft;
    return wasLocked && !draft.items.isEmpty() && draft.idTable == tableId;
}

void PosCartNotifier::orderBuildPreviewFromCache() {
    // Goes straight to setState because the draft is unchanged: a repricing does not count as an
    // edit in draftRevision_.
    setState({state().orderDraft, priceOrderPreview(state().orderDraft, priceIndex_)});
}

namespace {

// Working copies of both line lists with the position of the clicked line in each, or -1 where
// none matches. The two positions are searched separately and need not be equal.
struct PreviewMatch {
    Json draftLines;
    Json previewLines;
    qsizetype draftIndex = -1;
    qsizetype previewIndex = -1;
};

// The clicked line is identified by its signature, not by its position. A draft line matches when
// any of its signature variants equals it, a preview line when its single signature does; the
// first match wins in each list.
PreviewMatch matchPreviewLine(JsonView clicked, JsonView draftItems, const OrderPreview& preview) {
    PreviewMatch m;
    m.draftLines = asList(draftItems);
    m.previewLines = asList(preview.toJson()["items"]);
    const QString signature = previewLineSignature(clicked);
    for (qsizetype i = 0; i < m.draftLines.size() && m.draftIndex < 0; ++i) {
        if (draftLineSignatureVariants(m.draftLines.at(i)).contains(signature)) {
            m.draftIndex = i;
        }
    }
    for (qsizetype i = 0; i < m.previewLines.size() && m.previewIndex < 0; ++i) {
        if (previewLineSignature(m.previewLines.at(i)) == signature) {
            m.previewIndex = i;
        }
    }
    return m;
}

}  // namespace

void PosCartNotifier::orderRemoveItemByPreview(JsonView previewLine) {
    if (previewLine.isAbsent()) {
        logCart(QStringLiteral("[orderRemoveItemByPreview] clickedPreviewItem null → abort"));
        return;
    }
    const Json clicked = previewLine.toJson();
    Json raw = readDraftRaw();
    PreviewMatch m = matchPreviewLine(clicked, raw["items"], state().orderPreview);
    if (m.draftIndex < 0) {
        logCart(QStringLiteral("[orderRemoveItemByPreview] Aucun match trouvé côté DRAFT."));
    } else {
        Json line = m.draftLines.at(m.draftIndex).toJson();
        // A line without a quantity counts as one unit and is removed whole; a quantity of 3
        // becomes 2.
        const qint64 qty = line.contains("qty") ? toInt(line["qty"]) : 1;
        if (qty <= 1) {
            m.draftLines = removeAt(m.draftLines, m.draftIndex);
        } else {
            line.set("qty", qty - 1);
            m.draftLines = replaceAt(m.draftLines, m.draftIndex, std::move(line));
        }
    }
    // Only logged, because the preview is rebuilt from the draft below and is not edited in place.
    if (m.previewIndex < 0) {
        logCart(QStringLiteral("[orderRemoveItemByPreview] Aucun match trouvé côté PREVIEW."));
    }
    raw.set("items", std::move(m.draftLines));
    writeDraftRaw(raw);
    orderBuildPreviewFromCache();
}

void PosCartNotifier::orderUpdateRemarkByPreview(JsonView previewLine, const QString& remark) {
    if (previewLine.isAbsent()) {
        logCart(QStringLiteral("[orderUpdateRemarkByPreview] clickedPreviewItem null → abort"));
        return;
    }
    const Json clicked = previewLine.toJson();
    const QString trimmed = remark.trimmed();
    const QString kind = normText(clicked["kind"]).toLower();
    Json raw = readDraftRaw();
    PreviewMatch m = matchPreviewLine(clicked, raw["items"], state().orderPreview);
    // Both matches are required here, and returning early leaves the draft and the preview
    // untouched.
    if (m.previewIndex < 0) {
        logCart(QStringLiteral("[orderUpdateRemarkByPreview] Aucun match trouvé côté PREVIEW."));
        return;
    }
    if (m.draftIndex < 0) {
        logCart(QStringLiteral("[orderUpdateRemarkByPreview] Aucun match trouvé côté DRAFT."));
        return;
    }
    // Lines of other kinds pass through unchanged; the write-back then finds an equal draft and
    // only the repricing takes effect.
    if (kind == u"simple" || kind == u"custom") {
        Json line = m.draftLines.at(m.draftIndex).toJson();
        const qint64 shown = toInt(m.previewLines.at(m.previewIndex)["qty"]);
        const qint64 held = toInt(line["qty"]);
        // Splitting needs more than one unit in both the preview and the draft; otherwise the
        // remark goes on the whole line.
        if (shown <= 1 || held <= 1) {
            line.set("remarques", trimmed);
            m.draftLines = replaceAt(m.draftLines, m.draftIndex, std::move(line));
        } else {
            // Copied before the quantity is reduced, so the new line keeps the product and
            // components. A line of 3 becomes one of 2 with its old remark, followed directly by
            // one of 1 with the new remark.
            Json splitOff = line;
            splitOff.set("qty", 1);
            splitOff.set("remarques", trimmed);
            line.set("qty", held - 1);
            m.draftLines = replaceAt(m.draftLines, m.draftIndex, std::move(line));
            m.draftLines = insertAt(m.draftLines, m.draftIndex + 1, std::move(splitOff));
        }
    }
    raw.set("items", std::move(m.draftLines));
    writeDraftRaw(raw);
    orderBuildPreviewFromCache();
}

const NotifierProvider<PosCartNotifier> posCartProvider{"posCartProvider"};

// Derived by watching the cart, so it follows the draft's lines and not the preview, which may lag
// behind for a moment during an edit.
const Provider<bool> cartIsEmptyProvider{
    "cartIsEmptyProvider", [](Ref& ref) { return ref.watch(posCartProvider).orderDraft.items.isEmpty(); }};

}  // namespace tavik::pos
