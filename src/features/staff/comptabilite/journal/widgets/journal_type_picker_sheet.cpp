/*
 * Offers the event types as a searchable list with a single choice, returned when the user applies
 * it. The state is selection_ and the text of the search field: a tap goes from the row through
 * choisir to rebuild, a typed letter goes to rebuild directly, and rebuild recreates the list from
 * those two. An empty selection_ stands for all events. The footer closes the modal with or
 * without a value, and showJournalTypePicker passes the result to its caller.
 */
#include "features/staff/comptabilite/journal/widgets/journal_type_picker_sheet.h"

#include "features/staff/comptabilite/journal/utils/journal_evenements_libelles.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/choice_circle.h"
#include "shared/widgets/list_search_field.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// The radio mark of a type row, filled in the accent colour when selected.
class JournalMarqueType : public QWidget {
  public:
    JournalMarqueType(bool choisi, QWidget* parent) : QWidget(parent), choisi_(choisi) {
        setFixedSize(20, 20);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = colors(this);
        paintChoiceCircle(painter, QRectF(rect()).adjusted(1, 1, -1, -1), choisi_ ? 1.0 : 0.0,
                          {.selected = c.accent, .border = c.textTertiary, .mark = c.onAccent});
    }

  private:
    bool choisi_;
};

// One row of the picker: the mark and the label, semi-bold when selected. A tap selects it.
class JournalLigneType : public QWidget {
  public:
    // The selected state is fixed when the row is built: a change of selection makes new rows
    // instead of updating these.
    JournalLigneType(const QString& code, const QString& libelle, bool choisi,
                     std::function<void(QString)> onTap, QWidget* parent)
        : QWidget(parent), code_(code), onTap_(std::move(onTap)) {
        setObjectName(u"journalLigneType"_s);
        setProperty("code", code);
        setProperty("choisi", choisi);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(space::s4, space::s8, space::s4, space::s8);
        row->setSpacing(space::s12);
        row->addWidget(new JournalMarqueType(choisi, this), 0, Qt::AlignVCenter);
        auto* label = new WrapLabel(libelle, this);
        label->setWordWrap(true);
        const AppTextStyle style = textStyles(this).bodyMedium.withColor(colors(this).textPrimary);
        (choisi ? style.weight(600) : style).applyTo(label);
        row->addWidget(label, 1);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            // This call ends in rebuild, which discards the list holding this very row. The row
            // survives until the handler returns because the list is removed with deleteLater.
            onTap_(code_);
        }
    }

  private:
    QString code_;
    std::function<void(QString)> onTap_;
};

}  // namespace

// An absent current type becomes the empty string, which selects the row for all events.
JournalTypePickerSheet::JournalTypePickerSheet(const std::optional<QString>& courant, QWidget* parent)
    : CoffreSheetCard(u"journalTypePicker"_s, kLargeur,
                      {.title = u"Type d'évènement"_s, .closeButton = false}, kHauteur, parent),
      selection_(courant.value_or(QString())) {
    // The list is all here: it follows each letter typed.
    auto* recherche = new ListSearchField(
        u"Rechercher un évènement…"_s, QString(), nullptr, [this](const QString&) { rebuild(); },
        [this] { rebuild(); }, ListSearchOptions::pickerSearch());
    recherche_ = recherche->edit();
    recherche_->setObjectName(u"journalTypeRecherche"_s);
    addFixedUnderHeader(recherche, new KitDivider(nullptr, &AppColors::border));

    auto* hote = new QWidget(bodyContent());
    // The list has a host of its own, so rebuild replaces it without touching the stretch below or
    // the search field, which keeps its text and focus.
    listeHote_ = new QVBoxLayout(hote);
    listeHote_->setContentsMargins(0, 0, 0, 0);
    body()->addWidget(hote);
    body()->addStretch(1);

    auto* pied = new TavikSheetFooter({.primaryLabel = u"Appliquer"_s,
                                       .onPrimary = [this] { closeTavikModal(this, selection_); },
                                       .cancelLabel = u"Annuler"_s,
                                       .onCancel = [this] { closeTavikModal(this); }},
                                      this);
    pied->setObjectName(u"journalTypePickerPied"_s);
    footer()->addWidget(pied);
    // Has to follow the setup above, since it reads recherche_ and adds to listeHote_.
    rebuild();
}

// The choice stays inside the sheet until it is applied; here it just moves the mark.
void JournalTypePickerSheet::choisir(const QString& code) {
    selection_ = code;
    rebuild();
}

// Recreates every row for each letter or tap. A search leaves selection_ alone, so a chosen type
// that the search filters out of sight is still the one that would be applied.
void JournalTypePickerSheet::rebuild() {
    // Hidden at once so that the old and new lists are not seen together, but deleted later
    // because the call may come from one of its rows.
    if (liste_) {
        liste_->hide();
        liste_->deleteLater();
    }
    // listeHote_ is a layout, so the parent has to be the widget it lays out, the host made in the
    // constructor.
    liste_ = new QWidget(listeHote_->parentWidget());
    auto* colonne = new QVBoxLayout(liste_);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    listeHote_->addWidget(liste_);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const QList<SectionTypesJef> sections = typesEvenementJefPourRecherche(recherche_->text());
    // With no match the method stops here, so the row for all events is left out as well.
    if (sections.isEmpty()) {
        auto* vide = new WrapLabel(u"Aucun évènement ne correspond à cette recherche."_s, liste_);
        vide->setObjectName(u"journalTypeAucun"_s);
        vide->setWordWrap(true);
        vide->setAlignment(Qt::AlignCenter);
        t.bodyMedium.withColor(c.textSecondary).applyTo(vide);
        colonne->addSpacing(space::s48);
        colonne->addWidget(vide);
        return;
    }
    const auto onTap = [this](const QString& code) { choisir(code); };
    // Carries the empty code, so tapping it clears the selection through the same path as any
    // other row.
    colonne->addWidget(
        new JournalLigneType(QString(), u"Tous les évènements"_s, selection_.isEmpty(), onTap, liste_));
    for (const SectionTypesJef& section : sections) {
        auto* titre = new WrapLabel(libelleCategorieEvenementJef(section.first).toUpper(), liste_);
        titre->setObjectName(u"journalTypeSection"_s);
        titre->setWordWrap(true);
        t.labelSmall.weight(600).withColor(c.textSecondary).applyTo(titre);
        colonne->addSpacing(space::s12);
        colonne->addWidget(titre);
        colonne->addSpacing(space::s4);
        for (const QString& code : section.second) {
            colonne->addWidget(
                new JournalLigneType(code, libelleTypeEvenementJef(code), selection_ == code, onTap, liste_));
        }
    }
}

// Gives no value when the sheet is closed without applying, an empty string for all events, and
// otherwise the chosen code. Callers must keep the first two apart.
QCoro::Task<std::optional<QString>> showJournalTypePicker(QWidget* context, std::optional<QString> courant) {
    auto ouverture =
        showTavikModal<QString>(context, std::make_unique<JournalTypePickerSheet>(courant),
                                {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await ouverture;
}

}  // namespace tavik::comptabilite
