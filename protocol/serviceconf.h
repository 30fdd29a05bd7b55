// Where the service's settings file lives, for the service that reads it
// and the program that names it to the user.
#pragma once

#include <string>

namespace tolkoran {

// $XDG_CONFIG_HOME/tolkoran/service.conf, or ~/.config/tolkoran/service.conf
// when that variable is unset or not an absolute path.
std::string ServiceConfPath();

} // namespace tolkoran
