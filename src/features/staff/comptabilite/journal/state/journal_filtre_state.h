#pragma once

// The filter and position of the event journal, kept for the application's life: leaving the
// journal and coming back shows the same criteria and page; a change of establishment clears them.

#include "core/state/paged_filter_notifier.h"
#include "platform/state/state.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

struct JournalFiltreState {
    std::optional<QDate> debut;  // set together with `fin`
    std::optional<QDate> fin;    // inclusive
    std::optional<QString> niveau;
    std::optional<QString> type;
    std::optional<QString> idUser;
    qint64 offset = 0;  // a multiple of 50
    bool operator==(const JournalFiltreState&) const = default;
    size_t hashCode() const;
    QString toString() const;

    // A first day, a level, a type or a user (the page alone is no criterion).
    bool aDesCriteres() const;
};

size_t qHash(const JournalFiltreState& state, size_t seed = 0);

class JournalFiltreNotifier : public PagedFilterNotifier<JournalFiltreState> {
  public:
    JournalFiltreState build(Ref& ref) override;

    // Each criterion change goes back to the first page; none clears the criterion.
    void setType(const std::optional<QString>& type);
    void setNiveau(const std::optional<QString>& niveau);
    void setUtilisateur(const std::optional<QString>& idUser);
    void setPeriode(const QDate& debut, const QDate& fin);
    void reinitialiser();
    // Given the length of the last answer (up to 51 rows): 50 further when it held a further page.
    void pageSuivante(qint64 lignesRecues) { pageSuivanteSurplus(lignesRecues); }
};

extern const NotifierProvider<JournalFiltreNotifier> journalFiltreProvider;

}  // namespace tavik::comptabilite
