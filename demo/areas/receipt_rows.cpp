/*
 * Turns order lines into the JSON of receipts: printed rows with their children, discount totals
 * and VAT by rate. factureView builds the rows, then runs totalsOf and vatSummaryOf over the same
 * lines, not over the rows it printed. Amounts after discounts come from bill_rows::linePrice,
 * where passing false keeps the order's own discount out. preBillDetails reads menus and
 * components through the same helpers as factureView, so screen and paper start from the same
 * choices.
 */
#include "areas/receipt_rows.h"

#include "areas/bill_rows.h"
#include "areas/compta_ledger.h"
#include "areas/pos_rows.h"
#include "core/models/component.h"

#include <cmath>

namespace tavik::demo::receipt_rows {

using namespace Qt::StringLiterals;

namespace {

// Also clears binary residue before amounts are compared or printed: 0.1 + 0.2 comes back as 0.3.
double receiptRound(double amount) {
    return std::round(amount * 100.0) / 100.0;
}

// A missing key or a value that is not a string reads as empty text, so a numeric id would come
// back empty.
QString receiptText(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toString();
}

// One chosen dish, with its name taken from the product and its section name and supplement from
// the menu. A record that is not found leaves empty text or a zero supplement; the dish itself is
// still listed.
struct MenuDish {
    QString sectionName;
    QString produitId;
    QString name;
    QString remark;
    double extra = 0;
};

// The dishes of a menu line in the order it was composed, named from the card.
QList<MenuDish> dishesOf(DemoBackend& backend, const QJsonObject& line) {
    // An unknown menu becomes an empty object, so the loops below still list the line's dishes,
    // without section names or supplements.
    const QJsonObject menu =
        backend.store().find(u"menus"_s, receiptText(line, "id_menu")).value_or(QJsonObject{});
    QList<MenuDish> dishes;
    for (const QJsonValue& value : line.value("sections"_L1).toArray()) {
        const QJsonObject section = value.toObject();
        QJsonObject menuSection;
        // The line holds only section ids, so the name and the offers are looked up in the menu.
        // The search does not stop at a match: with duplicate ids the last one wins.
        for (const QJsonValue& candidate : menu.value("sections"_L1).toArray()) {
            if (receiptText(candidate.toObject(), "id") == receiptText(section, "id_section")) {
                menuSection = candidate.toObject();
            }
        }
        for (const QJsonValue& chosen : section.value("produits"_L1).toArray()) {
            const QString produitId = receiptText(chosen.toObject(), "id_produit");
            MenuDish dish{.sectionName = receiptText(menuSection, "nom"),
                          .produitId = produitId,
                          .name = backend.store()
                                      .find(u"produits"_s, produitId)
                                      .value_or(QJsonObject{})
                                      .value("nom"_L1)
                                      .toString(),
                          .remark = receiptText(chosen.toObject(), "remarques"),
                          .extra = 0};
            // The supplement belongs to the section's offer, not to the product, so the same dish
            // can cost extra in one section and nothing in another.
            for (const QJsonValue& offered : menuSection.value("produits"_L1).toArray()) {
                if (receiptText(offered.toObject(), "id_produit") == produitId) {
                    dish.extra = offered.toObject().value("prix_extra"_L1).toDouble();
                }
            }
            dishes.append(dish);
        }
    }
    return dishes;
}

// The components chosen for a product line, named and priced from the card.
QJsonArray lineComponents(const QHash<QString, QJsonObject>& items, const QJsonObject& line) {
    return pos_rows::chosenComponents(items.value(receiptText(line, "id_produit")),
                                      line.value("components"_L1).toArray());
}

// What the receipt prints under a product line: one entry per section chosen from, written as the
// floor reads the composition ("Cuisson : Cuisson à point"), with the section's supplements.
QJsonArray componentChildren(const QHash<QString, QJsonObject>& items, const QJsonObject& line) {
    const QJsonArray chosen = lineComponents(items, line);
    const QJsonObject product = items.value(receiptText(line, "id_produit"));
    // A missing, zero or negative quantity counts as 1, so the supplements are not wiped out or
    // turned negative.
    const int qty = std::max(1, line.value("qty"_L1).toInt(1));
    QJsonArray children;
    // Walking the product's sections rather than the choices keeps the card's order. A choice
    // whose section the product no longer lists is not printed.
    for (const QJsonValue& value : product.value("sectionsProduit"_L1).toArray()) {
        const QJsonObject section = value.toObject();
        // The ingredients start as an empty list because the loop below appends through the
        // member.
        Component component{.section = receiptText(section, "nom"), .ingredients = QList<Ingredient>()};
        double extra = 0;
        for (const QJsonValue& row : chosen) {
            const QJsonObject c = row.toObject();
            if (receiptText(c, "section_component_id") != receiptText(section, "id")) {
                continue;
            }
            component.ingredients->append(Ingredient{.ingredient = receiptText(c, "nom"),
                                                     .quantite = c.value("quantite"_L1).toInteger(1)});
            extra += c.value("total"_L1).toDouble();
        }
        // Each text returned carries the section's whole supplement, which relies on one component
        // giving at most one text. Choices of 0.50 and 1.00 on a line of 2 give (0.50 + 1.00) * 2
        // = 3.00.
        for (const QString& text : compositionTexts({component})) {
            children.append(QJsonObject{
                {u"kind"_s, u"COMPONENT"_s}, {u"text"_s, text}, {u"extra_ttc"_s, receiptRound(extra * qty)}});
        }
    }
    return children;
}

}  // namespace

LineTotals totalsOf(DemoBackend& backend, const QList<QJsonObject>& lines) {
    LineTotals totals;
    for (const QJsonObject& line : lines) {
        totals.beforeRemise += line.value("montant_ttc"_L1).toDouble();
        totals.afterLineRemises += bill_rows::linePrice(backend, line, false);
        totals.due += bill_rows::linePrice(backend, line);
    }
    // Rounded once, after the sums: three lines at 3.333 give 10.00, where rounding each first
    // would give 9.99.
    totals.beforeRemise = receiptRound(totals.beforeRemise);
    totals.afterLineRemises = receiptRound(totals.afterLineRemises);
    totals.due = receiptRound(totals.due);
    return totals;
}

double vatRateOf(DemoBackend& backend, const QJsonObject& line) {
    // The ledger's rate is in tenths of a percent: 55 becomes 5.5.
    return compta_ledger::tauxDeLaLigne(backend.store(), line) / 10.0;
}

VatSummary vatSummaryOf(DemoBackend& backend, const QList<QJsonObject>& lines) {
    // Uses the price with both discounts applied, the same one totalsOf adds up as the amount due.
    return vatSummaryOf(backend, lines,
                        [&backend](const QJsonObject& line) { return bill_rows::linePrice(backend, line); });
}

VatSummary vatSummaryOf(DemoBackend& backend, const QList<QJsonObject>& lines,
                        const std::function<double(const QJsonObject&)>& priceOf) {
    // In cents by rate in tenths of a percent, so that the rows add up to the cent.
    QMap<compta_ledger::Dixiemes, qint64> ttcByRate;
    for (const QJsonObject& line : lines) {
        // A rate's first line starts from zero, and each price becomes whole cents before it is
        // added, so the sums are exact integers.
        ttcByRate[compta_ledger::tauxDeLaLigne(backend.store(), line)] += qRound64(priceOf(line) * 100.0);
    }
    VatSummary summary;
    qint64 htCents = 0;
    qint64 ttcCents = 0;
    // Rows come out by rising rate, the map's key order. For 1000 cents at rate 100, the base is
    // 1000 * 1000 / 1100 = 909.09, rounded to 909, and the VAT is the remaining 91; subtracting
    // instead of rounding twice keeps base plus VAT equal to the price.
    for (const auto& [rate, ttc] : ttcByRate.asKeyValueRange()) {
        // The price holds its VAT: the base is what remains once it is taken out.
        const qint64 ht = qRound64(static_cast<double>(ttc) * 1000.0 / (1000.0 + rate));
        htCents += ht;
        ttcCents += ttc;
        summary.rows.append(QJsonObject{{u"taux"_s, rate / 10.0},
                                        {u"total_ht"_s, ht / 100.0},
                                        {u"total_tva"_s, (ttc - ht) / 100.0},
                                        {u"total_ttc"_s, ttc / 100.0}});
    }
    // Totals add the rounded rows; recomputing them from the grand total could differ from the
    // printed rows by a cent.
    summary.ht = htCents / 100.0;
    summary.tva = (ttcCents - htCents) / 100.0;
    return summary;
}

// A menu line fills the sections and leaves the components empty; any other line does the reverse.
// A menu is therefore never marked "est_personnalisable".
QJsonObject preBillDetails(DemoBackend& backend, const QHash<QString, QJsonObject>& items,
                           const QJsonObject& line) {
    QJsonArray sections;
    if (receiptText(line, "kind") == u"menu") {
        for (const MenuDish& dish : dishesOf(backend, line)) {
            const QJsonObject choice{{u"produit_id"_s, dish.produitId},
                                     {u"nom"_s, dish.name},
                                     {u"description"_s, QString()},
                                     {u"remarques"_s, dish.remark},
                                     {u"extras"_s, QJsonObject{{u"menu_prix_extra"_s, dish.extra},
                                                               {u"components_extra"_s, 0.0},
                                                               {u"total_extra"_s, dish.extra}}},
                                     {u"components"_s, QJsonArray{}}};
            // Only neighbouring dishes with the same section name are grouped: two starters then a
            // main give two sections, with two choices and one. A name that returns after another
            // section opens a new entry.
            if (!sections.isEmpty() &&
                sections.last().toObject().value("nom"_L1).toString() == dish.sectionName) {
                // The JSON accessors return copies, so the section and its choices are taken out,
                // extended and written back.
                QJsonObject last = sections.last().toObject();
                QJsonArray choices = last.value("choix"_L1).toArray();
                choices.append(choice);
                last.insert(u"choix"_s, choices);
                sections[sections.size() - 1] = last;
            } else {
                sections.append(QJsonObject{{u"nom"_s, dish.sectionName}, {u"choix"_s, QJsonArray{choice}}});
            }
        }
    }
    const QJsonArray components =
        receiptText(line, "kind") == u"menu" ? QJsonArray{} : lineComponents(items, line);
    return QJsonObject{{u"est_personnalisable"_s, !components.isEmpty()},
                       {u"components"_s, components},
                       {u"sections"_s, sections}};
}

QJsonObject factureView(DemoBackend& backend, const QString& restoId, const QList<QJsonObject>& lines) {
    // Loaded once here and shared by the lines below.
    const QHash<QString, QJsonObject> items = pos_rows::tillItems(backend, restoId);
    QJsonArray printed;
    for (const QJsonObject& line : lines) {
        const bool menu = receiptText(line, "kind") == u"menu";
        const int qty = std::max(1, line.value("qty"_L1).toInt(1));
        const double total = line.value("montant_ttc"_L1).toDouble();
        const double afterOwn = bill_rows::linePrice(backend, line, false);
        // The line's amount covers its whole quantity, so the unit price is derived from it: 10.00
        // for 3 gives 3.33. Multiplying back gives 9.99, so "total_ttc" keeps the amount itself,
        // before any discount.
        QJsonObject row{{u"kind"_s, menu ? u"MENU"_s : u"PRODUIT"_s},
                        {u"qty"_s, qty},
                        {u"designation"_s, line.value("designation"_L1)},
                        {u"pu_ttc"_s, receiptRound(total / qty)},
                        {u"total_ttc"_s, total}};
        // Rounding first keeps a binary residue from passing for a discount. A line of 12.00
        // priced 10.80 gets a discount of 1.20; without one, both keys are absent.
        if (receiptRound(total - afterOwn) > 0) {
            row.insert(u"price_after_ligne_remise"_s, afterOwn);
            row.insert(u"remise_ligne_ttc"_s, receiptRound(total - afterOwn));
        }
        QJsonArray children;
        if (!menu) {
            children = componentChildren(items, line);
            // The children's supplements already include the quantity, so they are added as they
            // are.
            double extras = 0;
            for (const QJsonValue& child : children) {
                extras += child.toObject().value("extra_ttc"_L1).toDouble();
            }
            if (extras > 0) {
                row.insert(u"extras_ttc"_s, receiptRound(extras));
            }
        } else {
            for (const MenuDish& dish : dishesOf(backend, line)) {
                children.append(QJsonObject{
                    {u"kind"_s, u"MENU_ITEM"_s},
                    {u"text"_s, dish.remark.isEmpty() ? dish.name : dish.name + u" (" + dish.remark + u')'},
                    {u"extra_ttc"_s, dish.extra}});
            }
        }
        row.insert(u"children"_s, children);
        printed.append(row);
    }
    const LineTotals totals = totalsOf(backend, lines);
    const VatSummary vat = vatSummaryOf(backend, lines);
    const double ht = vat.ht;
    const double tva = vat.tva;
    // The discounts are differences of rounded totals, so the two parts add up to the whole: 50.00
    // before, 47.00 after the lines' own discounts and 42.30 due give 3.00 + 4.70 = 7.70.
    return QJsonObject{
        {u"lines"_s, printed},
        {u"totals"_s,
         QJsonObject{{u"total_ttc"_s, totals.due},
                     {u"total_ht"_s, ht},
                     {u"total_tva"_s, tva},
                     {u"total_before_remise"_s, totals.beforeRemise},
                     {u"remise_totale"_s, receiptRound(totals.beforeRemise - totals.due)},
                     {u"remise_ligne_totale"_s, receiptRound(totals.beforeRemise - totals.afterLineRemises)},
                     {u"remise_commande_totale"_s, receiptRound(totals.afterLineRemises - totals.due)}}},
        {u"tva_summary"_s, vat.rows}};
}

}  // namespace tavik::demo::receipt_rows
