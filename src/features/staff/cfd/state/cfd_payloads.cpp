/*
 * Builds JSON for CfdPublisher from the values passed in, without keeping state. cfdCartPayload()
 * turns preview items into lines through cfdCartLine(), cfdBillPayload() copies the bill's
 * sections and marks the selected lines, and cfdEnvelope() wraps a payload with the source that
 * cfdResolveSource() found. Amounts pass through cfdMoneyNum() or cfdMoneyStr(), so they leave as
 * texts and not as JSON numbers.
 */
#include "features/staff/cfd/state/cfd_payloads.h"

#include "features/staff/cfd/models/cfd_snapshot.h"
#include "features/staff/cfd/utils/cfd_amounts.h"

#include <QSet>

namespace tavik::cfd {

namespace {

// Names that are not blank, as they came.
void appendCfdNamed(Json& list, const QString& name) {
    // The trimmed copy serves the test alone: " Sauce " is listed with its blanks, while a name
    // made of blanks is left out.
    if (!name.trimmed().isEmpty()) {
        list.append(name);
    }
}

// Shared by the simple, custom and menu kinds so that their lines carry the same keys; is_menu
// tells whether the components are a menu's products.
Json cfdContractCartLine(qint64 qty, const QString& name, double unitPrice, double lineTotal, bool isMenu,
                         Json components, const QString& remarks) {
    return Json::object({
        {"qty", qty},
        {"name", name},
        {"unit_price", cfdMoneyNum(unitPrice)},
        {"line_total", cfdMoneyNum(lineTotal)},
        {"is_menu", isMenu},
        {"components", std::move(components)},
        {"remarks", remarks},
    });
}

}  // namespace

CfdSource cfdResolveSource(const AuthState& state) {
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state)) {
        return {op->device.id, op->device.name.trimmed().isEmpty() ? op->user.firstName : op->device.name};
    }
    // A pending device has no fallback for a blank name, so its label can be blank, unlike that of
    // a device with an operator.
    if (const auto* pending = std::get_if<AuthStateAuthenticatedDevicePending>(&state)) {
        return {pending->device.id, pending->device.name};
    }
    if (const auto* user = std::get_if<AuthStateAuthenticatedUser>(&state)) {
        return {user->user.id, user->user.firstName};
    }
    return {};
}

Json cfdEnvelope(const CfdSource& source, const QString& screen, const std::optional<QString>& tableLabel,
                 Json data) {
    return Json::object({
        {"source_id", source.id},
        {"source_label", source.label},
        {"screen", screen},
        {"table_label", cfdNullIfBlank(tableLabel)},
        {"data", std::move(data)},
    });
}

std::optional<Json> cfdCartLine(const OrderPreviewItem& item) {
    if (const auto* simple = std::get_if<OrderPreviewItemSimple>(&item)) {
        return cfdContractCartLine(simple->qty, simple->productName, simple->unitPrice, simple->subtotal,
                                   false, Json::array(), simple->remarks);
    }
    if (const auto* custom = std::get_if<OrderPreviewItemCustom>(&item)) {
        Json components = Json::array();
        for (const OrderPreviewComponent& c : custom->components) {
            appendCfdNamed(components, c.componentName);
        }
        return cfdContractCartLine(custom->qty, custom->productName, custom->unitPriceTotal, custom->subtotal,
                                   false, std::move(components), custom->remarks);
    }
    // The products of all sections are flattened into one list, in section order; the section
    // boundaries are not sent.
    if (const auto* menu = std::get_if<OrderPreviewItemMenu>(&item)) {
        Json products = Json::array();
        for (const OrderPreviewMenuSection& section : menu->sections) {
            for (const OrderPreviewMenuProduct& product : section.products) {
                appendCfdNamed(products, product.productName);
            }
        }
        return cfdContractCartLine(menu->qty, menu->menuName, menu->unitPriceTotal, menu->subtotal, true,
                                   std::move(products), menu->remarks.value_or(QString()));
    }
    return std::nullopt;
}

Json cfdCartPayload(const OrderPreview& preview) {
    Json items = Json::array();
    for (const OrderPreviewItem& item : preview.items) {
        // An item that yields no line is skipped. The total below is the preview's own figure, not
        // a sum of the lines sent.
        if (std::optional<Json> line = cfdCartLine(item)) {
            items.append(std::move(*line));
        }
    }
    return Json::object({{"items", std::move(items)}, {"total", cfdMoneyNum(preview.total)}});
}

Json cfdBillPayload(const BillOverviewResp& bill, const std::optional<QString>& paiementType,
                    const QStringList& selectedLineIds, double selectedTotal) {
    // A set keeps the lookup for each line cheap and absorbs duplicate ids; an id that matches no
    // line of the bill has no effect.
    const QSet<QString> selected(selectedLineIds.cbegin(), selectedLineIds.cend());
    Json sections = Json::array();
    for (const BillSection& section : bill.sectionsToPay) {
        Json items = Json::array();
        for (const BillItem& line : section.items) {
            // A non-empty unitPriceAfterRemise wins, even at zero: with unitPrice "12,5", an empty
            // one gives "12.50" and "0" gives "0.00".
            const QString& price =
                line.unitPriceAfterRemise.isEmpty() ? line.unitPrice : line.unitPriceAfterRemise;
            items.append(Json::object({
                {"ligne_id", line.ligneId},
                {"name", line.produitNom},
                {"price", cfdMoneyStr(price)},
                {"selected", selected.contains(line.ligneId)},
            }));
        }
        sections.append(Json::object({
            {"client_nom", section.clientNom},
            {"is_employee", section.isEmployee},
            {"total_client", cfdMoneyStr(section.totalByClient)},
            {"items", std::move(items)},
        }));
    }
    // selectedTotal comes from the caller and is not compared with the marked lines, so both must
    // describe the same selection.
    return Json::object({
        {"sections", std::move(sections)},
        {"selected_total", cfdMoneyNum(selectedTotal)},
        {"remaining_total", cfdMoneyStr(bill.totalToPay)},
        {"already_paid_total", cfdMoneyStr(bill.totalAlreadyPaid)},
        {"paiement_type", cfdNullIfBlank(paiementType)},
    });
}

}  // namespace tavik::cfd
