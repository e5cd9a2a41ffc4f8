#pragma once

// The staff area's navigation table: eight titled sections of entries (some grouping
// sub-entries), the publisher's entry, the retracted sidebar's quick list, and the rule that
// picks the entry owning the current location.
//
//   for (const SidebarSection& section : kSidebarSections()) { ... }
//   const bool active = isSidebarEntryActive(entry.routePath, u"/staff/pos/mobile"_s);

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace tavik::shell {

// The icon an entry shows, named after what it depicts; the sidebar draws it from the kit's set.
enum class SidebarIcon {
    dashboard,
    liveTv,
    addShoppingCart,
    soupKitchen,
    roomService,
    event,
    takeout,
    loyalty,
    receipt,
    summarize,
    savings,
    currencyExchange,
    discount,
    volunteerActivism,
    business,
    agedBalance,
    reminders,
    sentInvoices,
    menuBook,
    happyHour,
    tables,
    qrCode,
    people,
    stockDashboard,
    movements,
    inventory,
    suppliers,
    purchaseOrders,
    invoices,
    accountingExport,
    vatReturn,
    journals,
    archives,
    balance,
    eventLog,
    settings,
    info,
    liveHelp,
    brightness,
    shield,
};

// The pseudo-route of the dark-mode switch, which navigates nowhere.
inline const QString kThemeTogglePath = QStringLiteral("#theme-toggle");

struct EntryDef {
    SidebarIcon icon = SidebarIcon::dashboard;
    QString label{};
    // None for a group that only holds sub-entries.
    std::optional<QString> routePath{};
    // Drawn without its icon (sub-entries are indented under their group instead).
    bool hideIcon = false;
    // None or empty for an ordinary entry.
    std::optional<QList<EntryDef>> subEntries{};

    bool hasSubEntries() const { return subEntries && !subEntries->isEmpty(); }
    // "EntryDef(icon: ..., label: ..., routePath: ..., hideIcon: ..., subEntries: ...)".
    QString toString() const;

    bool operator==(const EntryDef&) const = default;
};

size_t qHash(const EntryDef& entry, size_t seed = 0);

struct SidebarSection {
    // The section's caption, upper-case.
    QString title{};
    QList<EntryDef> entries{};

    bool operator==(const SidebarSection&) const = default;
};

// The eight sections, in display order.
const QList<SidebarSection>& kSidebarSections();
// "Tavik Admin", shown first to the publisher's staff; in no section and not registered.
const EntryDef& kTavikAdminEntry();
// The retracted sidebar's entries: the first kRetractedUpperCount at the top, the rest at the bottom.
const QList<EntryDef>& kRetractedEntries();
inline constexpr int kRetractedUpperCount = 5;

// Every route of the sections and their sub-entries (43 paths, the theme switch's among them).
const QSet<QString>& sidebarRoutePaths();

// Whether the entry of `path` owns `current` (the matched location): the same path, or a location
// below it ("/" boundary) that no longer registered path owns. False for an entry without route.
bool isSidebarEntryActive(const std::optional<QString>& path, const QString& current);

}  // namespace tavik::shell
