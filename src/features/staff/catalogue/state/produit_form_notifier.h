#pragma once

// The product page's form: one ProduitFormState replaced by a changed copy on every edit, the
// background work that settles its VAT rates and its sales account, its composition, its image,
// its checks and its saving.

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/models/catalogue_picker_records.h"
#include "core/state/form_notifier.h"
#include "features/staff/catalogue/models/produit_detail.h"
#include "features/staff/catalogue/state/produit_form_state.h"
#include "features/staff/catalogue/state/saved_image_removal.h"
#include "platform/state/notifier.h"

#ifndef Q_MOC_RUN
#include <coroutine>
#endif

namespace tavik::catalogue {

// The section every plain product starts with.
inline constexpr char16_t kDefaultSectionName[] = u"Composant(s)";

class ProduitFormNotifier : public FormNotifier<ProduitFormState> {
  public:
    // ---- loading and accounting ----
    // Replaces the whole state from the product being edited, then settles its sales account and
    // its two VAT rates in the background.
    void init(const ProduitDetail& produit);
    // An empty composition gets the default section.
    void seedDefaultSection();
    // A product made from a stock article: named after it, the article its only component.
    void prefillFromInventoryItem(const CatalogueInventoryItem& item);
    // Waits for the running suggestion of the sales account and, if no account is set yet, asks
    // once more; nothing for the sale type "autre".
    QCoro::Task<> ensureCompteVenteResolu();

    // ---- composition ----
    void addSection(const QString& nom);
    void removeSection(int index);
    void setSectionQtyMin(int index, double value);
    void setSectionQtyMax(int index, double value);
    void addComponent(int sectionIndex, const CatalogueInventoryItem& item);
    void removeComponent(int sectionIndex, int componentIndex);
    void setComponentQuantite(int sectionIndex, int componentIndex, double value);
    void setComponentPrixExtra(int sectionIndex, int componentIndex, double value);
    // Switches the customisable mode; the composition starts over either way.
    void togglePerso();

    // ---- setters ----
    void setNom(const QString& nom);
    void setDescription(const QString& description);
    void setPrix(const QString& prix);
    void setHhPrix(const QString& hhPrix);
    void toggleHappyHour();
    void setTva(const Tva& tva);
    // None: the same rate as on the premises.
    void setTvaEmporter(const std::optional<Tva>& tva);
    void setCategorie(const std::optional<QString>& id, const std::optional<QString>& libelle);
    void setAllergenes(const QList<CatalogueAllergene>& allergenes);
    // Another type starts a new suggestion of the sales account.
    void setTypeVente(TypeProduitVente typeVente);
    void toggleDisponible();
    void setCatalogVisibility(CatalogVisibility visibility);
    void toggleCuisine();
    void setPrepStations(const QStringList& ids);
    // An account chosen by the user.
    void setLigneCompte(const std::optional<QString>& id, const std::optional<QString>& label);
    void setTempsPreparation(std::optional<qint64> seconds);
    void setTempsCuisson(std::optional<qint64> seconds);

    // ---- image ----
    // Stores the image in the media store and keeps its address; false (logged) on any failure.
    QCoro::Task<bool> uploadImage(QByteArray bytes, QString fileName, std::optional<QString> mimeType);
    // Forgets the image's address; false without an image or on failure. An image uploaded during
    // this visit is deleted at once; the edited product's own image only once the save succeeds.
    QCoro::Task<bool> deleteImage();

    // ---- checks and saving ----
    // Replaces the field errors with those found (clearing the global error); true without any.
    bool validate();
    // Creates the product (none) or updates the one given; false with the errors in the state.
    QCoro::Task<bool> submit(std::optional<ProduitDetail> produit);

    // The request the form would send for a restaurant.
    ProduitRequest toRequest(const QString& restoId) const;

    // The key of the creation being attempted (kept across failed attempts).
    const std::optional<QString>& createIdempotencyKey() const { return createIdempotencyKey_; }

  private:
    // A suggestion in flight, which any number of waiters may await (`co_await run->done()`,
    // holding the run meanwhile).
    class SuggestionRun {
      public:
        struct Awaiter {
            SuggestionRun* run;
            bool await_ready() const noexcept { return run->done_; }
            void await_suspend(std::coroutine_handle<> waiter) { run->waiters_.push_back(waiter); }
            void await_resume() const noexcept {}
        };
        bool isDone() const { return done_; }
        void finish();
        Awaiter done() { return Awaiter{this}; }

      private:
        bool done_ = false;
        std::vector<std::coroutine_handle<>> waiters_;
    };

    // Publishes the state changed by `change`.
    template <class F>
    void patch(F&& change) {
        ProduitFormState next = state();
        change(next);
        setState(std::move(next));
    }
    QCoro::Task<> resolveTvaFromId(std::optional<QString> id, bool emporter);
    std::shared_ptr<SuggestionRun> loadCompteVenteAuto();
    QCoro::Task<> runLoadCompteVenteAuto(int seq, std::shared_ptr<SuggestionRun> run);
    // No account for the type: the automatic account goes, the user's stays.
    void applyCompteVenteIndisponible(bool unavailable);
    void patchSection(int index, const std::function<SectionComponentRequest(SectionComponentRequest)>& f);
    void patchComponent(int sectionIndex, int componentIndex,
                        const std::function<ProductComponentRequest(ProductComponentRequest)>& f);

    std::optional<QString> createIdempotencyKey_;
    SavedImageRemoval savedImage_;
    int compteVenteAutoSeq_ = 0;
    std::shared_ptr<SuggestionRun> compteVenteAutoRun_;
};

// Dropped when the product page closes: each opening starts from the default form.
extern const NotifierProvider<ProduitFormNotifier> produitFormNotifierProvider;

// A price or a quantity as written in a field: the shortest decimal text, a whole number without
// decimals (12 for 12.0, 12.5).
QString doubleToInput(double value);
// A price typed in a field: trimmed, commas read as points; none when it is not a number.
std::optional<double> readPrice(const QString& text);
// A whole number typed in a field: trimmed; none when empty or not a whole number.
std::optional<qint64> intOrNull(const QString& text);

}  // namespace tavik::catalogue
