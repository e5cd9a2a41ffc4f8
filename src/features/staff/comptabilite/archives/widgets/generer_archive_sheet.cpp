/*
 * Runs the form that asks the server to generate a sealed archive. The constructor computes the
 * period lists and builds one stacked field per kind of period, then a background read of existing
 * archives moves untouched lists to a period not yet archived. Picks change the members and end in
 * refresh, which copies the state to the widgets. Submitting goes from soumettre through valider
 * to send, which closes the dialog with true or shows a message. Coroutines that use the sheet
 * after a wait test a QPointer first, since the dialog may be gone by then.
 */
#include "features/staff/comptabilite/archives/widgets/generer_archive_sheet.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/business_day.h"
#include "features/staff/comptabilite/archives/data/archives_api.h"
#include "features/staff/comptabilite/archives/state/archives_providers.h"
#include "features/staff/comptabilite/archives/utils/archives_format.h"
#include "features/staff/comptabilite/archives/utils/archives_periode_options.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_notice.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/date_range/date_range_picker.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

QLabel* generationIcone(KitIcon icone, const QColor& couleur, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(kitIconForButton(icone, 20, couleur, couleur).pixmap(20, 20));
    label->setFixedSize(20, 20);
    return label;
}

// Turns a failed request into the sentence shown in the sheet. A network failure is tested first,
// because the outcome is then unknown: the server may still be working, and the text asks the user
// to refresh the list before trying again.
QString messageEchecGeneration(const AppException& e) {
    if (e.kind() == AppErrorKind::network) {
        return u"La connexion a été interrompue. La génération se poursuit probablement sur le serveur : "
               "actualisez la liste dans un instant avant de la relancer."_s;
    }
    // An exception without a status code counts as 0 and, like a status not listed here, ends at
    // the general failure text below the switch.
    switch (e.statusCode().value_or(0)) {
        case 400:
            return u"La période demandée est incomplète. Vérifiez le mois, le trimestre, l'année ou les deux "
                   "dates choisies."_s;
        case 403:
            return u"Vous n'avez pas l'autorisation de générer une archive pour cet établissement."_s;
        case 404:
            return u"Établissement introuvable."_s;
        // The error code is looked at for this status only; a code not listed gets the general
        // refusal, so a new server code still gives the user a message.
        case 422:
            if (e.code() == u"ARCHIVE_PERIODE_DEJA_ARCHIVEE"_s) {
                return u"Cette période est déjà archivée et scellée : une archive scellée ne se refait pas. "
                       u"Choisissez une période qui n'a pas encore d'archive."_s;
            }
            if (e.code() == u"PERIODE_HORS_EXERCICE"_s) {
                return u"Cette période précède le premier exercice tenu dans Tavik : elle ne contient aucune "
                       u"pièce à archiver."_s;
            }
            if (e.code() == u"PERIODE_NON_CLOSE"_s) {
                return u"Cette période n'est pas encore close : seule une période terminée peut être "
                       u"archivée."_s;
            }
            return u"La période demandée n'est pas acceptée par le serveur. Vérifiez les dates choisies."_s;
        default:
            break;
    }
    return u"La génération de l'archive a échoué. L'archive apparaît dans la liste en « Échec » : vous "
           u"pouvez "
           "la relancer sur la même période."_s;
}

// The days of the period an option stands for (a month, a quarter or a year): its first day and
// the first day after it.
std::optional<std::pair<QDate, QDate>> joursOption(TypeArchive type, const QString& valeur) {
    // Each type reads the value with its own parser. A value that doesn't parse leaves the switch
    // and gives none, and so does a type without an option list, such as adHoc.
    switch (type) {
        case TypeArchive::mensuelle:
            if (const std::optional<ArchiveMois> m = parseArchiveMois(valeur)) {
                const QDate debut(m->annee, m->mois, 1);
                return std::pair{debut, debut.addMonths(1)};
            }
            break;
        case TypeArchive::trimestrielle:
            if (const std::optional<ArchiveTrimestre> t = parseArchiveTrimestre(valeur)) {
                // Quarter 3 starts in month 3 * (3 - 1) + 1 = 7, so 2026-T3 runs from 1 July to 1
                // October, the end excluded.
                const QDate debut(t->annee, 3 * (t->trimestre - 1) + 1, 1);
                return std::pair{debut, debut.addMonths(3)};
            }
            break;
        case TypeArchive::annuelle:
            if (const std::optional<int> a = parseArchiveAnnee(valeur)) {
                return std::pair{QDate(*a, 1, 1), QDate(*a + 1, 1, 1)};
            }
            break;
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace

// Walks the options in their given order and returns the first whose period no archive of the same
// type covers. With newest-first years and 2025 archived, 2024 is returned. None means every
// readable option is taken, or there was nothing to read; the preselection then keeps its earlier
// choice.
std::optional<QString> premiereOptionSansArchive(TypeArchive type, const QList<Ca3PeriodeOption>& options,
                                                 const QList<ArchiveComptable>& archives) {
    for (const Ca3PeriodeOption& option : options) {
        const std::optional<std::pair<QDate, QDate>> jours = joursOption(type, option.value);
        if (!jours) {
            continue;
        }
        // An archive's bounds are instants of the server's time zone: its middle day tells its
        // period whatever this device's zone.
        const bool archivee = std::any_of(archives.begin(), archives.end(), [&](const ArchiveComptable& a) {
            // On a device set to UTC, a March 2026 archive bounded at Paris midnights starts on 28
            // February at 23:00. The middle falls on 16 March at 10:30, well inside the month,
            // whereas the first day would read as February.
            const QDate milieu =
                a.periodeDebut.addSecs(a.periodeDebut.secsTo(a.periodeFin) / 2).toLocalTime().date();
            // Only a finished archive or one being generated blocks a period; after any other
            // status the period is offered again. The type must match too, so a yearly archive
            // doesn't hide its months.
            return a.type == type &&
                   (a.statut == StatutArchive::generee || a.statut == StatutArchive::enGeneration) &&
                   milieu >= jours->first && milieu < jours->second;
        });
        if (!archivee) {
            return option.value;
        }
    }
    return std::nullopt;
}

// Builds the widgets in one pass, with refresh called only near the end because it uses nearly all
// of them. The archive list is not awaited here, so the sheet can open at once with provisional
// choices.
GenererArchiveSheet::GenererArchiveSheet(Scope scope, QString restoId, QWidget* parent)
    : CoffreSheetCard(u"genererArchive"_s, kLargeur, {.title = u"Générer une archive"_s}, 0, parent),
      scope_(scope),
      restoId_(std::move(restoId)) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The lists and their first choices, from the device's local date, once for the sheet's life.
    const QDateTime maintenant = scope_.read(clockProvider)->now().toLocalTime();
    optionsMois_ = ca3PeriodeOptions(maintenant);
    optionsTrimestres_ = ca3PeriodeTrimestreOptions(maintenant);
    optionsAnnees_ = archiveAnneeOptions(maintenant);
    const auto premier = [](const QList<Ca3PeriodeOption>& options) {
        return options.isEmpty() ? std::nullopt : std::optional<QString>(options.first().value);
    };
    mois_ = premier(optionsMois_);
    trimestre_ = premier(optionsTrimestres_);
    annee_ = premier(optionsAnnees_);

    QWidget* contenu = bodyContent();
    QVBoxLayout* colonne = body();
    colonne->setSpacing(space::s12);

    auto* explication = new KitNotice(
        {.kind = KitNotice::Kind::information,
         .icon = KitIcon::lockOutline,
         .text = u"L'archive rassemble et scelle toutes les pièces de la période : tickets, tickets Z, "
                 "sessions de caisse, remboursements, factures et écritures comptables. Son contenu est "
                 "figé et porte une empreinte qui permet de vérifier, plus tard, qu'il n'a pas bougé. La "
                 "génération peut prendre plusieurs minutes."_s,
         .iconSize = 20,
         .objectName = u"genererArchiveExplication"_s},
        contenu);
    colonne->addWidget(explication);

    colonne->addWidget(
        kitLabel(u"Granularité"_s, t.labelMedium.weight(600).withColor(c.textPrimary), contenu));
    granularite_ = new KitDropDown(contenu);
    granularite_->setObjectName(u"genererArchiveGranularite"_s);
    granularite_->setMinimumHeight(40);
    for (const TypeArchive type : typesArchiveProposes()) {
        granularite_->addItem(libelleTypeArchive(type), static_cast<int>(type));
    }
    connect(granularite_, &KitDropDown::activated, this, [this](int index) {
        chooseType(static_cast<TypeArchive>(granularite_->itemData(index).toInt()));
    });
    colonne->addWidget(granularite_);

    champs_ = new QStackedWidget(contenu);
    // The pages must be added in the order of typesArchiveProposes(): refresh uses one index for
    // both the type list and this stack. Changing one side alone would show the wrong field under
    // a type.
    champs_->addWidget(champListe(u"Mois"_s, listeMois_, optionsMois_, mois_, moisTouche_,
                                  u"Aucun mois clos disponible."_s));
    champs_->addWidget(champListe(u"Trimestre"_s, listeTrimestres_, optionsTrimestres_, trimestre_,
                                  trimestreTouche_, u"Aucun trimestre clos disponible."_s));
    champs_->addWidget(champListe(u"Année"_s, listeAnnees_, optionsAnnees_, annee_, anneeTouche_,
                                  u"Aucune année close disponible."_s));
    auto* libre = new QWidget(champs_);
    auto* colonneLibre = new QVBoxLayout(libre);
    colonneLibre->setContentsMargins(0, 0, 0, 0);
    colonneLibre->setSpacing(space::s6);
    colonneLibre->addWidget(
        kitLabel(u"Période"_s, t.labelMedium.weight(600).withColor(c.textPrimary), libre));
    // A row of the form that opens the calendar.
    boiteLibre_ = new KitButton(QString(), libre);
    boiteLibre_->setObjectName(u"genererArchivePeriodeLibre"_s);
    TavikButtonStyles::row(this).applyTo(boiteLibre_, ButtonKind::outlined);
    auto* dansBoite = new QHBoxLayout(boiteLibre_);
    dansBoite->setContentsMargins(space::s12, 0, space::s12, 0);
    dansBoite->setSpacing(space::s10);
    dansBoite->addWidget(generationIcone(KitIcon::calendar, c.textSecondary, boiteLibre_));
    texteLibre_ = kitLabel(u"Choisir les dates"_s, t.bodyMedium.withColor(c.textPrimary), boiteLibre_,
                           u"genererArchivePeriodeTexte"_s);
    texteLibre_->setAttribute(Qt::WA_TransparentForMouseEvents);
    dansBoite->addWidget(texteLibre_, 1);
    connect(boiteLibre_, &QPushButton::clicked, this, [this] { launch(this, openCalendar()); });
    colonneLibre->addWidget(boiteLibre_);
    colonneLibre->addWidget(
        kitLabel(u"Les deux jours choisis sont inclus."_s, t.bodySmall.withColor(c.textSecondary), libre));
    champs_->addWidget(libre);
    colonne->addWidget(champs_);

    auto* erreur = new KitNotice({.kind = KitNotice::Kind::error,
                                  .icon = KitIcon::errorCircle,
                                  .iconSize = 20,
                                  .objectName = u"genererArchiveErreur"_s},
                                 contenu);
    cadreErreur_ = erreur;
    texteErreur_ = erreur->textLabel();
    cadreErreur_->hide();
    colonne->addWidget(cadreErreur_);
    colonne->addStretch(1);

    pied_ = new TavikSheetFooter({.primaryLabel = u"Générer l'archive"_s,
                                  .onPrimary = [this] { soumettre(); },
                                  .cancelLabel = u"Annuler"_s,
                                  .onCancel = [this] { closeTavikModal(this, false); },
                                  .insets = {24, 8, 24, 20}},
                                 this);
    pied_->setObjectName(u"genererArchivePied"_s);
    footer()->addWidget(pied_);
    if (closeButton()) {
        // Removes the connections already made from this button to the sheet, so that one click
        // runs only the handler below and closes with false, like Annuler.
        disconnect(closeButton(), nullptr, this, nullptr);
        connect(closeButton(), &QAbstractButton::clicked, this, [this] { closeTavikModal(this, false); });
    }
    refresh();
    launch(this, preselectUnarchived());
}

// Improves the first choices once the known archives arrive. The form stays usable in the
// meantime, hence the touche flags: they are read after the wait, so a pick made while the list
// was loading counts.
QCoro::Task<> GenererArchiveSheet::preselectUnarchived() {
    QPointer<GenererArchiveSheet> alive(this);
    QList<ArchiveComptable> archives;
    try {
        auto lecture = scope_.read(archivesApiProvider)
                           ->listByResto(restoId_, std::nullopt, std::nullopt, 0, kArchivesLues);
        archives = co_await lecture;
    } catch (const AppException&) {
        // The latest closed periods stay chosen: the server still refuses one already sealed.
        co_return;
    }
    if (!alive) {
        co_return;
    }
    // A list the user already picked in keeps their choice.
    const auto preselect = [&](TypeArchive type, const QList<Ca3PeriodeOption>& options,
                               std::optional<QString>& choix, bool touche) {
        if (!touche) {
            if (const std::optional<QString> libre = premiereOptionSansArchive(type, options, archives)) {
                choix = libre;
            }
        }
    };
    preselect(TypeArchive::mensuelle, optionsMois_, mois_, moisTouche_);
    preselect(TypeArchive::trimestrielle, optionsTrimestres_, trimestre_, trimestreTouche_);
    preselect(TypeArchive::annuelle, optionsAnnees_, annee_, anneeTouche_);
    refresh();
}

// Makes one page of the stack: a label and a list, or the text for an empty list. liste, choix and
// touche must refer to members of the sheet, since the handler connected below keeps references to
// the last two long after this call returns.
QWidget* GenererArchiveSheet::champListe(const QString& etiquette, KitDropDown*& liste,
                                         const QList<Ca3PeriodeOption>& options,
                                         std::optional<QString>& choix, bool& touche,
                                         const QString& texteVide) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* champ = new QWidget(champs_);
    auto* colonne = new QVBoxLayout(champ);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(space::s6);
    colonne->addWidget(kitLabel(etiquette, t.labelMedium.weight(600).withColor(c.textPrimary), champ));
    if (options.isEmpty()) {
        colonne->addWidget(kitLabel(texteVide, t.bodyMedium.withColor(c.textSecondary), champ,
                                    u"genererArchiveAucuneOption"_s));
        colonne->addStretch(1);
        return champ;
    }
    liste = new KitDropDown(champ);
    liste->setObjectName(u"genererArchiveListe"_s + etiquette);
    liste->setMinimumHeight(40);
    for (const Ca3PeriodeOption& option : options) {
        liste->addItem(option.label, option.value);
    }
    KitDropDown* combo = liste;
    // Reacts to activated, which Qt's combo boxes send for a user's pick and not for
    // setCurrentIndex. The selections refresh makes therefore don't set touche, and the
    // preselection can still replace them.
    connect(combo, &KitDropDown::activated, this, [this, combo, &choix, &touche](int index) {
        choix = combo->itemData(index).toString();
        touche = true;
        setErreur(std::nullopt);
    });
    colonne->addWidget(liste);
    colonne->addStretch(1);
    return champ;
}

// Switches the field shown. The choices of the other types are kept, so going back to one finds
// its period again, and an error about the previous type is cleared.
void GenererArchiveSheet::chooseType(TypeArchive type) {
    type_ = type;
    setErreur(std::nullopt);
}

void GenererArchiveSheet::chooseFreePeriode(const QDate& debut, const QDate& fin) {
    debut_ = debut;
    fin_ = fin;
    setErreur(std::nullopt);
}

// Sets or clears the message and redraws the form. Callers change their other state first, because
// the refresh inside shows it too.
void GenererArchiveSheet::setErreur(std::optional<QString> erreur) {
    erreur_ = std::move(erreur);
    refresh();
}

// Copies the members to the widgets, in that direction only. It may run any number of times, but
// not before the constructor has made the type list, the stack, the error notice and the footer,
// which are used without a null test.
void GenererArchiveSheet::refresh() {
    // A type that isn't offered gives -1 from indexOf; max turns it into the first entry.
    const int index = std::max(0, static_cast<int>(typesArchiveProposes().indexOf(type_)));
    granularite_->setCurrentIndex(index);
    champs_->setCurrentIndex(index);
    // The stack is as tall as the field shown.
    for (int i = 0; i < champs_->count(); ++i) {
        // QStackedWidget sizes itself for its largest page, and a page with the Ignored policy
        // counts as zero height. Marking the hidden pages so keeps a short field from leaving
        // blank space.
        champs_->widget(i)->setSizePolicy(QSizePolicy::Preferred,
                                          i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    // Its layout sets its size again (the whole card's width); resizing it to its own hint here
    // would leave the lists as narrow as their text until something else lays the card out.
    champs_->updateGeometry();
    const auto showChoices = [](KitDropDown* liste, const std::optional<QString>& choix) {
        if (liste && choix) {
            liste->setCurrentIndex(liste->findData(*choix));
        }
    };
    showChoices(listeMois_, mois_);
    showChoices(listeTrimestres_, trimestre_);
    showChoices(listeAnnees_, annee_);
    texteLibre_->setText(debut_ && fin_ ? dateCourteArchive(*debut_) + u" → "_s + dateCourteArchive(*fin_)
                                        : u"Choisir les dates"_s);
    texteErreur_->setText(erreur_.value_or(QString()));
    cadreErreur_->setVisible(erreur_.has_value());
    for (QWidget* controle : std::initializer_list<QWidget*>{granularite_, listeMois_, listeTrimestres_,
                                                             listeAnnees_, boiteLibre_}) {
        if (controle) {
            controle->setEnabled(!enCours_);
        }
    }
    if (closeButton()) {
        closeButton()->setEnabled(!enCours_);
    }
    pied_->setSubmitting(enCours_);
    updateGeometry();
}

// Checks the field of the current type only and returns the sentence to show, or none when send
// may go ahead. send dereferences the same optionals without testing them, so a check removed here
// would leave it reading an empty one.
std::optional<QString> GenererArchiveSheet::valider() const {
    switch (type_) {
        case TypeArchive::mensuelle:
            if (!mois_ || !parseArchiveMois(*mois_)) {
                return u"Choisissez le mois à archiver."_s;
            }
            break;
        case TypeArchive::trimestrielle:
            if (!trimestre_ || !parseArchiveTrimestre(*trimestre_)) {
                return u"Choisissez le trimestre à archiver."_s;
            }
            break;
        case TypeArchive::annuelle:
            if (!annee_ || !parseArchiveAnnee(*annee_)) {
                return u"Choisissez l'année à archiver."_s;
            }
            break;
        // Both types need two dates because send treats every type outside month, quarter and year
        // as a free period.
        case TypeArchive::adHoc:
        case TypeArchive::unknown:
            if (!debut_ || !fin_) {
                return u"Choisissez les dates de début et de fin de la période."_s;
            }
            break;
    }
    return std::nullopt;
}

void GenererArchiveSheet::soumettre() {
    // Ignores a second press while a request is running, so one sheet has at most one generation
    // in flight.
    if (enCours_) {
        return;
    }
    if (const std::optional<QString> message = valider()) {
        setErreur(message);
        return;
    }
    launch(this, send());
}

QCoro::Task<> GenererArchiveSheet::send() {
    QPointer<GenererArchiveSheet> alive(this);
    // Set before setErreur, whose refresh then locks the form and puts the footer in its
    // submitting state.
    enCours_ = true;
    setErreur(std::nullopt);
    DemandeGenerationArchive demande{.restoId = restoId_, .type = type_};
    if (type_ == TypeArchive::mensuelle) {
        // Parsed again from the option value: "2026-09" fills annee with 2026 and mois with 9, and
        // no other period field is touched.
        const ArchiveMois mois = *parseArchiveMois(*mois_);
        demande.annee = mois.annee;
        demande.mois = mois.mois;
    } else if (type_ == TypeArchive::trimestrielle) {
        const ArchiveTrimestre trimestre = *parseArchiveTrimestre(*trimestre_);
        demande.annee = trimestre.annee;
        demande.trimestre = trimestre.trimestre;
    } else if (type_ == TypeArchive::annuelle) {
        demande.annee = parseArchiveAnnee(*annee_);
    } else {
        // Local midnight at the start of the first day to local midnight after the last one.
        const PlageHoraire bornes = bornesHoraires(*debut_, *fin_, ConventionJournee::civileMinuit);
        demande.debut = bornes.debut;
        demande.fin = bornes.fin;
    }
    std::optional<QString> echec;
    try {
        // The local shared pointer keeps the API object alive until the answer comes, even if the
        // sheet is destroyed first.
        const std::shared_ptr<ArchivesApi> api = scope_.read(archivesApiProvider);
        auto generation = api->generate(demande);
        co_await generation;
        if (alive) {
            closeTavikModal(this, true);
        }
        co_return;
    } catch (const AppException& e) {
        // Both handlers fill only a local, so they need no sheet; members are touched after the
        // alive test below.
        echec = messageEchecGeneration(e);
    } catch (const std::exception&) {
        ErrorReporter::log(u"generate archive failed"_s, log_names::kArchives, std::current_exception());
        echec = u"La génération de l'archive a échoué. Réessayez plus tard."_s;
    }
    if (!alive) {
        co_return;
    }
    // Cleared before setErreur so that its refresh unlocks the form along with the message; the
    // choices are kept for another try.
    enCours_ = false;
    setErreur(echec);
}

QCoro::Task<> GenererArchiveSheet::openCalendar() {
    if (enCours_) {
        co_return;
    }
    QPointer<GenererArchiveSheet> alive(this);
    const auto debut = debut_ ? std::optional<QDateTime>(QDateTime(*debut_, QTime(0, 0))) : std::nullopt;
    const auto fin = fin_ ? std::optional<QDateTime>(QDateTime(*fin_, QTime(0, 0))) : std::nullopt;
    auto choix = showDateRangePicker(this, debut, fin, ConventionJournee::civileMinuit);
    const std::optional<DateRangeSelection> plage = co_await choix;
    // Closing the calendar without a choice leaves the earlier dates as they were.
    if (!alive || !plage) {
        co_return;
    }
    // Only the days are kept; send works out the exact bounds from them.
    chooseFreePeriode(plage->start.date(), plage->end.date());
}

// Gives true once a generation has succeeded and false from Annuler or the close button, so a
// caller can tell the two apart. The sheet is handed over as a unique_ptr, which passes its
// ownership to the modal layer.
QCoro::Task<std::optional<bool>> showGenererArchive(Scope scope, QWidget* context, QString restoId) {
    auto ouverture = showTavikModal<bool>(
        context, std::make_unique<GenererArchiveSheet>(scope, restoId),
        {.enableDrag = false, .isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await ouverture;
}

}  // namespace tavik::comptabilite
