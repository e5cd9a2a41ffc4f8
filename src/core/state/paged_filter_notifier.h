#pragma once

// The filter of a server-paged list (pages of 50): its paging operations, written once for every
// list whose filter record holds an `offset`. Each operation replaces the record; none talks to
// the server: the list's provider watches the record and asks again.

#include "core/state/current_context_providers.h"
#include "core/utils/paged_offset.h"
#include "platform/state/notifier.h"

#include <optional>

namespace tavik {

template <class S>
class PagedFilterNotifier : public Notifier<S> {
  public:
    // 50 further when that stays below the total.
    void pageSuivante(qint64 total) { setOffset(offsetPageSuivante(this->state().offset, total)); }
    // For a list asked one row more than it shows: 50 further when the last answer held more
    // than a page.
    void pageSuivanteSurplus(qint64 lignesRecues) {
        setOffset(offsetPageSuivanteSurplus(this->state().offset, lignesRecues));
    }
    // 50 back, not below 0; always writes a new record.
    void pagePrecedente() { setOffset(offsetPagePrecedente(this->state().offset)); }
    // Offset 0, other fields kept; nothing at all when already there (no new request).
    void revenirPremierePage() {
        if (this->state().offset != 0) {
            setOffset(0);
        }
    }
    // Back onto the last page when the total shrank under the offset; the pages call it with the
    // total of every answer.
    void recalerSurTotal(qint64 total) {
        const qint64 recale = offsetRecale(this->state().offset, total);
        if (recale != this->state().offset) {
            setOffset(recale);
        }
    }

  protected:
    // Called from build: back to the first page whenever the current restaurant changes.
    void suivreLeRestaurant(Ref& ref) {
        ref.listen(currentRestoIdProvider, [this](const std::optional<std::optional<QString>>& previous,
                                                  const std::optional<QString>& next) {
            if (previous && *previous != next) {
                revenirPremierePage();
            }
        });
    }

    void setOffset(qint64 offset) {
        S next = this->state();
        next.offset = offset;
        this->setState(next);
    }
};

}  // namespace tavik
