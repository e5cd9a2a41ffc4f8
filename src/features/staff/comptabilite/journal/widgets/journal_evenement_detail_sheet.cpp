/*
 * Lays out one journal event as a column of labelled fields in a sheet, and adds or removes the
 * history of its object on demand. The constructor fills the column once and gives the footer its
 * actions; toggleHistorique then alternates between building a section around a
 * JournalHistoriqueBloc and deleting it. The block listens to the history provider and redraws
 * itself for loading, failure and data. Sheet and block build the provider's key in the same way,
 * and historique_ doubles as the shown-or-hidden state.
 */
#include "features/staff/comptabilite/journal/widgets/journal_evenement_detail_sheet.h"

#include "core/api/app_exception.h"
#include "core/utils/date_format.h"
#include "features/staff/comptabilite/journal/state/journal_evenements_providers.h"
#include "features/staff/comptabilite/journal/utils/journal_evenements_libelles.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/choice_circle.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// One field: a small muted label above its value, the value selectable.
QWidget* journalChamp(const QString& etiquette, const QString& valeur, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* champ = new QWidget(parent);
    champ->setObjectName(u"journalChamp"_s);
    // The label is also kept as a dynamic property, so a field can be told apart without searching
    // its child labels.
    champ->setProperty("etiquette", etiquette);
    auto* colonne = new QVBoxLayout(champ);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(space::s2);
    colonne->addWidget(
        kitLabel(etiquette, t.bodySmall.withColor(c.textSecondary), champ, u"journalChampEtiquette"_s));
    QLabel* texte = kitLabel(valeur, t.bodyMedium.withColor(c.textPrimary), champ, u"journalChampValeur"_s);
    texte->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    colonne->addWidget(texte);
    return champ;
}

QLabel* journalTitreBloc(const QString& texte, QWidget* parent) {
    return kitLabel(texte, textStyles(parent).labelSmall.weight(600).withColor(colors(parent).textSecondary),
                    parent, u"journalDetailTitreBloc"_s);
}

// The history's marker: a filled radio mark for the open event, an empty circle for the others.
class JournalMarqueHistorique : public QWidget {
  public:
    JournalMarqueHistorique(bool courant, QWidget* parent) : QWidget(parent), courant_(courant) {
        setFixedSize(14, 14);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = colors(this);
        // One call draws both states: 1.0 for the open event, 0.0 for the others. The inset leaves
        // 12 by 12 pixels of the 14, so the border is not cut at the widget's edge.
        paintChoiceCircle(
            painter, QRectF(rect()).adjusted(1, 1, -1, -1), courant_ ? 1.0 : 0.0,
            {.selected = c.accent, .border = c.textTertiary, .mark = c.onAccent, .borderWidth = 1.5});
    }

  private:
    bool courant_;
};

// The events of the sheet's object, loaded while the block lives.
class JournalHistoriqueBloc : public QWidget {
  public:
    // Of the event itself just the id is kept, to mark its own line among those the provider
    // returns.
    JournalHistoriqueBloc(Scope scope, const JournalEvenement& evenement, QWidget* parent)
        : QWidget(parent), evenementId_(evenement.id) {
        setObjectName(u"journalHistorique"_s);
        colonne_ = new QVBoxLayout(this);
        colonne_->setContentsMargins(0, 0, 0, 0);
        colonne_->setSpacing(space::s8);
        // The id comes first and the type second; both are strings, so a swap would still compile.
        // toggleHistorique builds the same key to invalidate it, and the two must stay alike or
        // the wrong entry is refreshed.
        const JournalObjetCle cle{evenement.entityId.value_or(QString()),
                                  evenement.entityType.value_or(QString())};
        // The callback can run before listen returns, so colonne_ has to be ready by now. It is
        // also the sole way the block gets its content.
        scope.listen(
            journalHistoriqueObjetProvider(cle), this,
            [this](const AsyncValue<QList<JournalEvenement>>& value) { showEvenement(value); },
            FireImmediately);
    }

  private:
    void clearAll() {
        // takeAt hands over the layout item but not its widget, so each is disposed of separately.
        // The widget is hidden at once because deleteLater waits for the event loop, and until
        // then it would still be drawn along with the new content.
        while (QLayoutItem* item = colonne_->takeAt(0)) {
            if (QWidget* widget = item->widget()) {
                widget->hide();
                widget->deleteLater();
            }
            delete item;
        }
    }

    // Redraws the whole block for each state received. Loading and failure are dealt with first
    // and return, so value() is read just when there is data.
    void showEvenement(const AsyncValue<QList<JournalEvenement>>& value) {
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        // A reload that reports loading also replaces lines already shown with the spinner.
        if (value.isLoading()) {
            clearAll();
            auto* hote = new QWidget(this);
            auto* ligne = new QVBoxLayout(hote);
            ligne->setContentsMargins(0, space::s16, 0, space::s16);
            auto* anneau = new Spinner(24, 2.5, hote);
            anneau->setColor(c.primary);
            ligne->addWidget(anneau, 0, Qt::AlignCenter);
            colonne_->addWidget(hote);
            return;
        }
        clearAll();
        if (value.hasError()) {
            QString texte = u"L'historique de cet objet n'a pas pu être chargé."_s;
            // The failure is held as an exception pointer, so rethrowing it is the way to learn
            // its type. A 403 gets the text about permission; an AppException with another status,
            // say 500, keeps the general one.
            try {
                std::rethrow_exception(value.error());
            } catch (const AppException& error) {
                if (error.statusCode() == 403) {
                    texte = u"Vous n'avez pas l'autorisation de consulter le journal de cet établissement."_s;
                }
            } catch (...) {
                // Any other failure keeps the general text.
            }
            colonne_->addWidget(
                kitLabel(texte, t.bodySmall.withColor(c.error), this, u"journalHistoriqueErreur"_s));
            return;
        }
        const QList<JournalEvenement>& evenements = value.value();
        if (evenements.isEmpty()) {
            colonne_->addWidget(kitLabel(u"Aucun autre évènement n'est rattaché à cet objet."_s,
                                         t.bodySmall.withColor(c.textSecondary), this));
            return;
        }
        for (const JournalEvenement& evenement : evenements) {
            auto* ligne = new QWidget(this);
            ligne->setObjectName(u"journalHistoriqueLigne"_s);
            // If the answer contains the open event, it is listed with the others and told apart
            // by its id, here and in the marker below.
            ligne->setProperty("courant", evenement.id == evenementId_);
            auto* rangee = new QHBoxLayout(ligne);
            rangee->setContentsMargins(0, 0, 0, 0);
            rangee->setSpacing(space::s10);
            rangee->addWidget(new JournalMarqueHistorique(evenement.id == evenementId_, ligne), 0,
                              Qt::AlignTop);
            auto* textes = new QVBoxLayout;
            textes->setSpacing(space::s2);
            textes->addWidget(kitLabel(libelleTypeEvenementJef(evenement.type),
                                       t.bodyMedium.weight(600).withColor(c.textPrimary), ligne));
            textes->addWidget(kitLabel(formatFRDateHourMin(evenement.eventAt.toString(Qt::ISODateWithMs)),
                                       t.bodySmall.withColor(c.textTertiary), ligne));
            rangee->addLayout(textes, 1);
            colonne_->addWidget(ligne);
        }
    }

    QString evenementId_;
    QVBoxLayout* colonne_;
};

}  // namespace

// Decides whether the history button gets an action. Absent, empty and blank parts count alike: a
// type with an id of two spaces gives false.
bool objetIdentifieJournal(const JournalEvenement& evenement) {
    return !evenement.entityType.value_or(QString()).trimmed().isEmpty() &&
           !evenement.entityId.value_or(QString()).trimmed().isEmpty();
}

// The title reads the evenement parameter while the base class is built, which happens before the
// members are initialised and so before the move into evenement_. From then on the parameter is
// moved from, which is why the body reads evenement_ throughout.
JournalEvenementDetailSheet::JournalEvenementDetailSheet(Scope scope, JournalEvenement evenement,
                                                         JournalAuteurs auteurs, QWidget* parent)
    : CoffreSheetCard(u"journalEvenementDetail"_s, kLargeur,
                      {.title = libelleTypeEvenementJef(evenement.type), .closeButton = false}, kHauteurMax,
                      parent),
      scope_(scope),
      evenement_(std::move(evenement)) {
    addFixedUnderHeader(new KitDivider(nullptr, &AppColors::border));

    QWidget* contenu = bodyContent();
    QVBoxLayout* colonne = body();
    colonne->setSpacing(space::s10);
    colonne->addWidget(journalChamp(
        u"Quand"_s, formatFRDateHourMin(evenement_.eventAt.toString(Qt::ISODateWithMs)), contenu));
    colonne->addWidget(journalChamp(u"Qui"_s, libelleAuteurJournal(evenement_.idUser, auteurs), contenu));
    colonne->addWidget(journalChamp(u"Sur quoi"_s, libelleObjetJef(evenement_.entityType), contenu));
    colonne->addWidget(journalChamp(u"Niveau"_s, libelleNiveauJef(evenement_.niveau), contenu));
    // Message, version and technical details get no field when they are absent or empty, whereas
    // the four fields above are present for any event.
    if (!evenement_.message.isEmpty()) {
        colonne->addWidget(journalChamp(u"Détail"_s, evenement_.message, contenu));
    }
    if (evenement_.appVersion && !evenement_.appVersion->isEmpty()) {
        colonne->addWidget(journalChamp(u"Version"_s, *evenement_.appVersion, contenu));
    }
    // The labels come from keys, so the context must be an object. The size test avoids a heading
    // with nothing under it.
    if (evenement_.context && evenement_.context->isObject() && evenement_.context->view().size() > 0) {
        const JsonView details = evenement_.context->view();
        colonne->addWidget(journalTitreBloc(u"DÉTAILS TECHNIQUES"_s, contenu));
        for (qsizetype i = 0; i < details.size(); ++i) {
            colonne->addWidget(journalChamp(libelleCleContexteJef(details.keyAt(i)),
                                            texteValeurContexteJef(details.valueAt(i)), contenu));
        }
    }
    // Takes up the spare height so the fields stay at the top. It must remain the last item,
    // because toggleHistorique inserts the history just before it.
    colonne->addStretch(1);

    // Without an identified object the primary action is left empty, so toggleHistorique is never
    // started with a blank key.
    pied_ = new TavikSheetFooter({.primaryLabel = u"Historique de cet objet"_s,
                                  .onPrimary = objetIdentifieJournal(evenement_)
                                                   ? TavikSheetFooter::Action([this] { toggleHistorique(); })
                                                   : TavikSheetFooter::Action(),
                                  .cancelLabel = u"Fermer"_s,
                                  .onCancel = [this] { closeTavikModal(this); }},
                                 this);
    pied_->setObjectName(u"journalDetailPied"_s);
    footer()->addWidget(pied_);
}

// Switches between two states, told by historique_: a null pointer means hidden, so this call
// builds the section; otherwise it removes it. The footer's label follows each change.
void JournalEvenementDetailSheet::toggleHistorique() {
    QVBoxLayout* colonne = body();
    // The click comes from the footer, which lies outside the section, so the immediate delete
    // does not destroy the widget that is sending it.
    if (historique_) {
        // Hidden: what was loaded goes with the block at once, so showing it again asks anew.
        delete historique_;
        // Must be reset with the delete: historiqueAffiche and the next toggle both test this
        // pointer.
        historique_ = nullptr;
        pied_->setPrimaryLabel(u"Historique de cet objet"_s);
        return;
    }
    if (historiqueDejaMontre_) {
        // The read of the former showing may outlive its block for a moment: asked anew.
        scope_.invalidate(journalHistoriqueObjetProvider(JournalObjetCle{
            evenement_.entityId.value_or(QString()), evenement_.entityType.value_or(QString())}));
    }
    // Set at the first showing and not reset on hiding, so the first showing goes without the
    // invalidation and each later one performs it.
    historiqueDejaMontre_ = true;
    historique_ = new QWidget(bodyContent());
    historique_->setObjectName(u"journalHistoriqueSection"_s);
    auto* section = new QVBoxLayout(historique_);
    section->setContentsMargins(0, 0, 0, 0);
    section->setSpacing(space::s10);
    section->addSpacing(space::s16);
    section->addWidget(new KitDivider(historique_, &AppColors::border));
    section->addSpacing(space::s16);
    section->addWidget(journalTitreBloc(u"HISTORIQUE DE CET OBJET"_s, historique_));
    // The block starts to listen in its constructor, so the invalidation above has to come before
    // this line for a repeated showing to ask anew.
    section->addWidget(new JournalHistoriqueBloc(scope_, evenement_, historique_));
    // The index is that of the trailing stretch. With seven items in the column the stretch is at
    // 6; the section goes in at 6 and pushes the stretch to 7.
    colonne->insertWidget(colonne->count() - 1, historique_);
    pied_->setPrimaryLabel(u"Masquer l'historique"_s);
}

// The scope, the names and the event are taken by value, so the coroutine's frame holds them and
// the caller's own copies need not outlast the call.
QCoro::Task<> showJournalEvenementDetail(Scope scope, QWidget* context, JournalAuteurs auteurs,
                                         JournalEvenement evenement) {
    auto ouverture = showTavikModal(
        context,
        std::make_unique<JournalEvenementDetailSheet>(scope, std::move(evenement), std::move(auteurs)),
        {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_await ouverture;
}

}  // namespace tavik::comptabilite
