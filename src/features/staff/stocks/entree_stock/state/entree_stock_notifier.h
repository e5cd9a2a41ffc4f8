#pragma once

// The state holder of one goods-receipt check, keyed by what opened it: loads the lines, keeps
// the user's edits and submits the entry, every attempt with the key made when it was built (a
// replay is recognised by the server). Answers that arrive once it is released are dropped.

#include "core/state/form_notifier.h"
#include "features/staff/stocks/entree_stock/state/entree_stock_args.h"
#include "features/staff/stocks/entree_stock/state/entree_stock_state.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavik::stocks {

enum class EntreeStockSubmitStatut { succes, surReception, erreur };

struct EntreeStockSubmitResult {
    std::optional<QString> message{};  // French; none: nothing to show
    EntreeStockSubmitStatut statut = EntreeStockSubmitStatut::erreur;
    bool operator==(const EntreeStockSubmitResult&) const = default;
};

// "es-<microseconds since the epoch>-<12 lower-case hex digits>".
QString nouvelleCleEntreeStock(qint64 epochMicroseconds);

class EntreeStockNotifier : public FormNotifier<EntreeStockState> {
  public:
    explicit EntreeStockNotifier(EntreeStockArgs args) : args_(std::move(args)) {}

    EntreeStockState build(Ref& ref) override;

    const EntreeStockArgs& args() const { return args_; }

    // Loads the lines while the state says it is loading; otherwise does nothing.
    QCoro::Task<> charger();
    // Back to loading (keeping the lines shown), then loads.
    QCoro::Task<> recharger();

    // An index outside the lines changes nothing.
    void updateLigneQty(int index, double quantite);
    void updateLignePrix(int index, double prix);
    // Binds the line to another article; the former article's container goes with it.
    void updateLigneArticle(int index, QString id, QString libelle, QString unite);
    void updateLigneNote(int index, std::optional<QString> note);
    // Every line with an article takes its expected quantity (lines checked by hand included).
    void marquerToutConforme();

    // Submits the lines of the moment; refuses (erreur, no message) while a submission runs.
    QCoro::Task<EntreeStockSubmitResult> valider(bool confirmSurReception = false);

  private:
    template <class Edit>
    void remplacerLigne(int index, Edit edit);

    EntreeStockArgs args_;
};

extern const NotifierProviderFamily<EntreeStockNotifier, EntreeStockArgs> entreeStockNotifierProvider;

}  // namespace tavik::stocks
