// The texts the editors show at start: a welcome in English, and its
// translation into Portuguese, the default pair's target.
#pragma once

#include <QString>

namespace tolkoran::ui {

// The input's (false) or the output's (true) text, ending with `credit`.
QString WelcomeText(bool translation, const QString& credit);

} // namespace tolkoran::ui
