// Registry accessor below any root key. The autorun list itself lives below
// HKEY_LOCAL_MACHINE (see CreateAutorunAccessor); tests use a key of their own.
#pragma once

#include "platform/autorun.h"

#include <windows.h>

namespace tolkoran {

std::unique_ptr<AutorunAccessor> CreateRegistryAccessor(HKEY root);

} // namespace tolkoran
