/*
 * Keeps the form's texts by key, apart from the widgets that show them, so a page can rebuild its
 * view without losing input. Typing in a made field, or choosing a row's value, goes through
 * userChanged, which stores the text, updates or drops the messages concerning that key, then
 * emits the signals. showErrors holds the messages in given_ and show spreads them over the fields
 * and rows known at that moment, so a widget made later waits for the next showErrors. The check
 * and the body both read the texts through keptSpecs.
 */
#include "shared/forms/kit_form.h"

#include "shared/forms/field_errors.h"
#include "shared/forms/kit_field.h"

#include <QCoreApplication>
#include <QEvent>

namespace tavik {

void KitForm::declare(FieldSpec<> spec, const QString& text) {
    texts_.insert(spec.key, text);
    specs_.append(std::move(spec));
}

QStringList KitForm::keys() const {
    QStringList keys;
    for (const FieldSpec<>& spec : specs_) {
        keys << spec.key;
    }
    return keys;
}

KitTextField* KitForm::make(const QString& key, QWidget* parent, KitTextField::Config base) {
    const auto spec = std::find_if(specs_.cbegin(), specs_.cend(),
                                   [&key](const FieldSpec<>& declared) { return declared.key == key; });
    // The assert stops a debug build; where asserts are compiled out, the caller gets null for an
    // undeclared key.
    Q_ASSERT_X(spec != specs_.cend(), "KitForm::make", "a key the form does not declare");
    if (spec == specs_.cend()) {
        return nullptr;
    }
    // A form's messages come and go as it is tried and mended: its fields stay where they are.
    base.keepsErrorRoom = true;
    KitTextField* made = makeKitField(*spec, parent, std::move(base));
    // The text goes in before the handler is connected, so this first fill cannot reach
    // userChanged as an edit.
    made->setText(texts_.value(key));
    made->onChanged([this, key](const QString& typed) { userChanged(key, typed); });
    fields_.insert(key, made);
    return made;
}

void KitForm::attach(const QString& key, Row row) {
    if (row.message) {
        keepMessageRoom(row.message);
    }
    rows_.insert(key, std::move(row));
    // A row attached again starts as showing nothing, so a message it gets next counts as a new
    // error.
    shown_.remove(key);
}

void KitForm::showUnder(const QString& key, const QString& shownKey) {
    shownUnder_.insert(key, shownKey);
}

void KitForm::setLeftOut(const QString& key, bool leftOut) {
    if (leftOut) {
        leftOut_.insert(key);
    } else {
        leftOut_.remove(key);
    }
}

// given_ stays as well as the texts: errors() still reports the messages, and the page calls
// showErrors again to put them on the new widgets.
void KitForm::forgetWidgets() {
    fields_.clear();
    rows_.clear();
    shown_.clear();
}

void KitForm::setText(const QString& key, const QString& text) {
    texts_.insert(key, text);
    if (KitTextField* made = fields_.value(key)) {
        made->setText(text);
    }
}

void KitForm::choose(const QString& key, const QString& text) {
    setText(key, text);
    userChanged(key, text);
}

void KitForm::userChanged(const QString& key, const QString& text) {
    // Read before the overwrite: for a typed edit, what the check said of the old text tells
    // whether the message held is the check's own. If "" gave "Required" and that is the message,
    // typing "A" passes the check and the message goes.
    const QString before = texts_.value(key);
    texts_.insert(key, text);
    const auto spec = std::find_if(specs_.cbegin(), specs_.cend(),
                                   [&key](const FieldSpec<>& declared) { return declared.key == key; });
    const auto checked = [&spec, this](const QString& typed) -> std::optional<QString> {
        return spec != specs_.cend() && spec->check ? spec->check(typed) : std::nullopt;
    };
    // A field showing its own check's message follows that check, as its kit field does: the fault
    // mended, the message goes; another fault, its message. The server's word on it (its own key's
    // or one shown under it) goes with any change of the value it was about.
    const std::optional<QString> now = checked(text);
    // A server message on a text that passes its check never matches, since an empty optional
    // equals no string; the loop below then drops it at the first edit, even if the new text fails
    // the check.
    const bool ownCheck = given_.contains(key) && checked(before) == given_.value(key);
    QStringList gone;
    FormFieldErrors kept = given_;
    for (auto it = given_.cbegin(); it != given_.cend(); ++it) {
        if (it.key() == key && ownCheck && now) {
            kept.insert(key, *now);
        } else if (it.key() == key || shownUnder_.value(it.key()) == key) {
            gone << it.key();
            kept.remove(it.key());
        }
    }
    // Skipped when no message changed; otherwise shown without scrolling or moving the focus,
    // which would disturb the typing.
    if (kept != given_) {
        showErrors(kept, Reveal::nothing);
    }
    if (!gone.isEmpty()) {
        // Emitted once given_ is up to date, so a slot that calls errors() no longer finds the
        // mended message.
        for (const QString& mendedKey : gone) {
            Q_EMIT mended(mendedKey);
        }
    }
    Q_EMIT edited(key);
}

QList<FieldSpec<>> KitForm::keptSpecs() const {
    QList<FieldSpec<>> kept;
    for (const FieldSpec<>& spec : specs_) {
        if (!leftOut_.contains(spec.key)) {
            kept.append(spec);
        }
    }
    return kept;
}

OrderedFormFieldErrors KitForm::check() const {
    return checkFields(keptSpecs(), texts_);
}

void KitForm::showErrors(const OrderedFormFieldErrors& errors, Reveal reveal) {
    FormFieldErrors byKey;
    for (const auto& [key, message] : errors) {
        // The first message of a key wins: "a" then "b" for the same key shows "a".
        if (!byKey.contains(key)) {
            byKey.insert(key, message);
        }
    }
    showErrors(byKey, reveal);
}

void KitForm::showErrors(const FormFieldErrors& errors, Reveal reveal) {
    given_ = errors;
    show([&errors](const QString& key) { return formErrorFor(errors, key); }, reveal);
}

void KitForm::show(const std::function<std::optional<QString>(const QString&)>& messageOf, Reveal reveal) {
    // A field shows its own key's message, else the first of the keys shown under it.
    const auto messageFor = [&](const QString& key) {
        std::optional<QString> message = messageOf(key);
        for (auto it = shownUnder_.cbegin(); !message && it != shownUnder_.cend(); ++it) {
            if (it.value() == key) {
                message = messageOf(it.key());
            }
        }
        return message;
    };
    bool newlyInError = false;
    QWidget* topmost = nullptr;
    const auto consider = [&topmost](QWidget* widget) {
        // Visibility is asked relative to the window, so a field counts even before the window
        // itself is shown, but not inside a hidden section.
        if (widget && widget->isVisibleTo(widget->window()) &&
            (!topmost || topInWindow(widget) < topInWindow(topmost))) {
            topmost = widget;
        }
    };
    for (const FieldSpec<>& spec : specs_) {
        const std::optional<QString> message = messageFor(spec.key);
        // A made field takes precedence over a row of the same key. One destroyed since reads as
        // null through its QPointer.
        if (KitTextField* made = fields_.value(spec.key)) {
            // The field's error has to be read before setError replaces it, or no message would
            // look new.
            newlyInError = newlyInError || (message && !made->error());
            shown_.insert(spec.key, message);
            made->setError(message);
            if (message) {
                consider(made);
            }
        } else if (const auto row = rows_.constFind(spec.key); row != rows_.cend()) {
            // A row cannot be asked for its error, so the last message given to it is remembered
            // in shown_.
            newlyInError = newlyInError || (message && !shown_.value(spec.key));
            shown_.insert(spec.key, message);
            if (row->showError) {
                row->showError(message);
            } else if (row->message) {
                row->message->setText(message.value_or(QString()));
                row->message->setVisible(message.has_value());
            }
            if (message) {
                consider(row->anchor);
            }
        }
    }
    // One new error anywhere is enough for firstNewError to move the page, and the target is the
    // topmost visible widget with a message. With no such widget, nothing moves.
    const bool moves = reveal == Reveal::firstError || (reveal == Reveal::firstNewError && newlyInError);
    if (moves && topmost) {
        // The messages just shown (and whatever else the same turn changed above the field) move
        // the fields once the layouts run: they run first, so that the field is placed where it
        // will stand, its message with it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        scrollIntoView(topmost);
        focusFieldInError(topmost);
    }
}

void KitForm::writeBody(Json& body) const {
    writeFields(keptSpecs(), texts_, body);
}

Json KitForm::body() const {
    Json body = Json::object();
    writeBody(body);
    return body;
}

}  // namespace tavik
