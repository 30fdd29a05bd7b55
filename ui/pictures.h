// The program's own pictures, compiled in at every size they are drawn at.
#pragma once

#include <QIcon>
#include <QString>

namespace tolkoran::ui {

// The sizes every picture is drawn at, in pixels.
inline constexpr int kPictureSizes[] = {16, 24, 32, 48, 64};

// The picture `name` ("ok", "1001", ...) with every size in it, so that Qt
// takes a sharp one for any size and screen scale instead of enlarging one.
QIcon ProgramPicture(const QString& name);

} // namespace tolkoran::ui
