#pragma once

// The other areas' screens the settings pages open: made by the composition root
// (app/areas/settings_other_area_screens.cpp), which includes those areas, so that settings
// includes none of their pages, sheets or widgets.

#include "platform/state/scope.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace tavik::settings {

// "Mot de passe oublié ?" for the signed-in user; `onSuccess` runs once the request is sent.
std::unique_ptr<QWidget> newForgotPasswordSheet(Scope scope, std::function<void()> onSuccess);

}  // namespace tavik::settings
