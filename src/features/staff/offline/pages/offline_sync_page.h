#pragma once

// "/staff/offline/sync": the sales of the offline outbox that still need attention, grouped by
// what must be done about them, with a replay ("Relancer la synchro") and the abandon of one
// entry for good (confirmed, and logged by the outbox). Abandoning sales is reserved to those who
// may close the cash session: without that permission the page shows only a refusal.
//
//   new OfflineSyncPage(scope)   // the route "staff-offline-sync" shows it; it takes no parameter

#include "core/offline/offline_models.h"
#include "core/offline/offline_outbox_store.h"
#include "platform/state/state.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tavik {
class KitButton;
class PullToRefresh;
}  // namespace tavik

namespace tavik::offline {

class OfflineSyncPage : public QWidget {
    Q_OBJECT

  public:
    explicit OfflineSyncPage(Scope scope, QWidget* parent = nullptr);
    ~OfflineSyncPage() override;

    bool isSyncing() const { return syncing_; }
    // Reads the outbox again and shows it.
    void reload();

    // The entry belongs to another establishment than the current one (none: no).
    bool autreEtablissement(const OfflineOutboxEntry& entry) const;

  private:
    void resynchroniser();
    void abandonner(const OfflineOutboxEntry& entry);
    void abandonnerIllisible(const UnreadableOutboxItem& item);
    void showAllowed(bool allowed);
    void fill(const QList<OfflineOutboxEntry>& entries, const QList<UnreadableOutboxItem>& unreadable);
    QWidget* entryCard(const OfflineOutboxEntry& entry, bool canAbandon);
    QWidget* unreadableCard(const UnreadableOutboxItem& item);
    // `tone` names the dot's colour in the page's sheet.
    QWidget* sectionHeader(const QString& title, int count, const QColor& color, const char* tone);
    QWidget* emptyState();
    QWidget* errorState();

    Scope scope_;
    bool syncing_ = false;
    std::optional<bool> allowed_;
    std::optional<QString> restoId_;
    QStackedWidget* stack_ = nullptr;
    QWidget* content_ = nullptr;
    QLabel* refusal_ = nullptr;
    KitButton* resync_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PullToRefresh* pull_ = nullptr;
};

// "Vente comptoir" / "Encaissement commande".
QString kindLabel(OfflineKind kind);
// "En attente", "Synchronisation…", "Synchronisé", "Conflit", "Échec", "Irrécupérable".
QString statusLabel(OfflineEntryStatus status);
// The capture time in local time, "09h05".
QString captureTime(const QDateTime& capturedAt);

}  // namespace tavik::offline
