/*
 * Presents the chart of accounts as a skeleton, an error view or a searchable table, depending on
 * the state that planComptableProvider delivers to show(). A loaded chart is kept with its search
 * index, and the data view is built around it without any rows. The search field, class chips and
 * paging bar each change the filter or the offset and then call refresh(). That method cuts one
 * page out of the filtered positions and passes it to fillTable(), which reuses row widgets
 * already on screen. The view's raw pointers are reset before its widgets are replaced, and null
 * pointers tell refresh() and the width watcher that there is no table to update.
 */
#include "features/staff/comptabilite/socle_compta/pages/plan_comptable_page.h"

#include "core/api/app_exception.h"
#include "features/staff/comptabilite/socle_compta/state/socle_compta_providers.h"
#include "features/staff/comptabilite/socle_compta/widgets/socle_compta_chip_style.h"
#include "features/staff/comptabilite/socle_compta/widgets/socle_compta_erreur_vue.h"
#include "features/staff/comptabilite/socle_compta/widgets/socle_compta_shell.h"
#include "platform/time/clock_provider.h"
#include "router/route_names.h"
#include "shared/components/kit_icon.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/keyed_reuse.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/pagination_bar.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

struct PlanErrorTexts {
    QString title;
    QString message;
};

// Rethrows the stored exception so that the catch clauses can select the texts by type. The
// specific types must stay before std::exception, whose empty clause lets other failures fall
// through to the general text at the end. The pointer must not be null, as std::rethrow_exception
// requires one that holds an exception.
PlanErrorTexts planErrorTexts(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ForbiddenException&) {
        return {
            u"Accès refusé"_s,
            u"Votre rôle ne donne pas accès au plan comptable. Demandez-le au gérant de l’établissement."_s};
    } catch (const NetworkException&) {
        return {u"Connexion impossible"_s, u"Vérifiez votre réseau et réessayez."_s};
    } catch (const std::exception&) {
    }
    return {u"Plan comptable indisponible"_s, u"Le plan comptable n'a pas pu être chargé."_s};
}

QLabel* planLabel(const QString& text, QWidget* parent, bool wrap = false) {
    QLabel* label = wrap ? new WrapLabel(text, parent) : new QLabel(text, parent);
    label->setWordWrap(wrap);
    return label;
}

}  // namespace

PlanComptablePage::PlanComptablePage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"planComptablePage"_s);
    const AppColors& c = colors(this);
    // One sheet for the page: chips, table and rows are styled by name, never one by one.
    setStyleSheet(socleComptaChipRules(this, u"planClasseChip"_s) +
                  u"QWidget#planTable { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(card) "; background: %2; }"
                  "QWidget#planTableRow { border: none; border-top: 1px solid %1; }"_s.arg(
                      sheetColor(c.border), sheetColor(c.surface)));
    auto* body = new QWidget(this);
    bodyLayout_ = new QVBoxLayout(body);
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    auto* shell = new SocleComptaShell(
        scope, u"Plan comptable"_s,
        u"Les comptes dans lesquels vos écritures sont enregistrées : le plan commun à tous les "
        u"établissements "
        u"Tavik, et les comptes de vos clients pro, propres à votre établissement. Il se consulte."_s,
        body, {}, RouteNames::staffComptabiliteBalance, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(shell);
    // table_ is null while the skeleton or the error view is shown, so a width change then does
    // nothing. With a table, refresh() compares the new width with tableMobile_ and rebuilds if
    // the columns differ.
    widthWatcher_ = new WidthClassWatcher(this, [this](WidthClass) {
        if (table_) {
            refresh();
        }
    });
    // Kept last because FireImmediately can run show() during this call, and show() adds its
    // content to bodyLayout_, which must exist by then.
    scope_.listen(
        planComptableProvider, this,
        [this](const AsyncValue<QList<PlanComptableEntree>>& value) { show(value); }, FireImmediately);
}

// A state that matches none of the branches leaves the body as it is. For example, a reload that
// still carries the former error is loading and has an error, so it passes the first two tests,
// and the error view stays unless isData() holds.
void PlanComptablePage::show(const AsyncValue<QList<PlanComptableEntree>>& value) {
    // The parts of the data view go with it; a new one makes its own.
    const auto forgetDataView = [this] {
        // These pointers do not own their widgets, which go with the old body. refresh() tests
        // tableHost_ and the width watcher tests table_, so both must be null before the old view
        // is given up.
        search_ = nullptr;
        chips_ = nullptr;
        count_ = nullptr;
        tableHost_ = nullptr;
        table_ = nullptr;
        rows_.clear();
        tableHasRows_ = false;
        pager_ = nullptr;
    };
    if (value.isLoading() && !value.hasValue() && !value.hasError()) {
        forgetDataView();
        showBody(buildSkeleton());
    } else if (value.hasError() && !value.isLoading()) {
        forgetDataView();
        showBody(buildErrorView(value.error()));
    } else if (value.isData()) {
        plan_ = value.value();
        // The index answers with positions in plan_, so the two are replaced together; an index of
        // an older list would point at other accounts or past the end.
        rechercheIndex_ = PlanComptableRecherche(plan_);
        forgetDataView();
        showBody(buildDataView());
        // The new view has no count text, rows or paging position until this call.
        refresh();
    }
}

// The old content is hidden at once and deleted later. The change can come from a click inside
// that content, such as the retry button, and deleting it immediately could destroy the button
// while its signal is still running.
void PlanComptablePage::showBody(QWidget* content) {
    if (bodyContent_) {
        bodyContent_->hide();
        bodyContent_->deleteLater();
    }
    bodyContent_ = content;
    bodyLayout_->addWidget(content);
}

QWidget* PlanComptablePage::buildSkeleton() {
    auto* lines = new QWidget;
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    for (int i = 0; i < 8; ++i) {
        column->addWidget(new QLabel(u"411000   Compte de tiers"_s, lines));
    }
    column->addStretch(1);
    auto* skeleton = new SkeletonView(lines);
    skeleton->setObjectName(u"planSkeleton"_s);
    return skeleton;
}

QWidget* PlanComptablePage::buildErrorView(const std::exception_ptr& error) {
    const PlanErrorTexts texts = planErrorTexts(error);
    // Retrying just invalidates the provider; the listener set in the constructor brings the new
    // states back to show(). The callback holds a copy of the scope and does not need the page
    // pointer.
    auto* view = new SocleComptaErreurVue(texts.title, texts.message,
                                          [scope = scope_] { scope.invalidate(planComptableProvider); });
    view->setObjectName(u"planErrorView"_s);
    view->retryButton()->setObjectName(u"planRetry"_s);
    return view;
}

QWidget* PlanComptablePage::buildDataView() {
    auto* scroll = verticalScrollArea();
    scroll->setObjectName(u"planScroll"_s);
    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s16);

    // Both callbacks return to the first page, because an offset chosen in the former result means
    // nothing in the new one. The text reaches the filter trimmed and in lower case: "  Banque "
    // becomes "banque".
    search_ = new ListSearchField(
        u"Recherchez un numéro de compte ou un libellé…"_s, QString(), scope_.read(clockProvider),
        [this](const QString& text) {
            recherche_ = text.trimmed().toLower();
            offset_ = 0;
            refresh();
        },
        [this] {
            recherche_.clear();
            offset_ = 0;
            refresh();
        },
        {.maxLength = 60, .pause = std::chrono::milliseconds(150), .maxWidth = 600}, content);
    column->addWidget(search_);

    chips_ = new QWidget(content);
    chips_->setObjectName(u"planClasses"_s);
    auto* flow = new FlowLayout(chips_, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    // The chips come from the whole chart, not from what the filter leaves.
    QList<ClasseComptable> presentes;
    // An account without a class adds no chip, and a class already in the list is not added twice.
    // Accounts of classes 4, 6, 4 and 1 give 4, 6, 1 here, then 1, 4, 6 after the sort if the
    // enumerators follow their numbers.
    for (const PlanComptableEntree& row : plan_) {
        if (const auto classe = row.classe(); classe && !presentes.contains(*classe)) {
            presentes.append(*classe);
        }
    }
    std::sort(presentes.begin(), presentes.end());
    const auto addChip = [this, flow](const QString& label, std::optional<ClasseComptable> classe) {
        auto* chip = new QPushButton(label, chips_);
        // This name is both the selector of the chip style and the key by which refresh() finds
        // the chips, so the three places must change together.
        chip->setObjectName(u"planClasseChip"_s);
        chip->setCheckable(true);
        // Zero marks the chip for all classes, and refresh() reads it back as "no class selected".
        // A real class must therefore never have the number 0.
        chip->setProperty("classe", classe ? numero(*classe) : 0);
        // A checkable button toggles itself before this signal arrives. refresh() then sets each
        // chip again from classe_, so clicking "Toutes les classes" while it is already checked
        // leaves it checked.
        connect(chip, &QPushButton::clicked, this, [this, classe] {
            // Choosing the selected class again clears the selection.
            classe_ = (classe && classe_ != classe) ? classe : std::nullopt;
            offset_ = 0;
            refresh();
        });
        flow->addWidget(chip);
    };
    if (!presentes.isEmpty()) {
        addChip(u"Toutes les classes"_s, std::nullopt);
        for (const ClasseComptable classe : presentes) {
            addChip(libelleAvecNumero(classe), classe);
        }
    }
    chips_->setVisible(!presentes.isEmpty());
    column->addWidget(chips_);

    count_ = new QLabel(content);
    count_->setObjectName(u"planCount"_s);
    textStyles(this).bodyMedium.withColor(colors(this).textSecondary).applyTo(count_);
    column->addWidget(count_);

    // The slot keeps the table's place between the count and the paging bar, so refresh() can swap
    // the table or the empty state without touching the outer column.
    auto* tableSlot = new QWidget(content);
    tableHost_ = new QVBoxLayout(tableSlot);
    tableHost_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tableSlot);

    pager_ = new PaginationBar(content);
    connect(pager_, &PaginationBar::previousRequested, this, [this] {
        offset_ = std::max(0, offset_ - kPageSize);
        refresh();
    });
    // There is no upper bound here because refresh() handles it: with 120 matches, going on from
    // offset 100 gives 150, which is past the end and becomes 0.
    connect(pager_, &PaginationBar::nextRequested, this, [this] {
        offset_ += kPageSize;
        refresh();
    });
    column->addWidget(pager_);
    column->addStretch(1);
    return scroll;
}

void PlanComptablePage::refresh() {
    if (!tableHost_) {
        return;
    }
    const QList<qsizetype>& filtered = rechercheIndex_.filter(recherche_, classe_);
    // Past the end of what the filter leaves: back to the first page.
    if (offset_ >= filtered.size()) {
        offset_ = 0;
    }
    // These point into plan_ and are used before refresh() returns; the rows copy the texts they
    // need and keep no pointer to an account.
    QList<const PlanComptableEntree*> shown;
    // The last page may be short: with 120 matches and an offset of 100, the loop takes positions
    // 100 to 119 and shows 20 rows.
    for (qsizetype i = offset_; i < std::min<qsizetype>(filtered.size(), offset_ + kPageSize); ++i) {
        shown.append(&plan_.at(filtered.at(i)));
    }

    // setChecked() does not emit clicked(), so updating the chips here does not start another
    // refresh.
    for (QPushButton* chip : chips_->findChildren<QPushButton*>(u"planClasseChip"_s)) {
        const int classe = chip->property("classe").toInt();
        chip->setChecked(classe == 0 ? !classe_ : (classe_ && numero(*classe_) == classe));
    }
    count_->setText(filtered.size() == plan_.size()
                        ? u"%1 comptes au plan comptable"_s.arg(plan_.size())
                        : u"%1 compte(s) sur %2"_s.arg(filtered.size()).arg(plan_.size()));
    const bool mobile = isMobile(this);
    // The table stays while it shows rows in the same arrangement: a keystroke changes the rows'
    // texts, it does not build the table again.
    const bool wantRows = !shown.isEmpty();
    // A change of width alone does not rebuild the empty state, which has no columns. If rows
    // return later, the difference with tableHasRows_ builds a table for the width of that moment.
    if (!table_ || wantRows != tableHasRows_ || (wantRows && mobile != tableMobile_)) {
        if (table_) {
            table_->hide();
            table_->deleteLater();
        }
        // The row widgets are children of the old table and go with it. Keeping their entries
        // would make fillTable() reuse widgets that are about to be deleted.
        rows_.clear();
        if (wantRows) {
            table_ = buildTable(mobile);
        } else {
            table_ = new EmptyStateWidget(KitIcon::searchOff, u"Aucun compte trouvé"_s,
                                          u"Aucun compte ne correspond à votre recherche."_s,
                                          tableHost_->parentWidget());
        }
        tableHasRows_ = wantRows;
        tableMobile_ = mobile;
        tableHost_->addWidget(table_);
    }
    if (wantRows) {
        fillTable(shown, mobile);
    }
    pager_->setPosition(offset_, shown.size(), filtered.size(), kPageSize);
}

QWidget* PlanComptablePage::buildTable(bool mobile) {
    const AppColors& c = colors(this);
    auto* table = new QWidget(tableHost_->parentWidget());
    table->setObjectName(u"planTable"_s);
    // A plain QWidget needs this attribute to paint the border and background given by the style
    // sheet.
    table->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(table);
    header->setObjectName(u"planTableHeaderRow"_s);
    header->setMinimumHeight(45);
    auto* headerLine = new QHBoxLayout(header);
    headerLine->setContentsMargins(space::s16, space::s8, space::s16, space::s8);
    headerLine->setSpacing(space::s12);
    const QStringList captions =
        mobile ? QStringList{u"NUMÉRO"_s, u"LIBELLÉ"_s} : QStringList{u"NUMÉRO"_s, u"LIBELLÉ"_s, u"CLASSE"_s};
    // These must match the stretches used in buildRow(), or the captions no longer stand above
    // their columns. The third is unused on mobile, where there are two captions.
    const int stretches[] = {1, 3, 2};
    for (int i = 0; i < captions.size(); ++i) {
        auto* caption = new QLabel(captions[i], header);
        textStyles(table).labelSmall.weight(600).withColor(c.textSecondary).applyTo(caption);
        headerLine->addWidget(caption, stretches[i]);
    }
    column->addWidget(header);
    return table;
}

// Makes an empty row whose texts come from showInRow(). On mobile classe stays null, and
// description is null for a new row at any width; showInRow() tests both before using them.
PlanComptablePage::TableRow PlanComptablePage::buildRow(bool mobile) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(table_);
    TableRow row;
    row.widget = new QWidget(table_);
    row.widget->setObjectName(u"planTableRow"_s);
    row.widget->setAttribute(Qt::WA_StyledBackground);
    auto* line = new QHBoxLayout(row.widget);
    line->setContentsMargins(space::s16, space::s8, space::s16, space::s8);
    line->setSpacing(space::s12);
    // A label that measures its text once: the numbers come back as a search is typed and taken
    // back, and a plain label shapes its text again for its size at each change.
    row.number = new WrapLabel(row.widget);
    t.bodyMedium.weight(700).withColor(c.textPrimary).applyTo(row.number);
    line->addWidget(row.number, 1, Qt::AlignTop);
    row.names = new QVBoxLayout;
    row.names->setSpacing(space::s2);
    row.name = planLabel(QString(), row.widget, true);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(row.name);
    row.names->addWidget(row.name);
    line->addLayout(row.names, 3);
    if (!mobile) {
        row.classe = planLabel(QString(), row.widget, true);
        t.bodyMedium.withColor(c.textSecondary).applyTo(row.classe);
        line->addWidget(row.classe, 2, Qt::AlignTop);
    }
    return row;
}

void PlanComptablePage::showInRow(TableRow& row, const PlanComptableEntree& entree, bool mobile) {
    // A text set again unchanged measures nothing.
    const auto setText = [](QLabel* label, const QString& text) {
        if (label->text() != text) {
            label->setText(text);
        }
    };
    // The key must follow the account shown, since the next fillTable() compares these keys with
    // the accounts it wants.
    row.key = entree.numero;
    setText(row.number, entree.numero);
    setText(row.name, entree.libelle);
    const bool described = !mobile && entree.description && !entree.description->isEmpty();
    // The description label is built the first time a row needs one and then stays with that row.
    // If the row later takes an account without a description, the label is hidden, so the former
    // text does not show.
    if (described && !row.description) {
        row.description = planLabel(QString(), row.widget, true);
        textStyles(table_).bodySmall.withColor(colors(this).textSecondary).applyTo(row.description);
        row.names->addWidget(row.description);
    }
    if (row.description) {
        if (described) {
            setText(row.description, *entree.description);
        }
        row.description->setVisible(described);
    }
    if (row.classe) {
        const std::optional<ClasseComptable> classe = entree.classe();
        setText(row.classe, classe ? libelleAvecNumero(*classe) : u"—"_s);
    }
}

// Matches the rows on screen with the wanted accounts by number. With rows 401, 411, 512 and
// wanted accounts 411, 512, 607, the first two keep their rows (from is 1, then 2), and 607 takes
// the row that 401 leaves (from is 0), so nothing is built. A negative from asks for a new row.
void PlanComptablePage::fillTable(const QList<const PlanComptableEntree*>& rows, bool mobile) {
    // The cast holds because refresh() calls this just when table_ comes from buildTable(), never
    // with the empty state. Item 0 of that layout is the header, so rows start at item 1.
    auto* column = static_cast<QVBoxLayout*>(table_->layout());
    QStringList current;
    current.reserve(qsizetype(rows_.size()));
    for (const TableRow& row : rows_) {
        current.append(row.key);
    }
    QStringList wanted;
    wanted.reserve(rows.size());
    for (const PlanComptableEntree* entree : rows) {
        wanted.append(entree->numero);
    }
    const KeyedReuse plan = planKeyedReuse(current, wanted);
    std::vector<TableRow> next;
    next.reserve(size_t(rows.size()));
    for (qsizetype j = 0; j < rows.size(); ++j) {
        const qsizetype from = plan.from.at(j);
        // Copying a TableRow copies pointers, not widgets, so the old and new lists share the
        // reused widgets until rows_ is replaced.
        TableRow row = from >= 0 ? rows_[size_t(from)] : buildRow(mobile);
        showInRow(row, *rows.at(j), mobile);
        next.push_back(row);
    }
    for (const qsizetype gone : plan.leftover) {
        rows_[size_t(gone)].widget->hide();
        rows_[size_t(gone)].widget->deleteLater();
    }
    if (!plan.sameOrder) {
        // The rows already placed move with their layout items: a widget inserted again queues a
        // show of itself, and each such show lays out at once every layout above the row.
        QHash<const QWidget*, QLayoutItem*> placed;
        // takeAt() hands over the layout item without deleting it, so placed owns the items until
        // they are inserted again. Taking item 1 each time leaves the header in place.
        while (column->count() > 1) {
            QLayoutItem* item = column->takeAt(1);
            placed.insert(item->widget(), item);
        }
        for (size_t j = 0; j < next.size(); ++j) {
            if (QLayoutItem* item = placed.take(next[j].widget)) {
                column->insertItem(int(j) + 1, item);
            } else {
                column->insertWidget(int(j) + 1, next[j].widget);
            }
        }
        // The items of the rows that leave (their widgets go later).
        qDeleteAll(placed);
    }
    // Replaced last, because the positions in from and leftover refer to the old list.
    rows_ = std::move(next);
}

}  // namespace tavik::comptabilite
