#pragma once

// Shows a form's field errors on its kit fields, written once for every form: each field shows
// its own message under it (or none), and when a field has just come into error the topmost field
// in error is scrolled into view (and takes a keyboard user's focus), so that a refused
// "Enregistrer" shows what to mend. A field that
// stays in error does not move the page while the user types elsewhere.
//
//   showFieldErrors(fields_, state.fieldErrors);   // fields_: QMap<QString, KitTextField*> by key

#include "core/state/form_state.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

namespace tavik {

class KitTextField;

// Each field with the message it shows, none to clear it.
void showFieldErrors(const QList<std::pair<KitTextField*, std::optional<QString>>>& shown);

// Each field of `fields` (by key) gets the message of its key.
void showFieldErrors(const QMap<QString, KitTextField*>& fields, const FormFieldErrors& errors);
void showFieldErrors(const QMap<QString, KitTextField*>& fields, const OrderedFormFieldErrors& errors);
void showFieldErrors(const QHash<QString, KitTextField*>& fields, const FormFieldErrors& errors);
void showFieldErrors(const QList<std::pair<QString, KitTextField*>>& fields, const FormFieldErrors& errors);
// Each field with its key, for a form that holds its fields one by one:
//   showFieldErrors({{u"nom"_s, nom_}, {u"prix"_s, prix_}}, state.fieldErrors);
using KeyedFields = std::initializer_list<std::pair<QString, KitTextField*>>;
void showFieldErrors(const KeyedFields& fields, const FormFieldErrors& errors);
void showFieldErrors(const KeyedFields& fields, const OrderedFormFieldErrors& errors);

// A widget's top in its window: the topmost field in error is the one the eye meets first.
int topInWindow(const QWidget* widget);

// Scrolls the nearest scroll area holding `widget` so that it shows whole.
void scrollIntoView(QWidget* widget);

// A keyboard user who tried the form (the focus on its button, or nowhere once it was pressed)
// goes on from `field` (a kit field or a picker), the topmost in error; one typing in a field
// stays where they type, and a pointer's user is left where they pointed.
void focusFieldInError(QWidget* field);

}  // namespace tavik
