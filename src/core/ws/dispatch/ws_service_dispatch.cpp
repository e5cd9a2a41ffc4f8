/*
 * Turns the dispatch records into JSON and diagnostic text, and adds up the units per station of a
 * set of lines. The JSON nests: a dispatch writes its run lists, a run its counts and items. Each
 * toString starts from the same record's toJson, so a field left out of the JSON is missing from
 * the diagnostics too. Nothing here changes a record or keeps state between calls.
 */
#include "core/ws/dispatch/ws_service_dispatch.h"

#include "core/models/record_text.h"

namespace tavik {

WsServiceDispatchCounts countsFromItems(const QList<WsServiceDispatchItem>& items) {
    qint64 bar = 0;
    qint64 cuisine = 0;
    for (const WsServiceDispatchItem& item : items) {
        // A line without a station counts nowhere; it has to be skipped before `poste` is
        // dereferenced below.
        if (!item.poste) {
            continue;
        }
        if (item.poste->compare(u"BAR", Qt::CaseInsensitive) == 0) {
            // A missing quantity adds 0, not 1: lines BAR 2, bar without a quantity and Cuisine 3
            // give bar 2 and cuisine 3.
            bar += item.quantite.value_or(0);
        } else if (item.poste->compare(u"CUISINE", Qt::CaseInsensitive) == 0) {
            cuisine += item.quantite.value_or(0);
        }
    }
    // Both counts are set even for an empty list, so the result then holds 0 and 0, unlike a
    // default record, whose counts are unset.
    return {.bar = bar, .cuisine = cuisine};
}

Json WsServiceDispatchCounts::toJson() const {
    return Json::object({{"bar", bar}, {"cuisine", cuisine}});
}

Json WsServiceDispatchItem::toJson() const {
    return Json::object({
        {"produitId", produitId},
        {"nomProduit", nomProduit},
        {"poste", poste},
        {"isMenu", isMenu},
        {"nomMenu", nomMenu},
        {"photoUrl", photoUrl},
        {"contenirIds", contenirIds},
        {"quantite", quantite},
        {"nomClient", nomClient},
        {"clients", clients},
        {"remarques", remarques},
        {"component", component},
        {"tourneeId", tourneeId},
        {"tourneeFirstUpdatedAt", tourneeFirstUpdatedAt},
        {"etaSeconds", etaSeconds},
        {"tempsPreparation", tempsPreparation},
        {"tempsCuisson", tempsCuisson},
        {"pickupCode", pickupCode},
    });
}

// Three keys are in snake case and the others in camel case, so a key cannot be deduced from its
// field's name.
Json WsServiceDispatchTournee::toJson() const {
    return Json::object({
        {"lane", lane},
        {"tourneeId", tourneeId},
        {"commandeId", commandeId},
        {"numeroCommande", numeroCommande},
        {"tableId", tableId},
        {"numeroTicket", numeroTicket},
        {"numeroTable", numeroTable},
        {"firstUpdatedAt", firstUpdatedAt},
        {"etaSeconds", etaSeconds},
        {"etaHuman", etaHuman},
        {"sumPrepSeconds", sumPrepSeconds},
        {"is_emporter", isEmporter},
        {"table_label", tableLabel},
        {"table_ids", tableIds},
        {"counts", counts},
        {"items", items},
    });
}

Json WsServiceDispatch::toJson() const {
    return Json::object({
        {"generatedAt", generatedAt},
        {"readyNow", readyNow},
        {"ServedCounter", servedCounter},
        {"clickAndCollect", clickAndCollect},
        {"readySoon", readySoon},
    });
}

QString WsServiceDispatchCounts::toString() const {
    return recordText(u"WsServiceDispatchCounts", toJson());
}

QString WsServiceDispatchItem::toString() const {
    return recordText(u"WsServiceDispatchItem", toJson());
}

QString WsServiceDispatchTournee::toString() const {
    return recordText(u"WsServiceDispatchTournee", toJson());
}

QString WsServiceDispatch::toString() const {
    // The extra pair gives the text the field's own spelling where the JSON key begins with a
    // capital.
    return recordText(u"WsServiceDispatch", toJson(), {{"ServedCounter", u"servedCounter"}});
}

}  // namespace tavik
