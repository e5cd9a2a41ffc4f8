// The customer terms page: a 60 000-character terms document rendered in the preview sheet, and
// one keystroke in a passage of a template of 12 passages (the page follows the typing: save
// button, missing items, the passage's warnings).
#include <benchmark/benchmark.h>

#include "core/state/current_context_providers.h"
#include "features/staff/settings/models/conditions_client.h"
#include "features/staff/settings/pages/settings_conditions_client_page.h"
#include "features/staff/settings/state/conditions_client_controllers.h"
#include "features/staff/settings/state/resto_settings_controller.h"
#include "features/staff/settings/widgets/conditions_apercu_sheet.h"
#include "platform/state/state.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QPlainTextEdit>

namespace {

using namespace tavik;
using namespace tavik::settings;
using namespace Qt::StringLiterals;

// About 60 000 characters of terms: numbered sections of paragraphs, a few passages to complete.
QString conditionsBenchDocument() {
    QString markdown = u"# Conditions générales de vente et de réservation\n\n"_s;
    int section = 1;
    // Sections are added until the text passes 60 000 UTF-16 units, so the loop overshoots by part
    // of the last section. The cut at the end brings the length to exactly 60 000, even if it
    // falls in the middle of a sentence.
    while (markdown.size() < 60000) {
        markdown += u"## %1. Article de la section %1\n\n"_s.arg(section);
        markdown +=
            u"Les présentes conditions s'appliquent aux réservations de table et aux commandes passées "
            u"auprès de l'établissement depuis un téléphone ou un ordinateur. Le contrat est conclu entre "
            u"le client et l'établissement, qui en garde la trace.\n\n"_s;
        // Sections 10, 20, 30 and so on hold a passage to complete in place of the two-item list,
        // so the renderer meets both kinds of block through the whole length.
        markdown += section % 10 == 0
                        ? u"[À COMPLÉTER : Passage %1]\n\n"_s.arg(section)
                        : u"- Le prix est indiqué toutes taxes comprises.\n- Le service est compris."
                          u"\n\n"_s;
        ++section;
    }
    return markdown.left(60000);
}

// The window is built and shown once, outside the measure. Each iteration pays for the sheet's
// construction, its layout and one full paint, while its destruction is kept off the clock.
void BM_ConditionsApercuRend60000Caracteres(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    const QString markdown = conditionsBenchDocument();
    QWidget window;
    window.resize(1280, 900);
    window.show();
    for (auto _ : state) {
        auto* sheet = new ConditionsApercuSheet(u"Aperçu de vos conditions"_s, markdown,
                                                u"Brouillon — non publié."_s, &window);
        // The sheet is centred by hand in the 1280 × 900 window: (1280 - 760) / 2 = 260 and (900 -
        // 810) / 2 = 45.
        sheet->setGeometry(260, 45, 760, 810);
        sheet->show();
        QCoreApplication::processEvents();
        // Grabbing the whole sheet forces it to be painted inside the timed part, whatever the
        // platform plugin does with the window.
        const QPixmap painted = sheet->grab();
        benchmark::DoNotOptimize(painted);
        state.PauseTiming();
        // The window is the sheet's parent and would keep it until the end of the run. Deleting it
        // here stops the sheets of earlier iterations from piling up and slowing the later ones.
        delete sheet;
        // processEvents leaves deferred deletions queued, so they are delivered by name here,
        // while the clock is still stopped.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["characters"] = double(markdown.size());
}
BENCHMARK(BM_ConditionsApercuRend60000Caracteres)->Unit(benchmark::kMillisecond);

// The terms of an establishment whose template has 12 passages, half of them mandatory and empty.
class ConditionsBenchEtat : public ConditionsClientController {
  public:
    // The state is written as JSON text and parsed, so the keys below must stay those that
    // fromJson reads. Nothing is awaited, so the answer is ready as soon as the coroutine runs.
    QCoro::Task<ConditionsClientEtat> build(Ref&) override {
        QString emplacements;
        QString manquants;
        for (int i = 1; i <= 12; ++i) {
            // Even passages are filled and odd ones are null, while passages 1 to 6 are mandatory.
            // So 1, 3 and 5 are both mandatory and empty, 2, 4 and 6 are mandatory and written,
            // and 7 to 12 are optional.
            const bool rempli = i % 2 == 0;
            emplacements +=
                u"%1{\"cle\":\"passage_%2\",\"libelle\":\"Passage %2\",\"aide\":\"Ce que vous dites à vos "
                u"clients.\",\"obligatoire\":%3,\"exemple\":\"Un exemple de texte.\",\"valeur\":%4}"_s.arg(
                    i == 1 ? u""_s : u","_s, QString::number(i), i <= 6 ? u"true"_s : u"false"_s,
                    rempli ? u"\"Texte du passage.\""_s : u"null"_s);
            // The missing items must agree with the passages above, hence the same two conditions:
            // only 1, 3 and 5 are listed. The comma depends on what is already written and not on
            // the index, so the array stays valid if the first missing passage changes.
            if (!rempli && i <= 6) {
                manquants +=
                    u"%1{\"type\":\"emplacement\",\"cle\":\"passage_%2\",\"libelle\":\"Passage %2\"}"_s.arg(
                        manquants.isEmpty() ? u""_s : u","_s, QString::number(i));
            }
        }
        // The one required field is marked as filled in, which leaves the passages as the sole
        // entries among the missing items.
        const QString json =
            u"{\"apercu_markdown\":\"# CGV\",\"manquants\":["_s + manquants +
            u"],\"gabarit\":{\"avertissement\":\"À relire.\",\"emplacements\":["_s + emplacements +
            u"],\"champs_requis\":[{\"cle\":\"siret\",\"libelle\":\"SIRET\",\"renseigne\":true}]},"
            u"\"mediateur\":{\"mediateur_nom\":\"CM2C\"},\"aide_mediateur\":\"Aide.\"}"_s;
        co_return ConditionsClientEtat::fromJson(Json::parse(json.toUtf8()));
    }
};

class ConditionsBenchVersions : public ConditionsClientVersionsController {
  public:
    QCoro::Task<ConditionsClientVersionsPage> build(Ref&) override {
        // One active version on a single page: the total of 1 matches the one item and stays under
        // the limit of 20. The line break inside the raw string falls between two members, where
        // JSON allows it.
        co_return ConditionsClientVersionsPage::fromJson(Json::parse(QByteArray(
            R"({"items":[{"id":"v1","numero":1,"published_at":"2026-03-02T09:30:00Z","est_active":true,
                "url_html":"https://conditions.tavik.example/r1/v1"}],"total":1,"offset":0,"limit":20})")));
    }
};

class ConditionsBenchResto : public RestoSettingsController {
  public:
    QCoro::Task<Resto> build(Ref&) override {
        // The id is the one that the container gives as the current establishment in
        // conditionsFrappe; change both together.
        co_return Resto{.id = u"r1"_s, .adresse = u"12 rue Montorgueil"_s};
    }
};

// One keystroke in the passage `cle`; with `toggle`, a letter then its erasure in turn, so that an
// empty mandatory passage fills and empties (its warning and missing item come and go).
void conditionsFrappe(benchmark::State& state, const QString& cle, bool toggle) {
    applyAppTheme(AppTheme::light());
    // The container is declared before the window, so it is destroyed after it and the page never
    // outlives the scope it reads from.
    ProviderContainer container(std::vector<Override>{
        currentRestoIdProvider.overrideWithValue(std::optional<QString>(u"r1"_s)),
        conditionsClientControllerProvider.overrideWith(
            [] { return std::make_shared<ConditionsBenchEtat>(); }),
        conditionsClientVersionsControllerProvider.overrideWith(
            [] { return std::make_shared<ConditionsBenchVersions>(); }),
        restoSettingsControllerProvider.overrideWith([] { return std::make_shared<ConditionsBenchResto>(); }),
    });
    QWidget window;
    window.resize(1280, 900);
    // The scope is attached to the window before the page is created under it.
    provideScope(&window, container.scope());
    auto* page = new SettingsConditionsClientPage(container.scope(), &window);
    page->resize(window.size());
    window.show();
    // A fixed number of passes lets the overridden controllers answer and the page build its
    // fields. Whether that was enough is decided by the search for the field just below.
    for (int i = 0; i < 200; ++i) {
        QCoreApplication::processEvents();
    }
    auto* field = window.findChild<QPlainTextEdit*>(u"conditions-emplacement-"_s + cle);
    if (!field) {
        state.SkipWithError("the passage's field is not shown");
        return;
    }
    field->setFocus();
    // One counter serves both modes and moves once per iteration in each: the && on the first line
    // of the loop advances it only with `toggle`, the one at the end only without.
    int typed = 0;
    for (auto _ : state) {
        // With `toggle`, counts 0, 2, 4 type the letter and counts 1, 3, 5 erase it, so the
        // passage is empty again after each pair.
        const bool erase = toggle && typed++ % 2 == 1;
        const int key = erase ? Qt::Key_Backspace : Qt::Key_A;
        const QString text = erase ? QString() : u"a"_s;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        // sendEvent returns once the field has handled the key, so the edit and the slots it calls
        // directly are inside the measure.
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(field, &release);
        // The layouts and the repaint the keystroke asked for.
        QCoreApplication::processEvents();
        // The repaint itself is left to processEvents above; a grab of one pixel keeps the cost of
        // the copy small.
        const QPixmap painted = page->grab(QRect(0, 0, 1, 1));
        benchmark::DoNotOptimize(painted);
        // After 200 letters the text is put back, off the clock. The passage starts at 17
        // characters and so never exceeds 217, which keeps late iterations comparable with early
        // ones.
        if (!toggle && typed++ % 200 == 199) {
            state.PauseTiming();
            field->setPlainText(u"Texte du passage."_s);
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
}

// A letter typed in a passage already written: the save button turns on, nothing else moves.
void BM_ConditionsFrappeDansUnPassage(benchmark::State& state) {
    // Passage 2 is even, so it already holds text and a further letter never changes whether it is
    // filled.
    conditionsFrappe(state, u"passage_2"_s, false);
}
BENCHMARK(BM_ConditionsFrappeDansUnPassage)->Unit(benchmark::kMicrosecond);

// The first letter of an empty mandatory passage, then its erasure.
void BM_ConditionsFrappeRemplitUnPassageObligatoire(benchmark::State& state) {
    // Passage 1 is mandatory and null at the start. The time reported is the mean over both
    // directions, filling and emptying.
    conditionsFrappe(state, u"passage_1"_s, true);
}
BENCHMARK(BM_ConditionsFrappeRemplitUnPassageObligatoire)->Unit(benchmark::kMicrosecond);

}  // namespace
