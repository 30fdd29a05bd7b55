#!/usr/bin/env bash
# Builds the Debian package of Tolkoran with CPack:
#   build-package/tolkoran_<version>_<arch>.deb   (or in $TOLKORAN_PACKAGE_DIR)
# The build uses Debian's compiler and linker flags with all hardening
# features (dpkg-buildflags) and leaves out tests and benchmarks.
# Install the result with:  sudo apt-get install ./build-package/tolkoran_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --package
DIR="${TOLKORAN_PACKAGE_DIR:-build-package}"
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cmake -S . -B "$DIR" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DTOLKORAN_BUILD_TESTS=OFF -DTOLKORAN_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$DIR" -j2
rm -f "$DIR"/tolkoran_*.deb
(cd "$DIR" && cpack -G DEB)
ls "$DIR"/tolkoran_*.deb
