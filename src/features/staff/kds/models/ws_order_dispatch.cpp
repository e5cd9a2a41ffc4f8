/*
 * Gives the kitchen dispatch records their text form, their hashes and their counts per channel.
 * The toString() methods share one chaining builder, and a record that holds others calls their
 * toString() in turn. Hashes nest likewise: a dispatch folds in its tournees, a tournee its items
 * and an item its components, each result serving as the next seed. The counts are stored fields
 * that enter both text and hash, so withCounts has to run again after a tournee's items change.
 */
#include "features/staff/kds/models/ws_order_dispatch.h"

#include <QHashFunctions>

namespace tavik::kds {
namespace {

// Builds the "Name(field: value, ...)" text form of the kitchen records.
class KdsRecordText {
  public:
    explicit KdsRecordText(const char* name) : text_(QString::fromLatin1(name) + QLatin1Char('(')) {}

    // The overload the others end in, and the one place that writes separators: first_ keeps the
    // comma away from the first field. An empty value leaves nothing after the colon, as in "date:
    // ".
    KdsRecordText& field(const char* name, const QString& value) {
        if (!first_) {
            text_ += QStringLiteral(", ");
        }
        first_ = false;
        text_ += QString::fromLatin1(name) + QStringLiteral(": ") + value;
        return *this;
    }
    // The literals must be QStrings: a bare "true" is a pointer, which C++ converts to bool in
    // preference to QString, so this overload would call itself without end.
    KdsRecordText& field(const char* name, bool value) {
        return field(name, value ? QStringLiteral("true") : QStringLiteral("false"));
    }
    // Integer fields have to be qint64: a plain int converts equally well to bool and to qint64,
    // and the call would be ambiguous.
    KdsRecordText& field(const char* name, qint64 value) { return field(name, QString::number(value)); }
    template <typename T>
    KdsRecordText& field(const char* name, const std::optional<T>& value) {
        // An absent value reads "null", which keeps it apart from an empty string in the text.
        if (!value) {
            return field(name, QStringLiteral("null"));
        }
        return field(name, *value);
    }
    // Values are joined without quotes, so one entry "a, b" looks the same as two entries "a" and
    // "b". The text is for reading, not for parsing back.
    KdsRecordText& field(const char* name, const QStringList& values) {
        return field(name, QLatin1Char('[') + values.join(QStringLiteral(", ")) + QLatin1Char(']'));
    }
    // For lists of records, whose type T must have a toString(); an empty list gives "[]".
    template <typename T>
    KdsRecordText& list(const char* name, const QList<T>& values) {
        QStringList texts;
        texts.reserve(values.size());
        for (const T& value : values) {
            texts.append(value.toString());
        }
        return field(name, texts);
    }
    // Adds the closing bracket to a copy and leaves the builder unchanged.
    QString done() const { return text_ + QLatin1Char(')'); }

  private:
    QString text_;
    bool first_ = true;
};

// Absent values hash like empty ones, or like 0 for a quantity. Such collisions are allowed, since
// a hash has to match for equal values but need not differ for unequal ones. The running seed
// makes the order of components and ingredients count.
size_t hashOfComponents(const QList<Component>& components, size_t seed) {
    for (const Component& c : components) {
        seed = qHashMulti(seed, c.section.value_or(QString()));
        for (const Ingredient& i : c.ingredients.value_or(QList<Ingredient>())) {
            seed = qHashMulti(seed, i.ingredient.value_or(QString()), i.quantite.value_or(0));
        }
    }
    return seed;
}

}  // namespace

QString WsOrderCancelRequest::toString() const {
    return KdsRecordText("WsOrderCancelRequest")
        .field("cancelRequestId", cancelRequestId)
        .field("contenirId", contenirId)
        .field("commandeId", commandeId)
        .field("produitNom", produitNom)
        .field("targetChannel", targetChannel)
        .field("status", status)
        .field("reason", reason)
        .field("requestedByType", requestedByType)
        .field("requestedByUserName", requestedByUserName)
        .field("createdAt", createdAt)
        .done();
}

QString WsOrderItem::toString() const {
    return KdsRecordText("WsOrderItem")
        .field("contenirIds", contenirIds)
        .field("produitId", produitId)
        .field("nomProduit", nomProduit)
        .field("categorie", categorie)
        .field("poste", poste)
        .field("prepStations", prepStations)
        .field("remarques", remarques)
        .field("isMenu", isMenu)
        .field("nomMenu", nomMenu)
        .field("date", date)
        .field("statutNom", statutNom)
        .field("quantite", quantite)
        .list("component", component)
        .field("tourneeId", tourneeId)
        .field("tourneeDate", tourneeDate)
        .field("isCancelRequested", isCancelRequested)
        .field("cancelRequestId", cancelRequestId)
        .field("cancelStatus", cancelStatus)
        .field("cancelReason", cancelReason)
        .field("tempsPreparation", tempsPreparation)
        .field("tempsCuisson", tempsCuisson)
        .field("launchedAt", launchedAt)
        .field("startOffset", startOffset)
        .field("remarqueCorrigee", remarqueCorrigee)
        .field("remarqueCorrigeeAt", remarqueCorrigeeAt)
        .done();
}

QString WsOrderTournee::toString() const {
    return KdsRecordText("WsOrderTournee")
        .field("tourneeId", tourneeId)
        .field("commandeId", commandeId)
        .field("numeroTable", numeroTable)
        .field("numeroCommande", numeroCommande)
        .field("numeroTicket", numeroTicket)
        .field("date", date)
        .field("isEmporter", isEmporter)
        .list("items", items)
        .field("countBar", countBar)
        .field("countCuisine", countCuisine)
        .field("countTotal", countTotal)
        .field("tableLabel", tableLabel)
        .field("tableIds", tableIds)
        .done();
}

QString WsOrderDispatch::toString() const {
    return KdsRecordText("WsOrderDispatch").list("tournees", tournees).done();
}

// Both source and view are written out in full, so a tournee present in the two appears twice in
// the text.
QString WsOrderDispatchState::toString() const {
    return KdsRecordText("WsOrderDispatchState")
        .field("source", source.toString())
        .list("cancelRequests", cancelRequests)
        .field("view", view.toString())
        .field("viewMode", viewMode)
        .field("channelFilter", channelFilter)
        .field("prepStationFilter", prepStationFilter)
        .done();
}

// Adds up quantities, not lines: a bar item with quantite 2 adds 2 to bar. An item whose poste
// matches neither constant is left out of both counts.
KdsChannelCounts countByChannel(const QList<WsOrderItem>& items) {
    KdsChannelCounts counts;
    for (const WsOrderItem& item : items) {
        // Makes the comparison ignore case, which requires kPosteBar and kPosteCuisine to be upper
        // case themselves.
        const QString poste = item.poste.toUpper();
        if (poste == kPosteBar) {
            counts.bar += item.quantite;
        } else if (poste == kPosteCuisine) {
            counts.cuisine += item.quantite;
        }
    }
    return counts;
}

// Works on its own copy, so a caller has to keep the returned tournee. The three counts are
// overwritten from the items, whatever they held before.
WsOrderTournee withCounts(WsOrderTournee tournee) {
    const KdsChannelCounts counts = countByChannel(tournee.items);
    tournee.countBar = counts.bar;
    tournee.countCuisine = counts.cuisine;
    tournee.countTotal = counts.total();
    return tournee;
}

// A field belongs in this hash only if equality compares it too; otherwise two equal requests
// could hash differently and a QHash lookup would miss. The same holds for the overloads below.
size_t qHash(const WsOrderCancelRequest& v, size_t seed) {
    return qHashMulti(seed, v.cancelRequestId, v.contenirId, v.commandeId, v.produitNom, v.targetChannel,
                      v.status, v.reason, v.requestedByType, v.requestedByUserName, v.createdAt);
}

// Done in two calls with the components folded in between through the helper; the seed must be
// carried from step to step, or the earlier fields would drop out of the result.
size_t qHash(const WsOrderItem& v, size_t seed) {
    seed = qHashMulti(seed, v.contenirIds, v.produitId, v.nomProduit, v.categorie, v.poste, v.prepStations,
                      v.remarques, v.isMenu, v.nomMenu, v.date, v.statutNom, v.quantite);
    seed = hashOfComponents(v.component, seed);
    return qHashMulti(seed, v.tourneeId, v.tourneeDate, v.isCancelRequested, v.cancelRequestId,
                      v.cancelStatus, v.cancelReason, v.tempsPreparation, v.tempsCuisson, v.launchedAt,
                      v.startOffset, v.remarqueCorrigee, v.remarqueCorrigeeAt);
}

size_t qHash(const WsOrderTournee& v, size_t seed) {
    // has_value() is hashed beside tourneeId and numeroTable, so a missing table differs from
    // table -1. The other optionals rely on their fallback alone: a missing commandeId hashes like
    // an empty one, which costs at most an extra comparison.
    seed = qHashMulti(seed, v.tourneeId.value_or(QString()), v.tourneeId.has_value(),
                      v.commandeId.value_or(QString()), v.numeroTable.value_or(-1), v.numeroTable.has_value(),
                      v.numeroCommande.value_or(QString()), v.numeroTicket.value_or(-1),
                      v.date.value_or(QString()), v.isEmporter);
    // Each item starts from the previous result, so the same items in another order normally give
    // another hash.
    for (const WsOrderItem& item : v.items) {
        seed = qHash(item, seed);
    }
    return qHashMulti(seed, v.countBar, v.countCuisine, v.countTotal, v.tableLabel.value_or(QString()),
                      v.tableIds);
}

// With no tournees the seed comes back unchanged.
size_t qHash(const WsOrderDispatch& v, size_t seed) {
    for (const WsOrderTournee& t : v.tournees) {
        seed = qHash(t, seed);
    }
    return seed;
}

}  // namespace tavik::kds
