/*
 * Ties each permission to the dotted text it travels under, through one table that serves both
 * directions. Writing looks up the enumerator, reading looks up the text and falls back to
 * `unknown`, and the full list is copied from the same rows. Every unlisted text ends as the same
 * `unknown`, so its wording is lost on conversion, and a PermissionSet holds at most one entry for
 * any number of them. Code that has to send foreign codes back must therefore carry the text
 * itself.
 */
#pragma once

#include "core/utils/json_reader.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <optional>

namespace tavik {

// What a staff user may do; each code travels on the wire as a dotted text, compared exactly.
enum class PermissionCode {
    // The numeric values follow from position and take no part in the texts; what is exchanged is
    // the table's wording. Keep the order here and in the table in step, since
    // allPermissionCodes() walks the table and promises declaration order.
    orderCancel,
    discountCreate,
    refundCreate,
    // Here the letter becomes a word of its own after an underscore: "ticket_x.view", and
    // "ticket_z.close" for the next one.
    ticketXView,
    ticketZClose,
    usersManage,
    permissionsManage,
    devicesManage,
    // The wire text is spelled "products.disponibility"; as texts are compared exactly, another
    // spelling would read as `unknown`.
    productsDisponibility,
    productsManage,
    cashSessionOpen,
    cashSessionClose,
    cashMovementApport,
    cashMovementSortie,
    cashMovementDepotCoffre,
    cashMovementRetraitCoffre,
    cashHistoryView,
    archiveGenerate,
    archiveDownload,
    archiveList,
    archiveVerify,
    archiveDelete,
    jetRead,
    jetExport,
    jefRead,
    jefExport,
    fecExport,
    ca3Read,
    ca3Finalize,
    relancesRead,
    relancesConfig,
    relancesSendManual,
    relancesDeactivateFacture,
    integrityRead,
    integrityVerify,
    attestationsRead,
    attestationsEmit,
    attestationsConfig,
    attestationsRevoke,
    fournisseursManage,
    fournisseursRead,
    // Its text "stock.dashboard.view" is a separate code from "dashboard.view", which belongs to
    // dashboardView.
    stockDashboardView,
    stockManage,
    stockRead,
    // The capital stays on the wire, as in "bonCommande.manage", whereas cashMovementDepotCoffre
    // becomes "cash.movement.depot_coffre". No rule derives a text from a name, so each is written
    // out in the table.
    bonCommandeManage,
    bonCommandeRead,
    bonReceptionManage,
    bonReceptionRead,
    facturesManage,
    facturesRead,
    inventaireRegister,
    dashboardView,
    reservationRead,
    reservationManage,
    referralView,
    referralManage,
    clickCollectRead,
    clickCollectManage,
    loyaltyRead,
    loyaltyManage,
    paiementsFournisseurManage,
    paiementsFournisseurExecute,
    achatsRead,
    achatsManage,
    // Stands apart from the other reservation codes, here and in the table, so
    // allPermissionCodes() ends with it.
    reservationCharge,
    // A wire code this client does not know; no check asks for it.
    unknown
};

// A new enumerator needs its own row. The array's size is deduced, so a forgotten row still
// compiles, but the code's text then reads as `unknown` and allPermissionCodes() leaves it out.
// `unknown` has no row, which keeps it off that list.
inline constexpr WireName<PermissionCode> kPermissionCodeWire[] = {
    {PermissionCode::orderCancel, "order.cancel"},
    {PermissionCode::discountCreate, "discount.create"},
    {PermissionCode::refundCreate, "refund.create"},
    {PermissionCode::ticketXView, "ticket_x.view"},
    {PermissionCode::ticketZClose, "ticket_z.close"},
    {PermissionCode::usersManage, "users.manage"},
    {PermissionCode::permissionsManage, "permissions.manage"},
    {PermissionCode::devicesManage, "devices.manage"},
    {PermissionCode::productsDisponibility, "products.disponibility"},
    {PermissionCode::productsManage, "products.manage"},
    {PermissionCode::cashSessionOpen, "cash.session.open"},
    {PermissionCode::cashSessionClose, "cash.session.close"},
    {PermissionCode::cashMovementApport, "cash.movement.apport"},
    {PermissionCode::cashMovementSortie, "cash.movement.sortie"},
    {PermissionCode::cashMovementDepotCoffre, "cash.movement.depot_coffre"},
    {PermissionCode::cashMovementRetraitCoffre, "cash.movement.retrait_coffre"},
    {PermissionCode::cashHistoryView, "cash.history.view"},
    {PermissionCode::archiveGenerate, "archive.generate"},
    {PermissionCode::archiveDownload, "archive.download"},
    {PermissionCode::archiveList, "archive.list"},
    {PermissionCode::archiveVerify, "archive.verify"},
    {PermissionCode::archiveDelete, "archive.delete"},
    {PermissionCode::jetRead, "jet.read"},
    {PermissionCode::jetExport, "jet.export"},
    {PermissionCode::jefRead, "jef.read"},
    {PermissionCode::jefExport, "jef.export"},
    {PermissionCode::fecExport, "fec.export"},
    {PermissionCode::ca3Read, "ca3.read"},
    {PermissionCode::ca3Finalize, "ca3.finalize"},
    {PermissionCode::relancesRead, "relances.read"},
    {PermissionCode::relancesConfig, "relances.config"},
    {PermissionCode::relancesSendManual, "relances.send_manual"},
    {PermissionCode::relancesDeactivateFacture, "relances.deactivate_facture"},
    {PermissionCode::integrityRead, "integrity.read"},
    {PermissionCode::integrityVerify, "integrity.verify"},
    {PermissionCode::attestationsRead, "attestations.read"},
    {PermissionCode::attestationsEmit, "attestations.emit"},
    {PermissionCode::attestationsConfig, "attestations.config"},
    {PermissionCode::attestationsRevoke, "attestations.revoke"},
    {PermissionCode::fournisseursManage, "fournisseurs.manage"},
    {PermissionCode::fournisseursRead, "fournisseurs.read"},
    {PermissionCode::stockDashboardView, "stock.dashboard.view"},
    {PermissionCode::stockManage, "stock.manage"},
    {PermissionCode::stockRead, "stock.read"},
    {PermissionCode::bonCommandeManage, "bonCommande.manage"},
    {PermissionCode::bonCommandeRead, "bonCommande.read"},
    {PermissionCode::bonReceptionManage, "bonReception.manage"},
    {PermissionCode::bonReceptionRead, "bonReception.read"},
    {PermissionCode::facturesManage, "factures.manage"},
    {PermissionCode::facturesRead, "factures.read"},
    {PermissionCode::inventaireRegister, "inventaire.register"},
    {PermissionCode::dashboardView, "dashboard.view"},
    {PermissionCode::reservationRead, "reservation.read"},
    {PermissionCode::reservationManage, "reservation.manage"},
    {PermissionCode::referralView, "referral.view"},
    {PermissionCode::referralManage, "referral.manage"},
    {PermissionCode::clickCollectRead, "clickCollect.read"},
    {PermissionCode::clickCollectManage, "clickCollect.manage"},
    {PermissionCode::loyaltyRead, "loyalty.read"},
    {PermissionCode::loyaltyManage, "loyalty.manage"},
    {PermissionCode::paiementsFournisseurManage, "paiementsFournisseur.manage"},
    {PermissionCode::paiementsFournisseurExecute, "paiementsFournisseur.execute"},
    {PermissionCode::achatsRead, "achats.read"},
    {PermissionCode::achatsManage, "achats.manage"},
    {PermissionCode::reservationCharge, "reservation.charge"},
};

// The set of codes granted to the current user; only membership counts.
using PermissionSet = QSet<PermissionCode>;

// Reverses permissionCodeFromWire() for codes in the table: "jet.read" reads as jetRead, which
// writes "jet.read" again.
QString wireCode(PermissionCode code);
// An unknown wire code reads as `unknown`.
PermissionCode permissionCodeFromWire(QStringView wire);
// Every code of the table (not `unknown`), in declaration order.
const QList<PermissionCode>& allPermissionCodes();

}  // namespace tavik
