#pragma once

// A form of the back office, declared once as its list of `FieldSpec` rows and shown: the form holds
// what is typed in each field (by key, starting from the record it edits), makes each text field
// from its spec where the page places it, takes a non-text row (a picker, a switch, a note drawn
// its own way) by key, runs the specs' checks, shows field errors by key (the local check's or a
// 422's) with the topmost field newly in error scrolled into view, and writes the request body
// from the specs' writers in the declared order. A message shown goes when the user mends its own
// field (its check passes on what was typed or chosen there) and only then, whatever else is
// edited; until then it follows that check. The page keeps its layout and its own rules; a new field is one
// more `FieldSpec` row in that list.
//
//   form_ = new KitForm(fournisseurFields(), fournisseur, this);
//   column->addWidget(form_->make(u"nom"_s, card, {.look = KitTextField::Look::standard}));
//   form_->attach(u"categorie"_s, {.anchor = picker, .showError = [=](auto m) { picker->setError(m); }});
//   connect(picker, &Picker::chosen, this, [this](QString code) { form_->choose(u"categorie"_s, code); });
//   connect(form_, &KitForm::mended, this, [this](QString key) { notifier.clearFieldError(key); });
//   ...
//   if (const auto errors = form_->check(); !errors.isEmpty()) { notifier.setFieldErrors(errors); return; }
//   api->create(form_->body());
//   // render: form_->showErrors(state.fieldErrors);

#include "core/forms/field_spec.h"
#include "core/state/form_state.h"
#include "core/utils/json.h"
#include "shared/components/kit_text_field.h"

#include <QHash>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace tavik {

class KitForm : public QObject {
    Q_OBJECT
  public:
    // A row the page draws itself, taken by its key: where its error shows and what is scrolled
    // to when it is the topmost field newly in error. Its value is the form's text of its key
    // (`choose` when the user picks).
    // `message`, the label the row's message shows in, keeps its room while hidden, as a text
    // field's does; without `showError`, the form writes the message there and shows it.
    struct Row {
        QPointer<QWidget> anchor{};
        std::function<void(const std::optional<QString>&)> showError{};
        QPointer<QLabel> message{};
    };

    // The fields in their declared order (the order of the checks and of the body), each text
    // starting from what its spec reads from `record`.
    template <class Record>
    KitForm(const QList<FieldSpec<Record>>& specs, const Record& record, QObject* parent = nullptr)
        : QObject(parent) {
        for (const FieldSpec<Record>& spec : specs) {
            declare({.key = spec.key,
                     .caption = spec.caption,
                     .check = spec.check,
                     .input = spec.input,
                     .write = spec.write},
                    spec.read ? spec.read(record) : QString());
        }
    }
    template <class Record>
    explicit KitForm(const QList<FieldSpec<Record>>& specs, QObject* parent = nullptr)
        : KitForm(specs, Record{}, parent) {}

    // The kit field of a declared key, made from its spec under `parent` with the form's text;
    // `base` gives what the page decides (look, caption style, object name). The user's edits
    // become the form's text of the key.
    KitTextField* make(const QString& key, QWidget* parent, KitTextField::Config base = {});
    // Takes a row the page made for a declared key.
    void attach(const QString& key, Row row);
    // The messages of `key` (a key no field shows, the server's) show under `shownKey`'s field.
    void showUnder(const QString& key, const QString& shownKey);
    // A field left out of the checks and the body (a part of the form switched off); its text
    // stays for when it is on again.
    void setLeftOut(const QString& key, bool leftOut);
    // The page builds its view again: the fields and rows made so far are forgotten, the texts kept.
    void forgetWidgets();

    QString text(const QString& key) const { return texts_.value(key); }
    // Sets the text of a key, and of its field when made (not reported as the user's edit).
    void setText(const QString& key, const QString& text);
    // The user chose the value of a row (a picker): its text, then mended as a typed field is.
    void choose(const QString& key, const QString& text);
    QMap<QString, QString> texts() const { return texts_; }
    // The field made for a key; none for a row or a key not made (yet).
    KitTextField* field(const QString& key) const { return fields_.value(key); }
    QStringList keys() const;
    // The messages in force: those of the last `showErrors` whose fields were not mended since.
    FormFieldErrors errors() const { return given_; }
    // The message the last `showErrors` gave a key's field or row, none when it showed none.
    std::optional<QString> shownError(const QString& key) const { return shown_.value(key); }

    // Every spec's check on its text, in the declared order, one message a key; a field left out
    // is not checked.
    OrderedFormFieldErrors check() const;
    // What showing errors does to the page: after a try (a refused save, a 422), bring the topmost
    // field that has just come into error into view; after a try on a form whose messages show
    // from the start, the topmost in error whatever; while the user types (a form checked at every
    // keystroke), move nothing.
    enum class Reveal { firstNewError, firstError, nothing };
    // Each field and row gets the message of its key (or of a key shown under it), none clears it.
    void showErrors(const OrderedFormFieldErrors& errors, Reveal reveal = Reveal::firstNewError);
    void showErrors(const FormFieldErrors& errors, Reveal reveal = Reveal::firstNewError);

    // Every declared field not left out, written by its spec's writer in the declared order.
    void writeBody(Json& body) const;
    Json body() const;

  Q_SIGNALS:
    // The user changed the text of a made field, or chose a row's value.
    void edited(const QString& key);
    // The message of `key` went because the user mended its field (emitted before `edited`): a
    // page that keeps its messages elsewhere (a notifier's state) forgets that one, the others stay.
    void mended(const QString& key);

  private:
    void declare(FieldSpec<> spec, const QString& text);
    // What the user typed or chose in the field of `key`: its message follows its check, and
    // goes once the check passes.
    void userChanged(const QString& key, const QString& text);
    // The specs of the fields not left out, in the declared order.
    QList<FieldSpec<>> keptSpecs() const;
    void show(const std::function<std::optional<QString>(const QString&)>& messageOf, Reveal reveal);

    QList<FieldSpec<>> specs_;
    QMap<QString, QString> texts_;
    QHash<QString, QPointer<KitTextField>> fields_;
    QHash<QString, Row> rows_;
    QHash<QString, std::optional<QString>> shown_;
    FormFieldErrors given_;  // the messages of the last `showErrors` the user has not mended since
    QHash<QString, QString> shownUnder_;  // key → the key whose field shows its messages
    QSet<QString> leftOut_;
};

}  // namespace tavik
