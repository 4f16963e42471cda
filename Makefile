# The two commands a player or a developer needs: `make run` and `make test`.
# Both install what is missing, configure and build first.

MAKEFLAGS += --no-print-directory

.PHONY: run test check test-sanitizers test-core-without-qt test-package package package-build fuzz build deps pictures bench screenshots
.PHONY: web serve-web test-web
.PHONY: windows test-windows
.PHONY: release check-reproducible

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j2

run:
	@scripts/check-display.sh
	@$(MAKE) --no-print-directory build
	@scripts/run-game.sh build/nuukan_game

test: build
	@ctest --preset default -j2
	@$(MAKE) --no-print-directory test-sanitizers
	@$(MAKE) --no-print-directory test-core-without-qt
	@$(MAKE) --no-print-directory test-package
	@$(MAKE) --no-print-directory test-web
	@$(MAKE) --no-print-directory test-windows

# The quick loop while working: the core's unit tests and the Qt front end's
# widget tests only, in a home folder of their own so that the player's own
# fontconfig cannot change what they see.
check: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j2 --target core_tests front_end_tests
	@home=$$(mktemp -d) && trap 'rm -rf "$$home"' EXIT && \
	  HOME="$$home" build/tests/core_tests --gtest_brief=1 && \
	  HOME="$$home" build/tests/qt/front_end_tests --gtest_brief=1

# build-windows/nuukan_game.exe and dist/nuukan-game-<version>-windows-x86_64.zip,
# cross-built with mingw-w64.
windows:
	@scripts/install-deps.sh windows
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows -j2

# The Windows build's unit tests under wine, and the exe under wine and Xvfb.
test-windows: windows
	@ctest --preset windows -j2

# The unit, widget and soak tests again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitizers/.
test-sanitizers: deps
	@cmake --preset sanitizers >/dev/null
	@cmake --build --preset sanitizers -j2
	@ctest --preset sanitizers -j2

# The core and its tests alone, built where Qt is hidden, in build-core-without-qt/.
test-core-without-qt: deps
	@scripts/test-core-without-qt.sh

# nuukan-game_<version>_<arch>.deb in this folder, for `sudo apt install ./…`.
# It is built in build-package/ in Debian's layout for games (/usr/games).
package: package-build
	@packaging/pack_deb.sh build-package build-package
	@cp "build-package/$$(cat build-package/deb-file-name)" .
	@echo "Built $$(cat build-package/deb-file-name)"

package-build: deps
	@cmake --preset package >/dev/null
	@cmake --build --preset package -j2

# Builds the .deb again and checks it: lintian, apt, the unpacked game.
test-package: package-build
	@ctest --preset package -j2

# Runs each fuzzer for 60 s and keeps what it finds in tests/fuzz/corpus/.
fuzz:
	@scripts/install-deps.sh fuzz
	@scripts/fuzz.sh

# Redraws assets/tensin.png, assets/timer_nu.png, their 2 × files
# (tensin@2x.png, timer_nu@2x.png) and the icons in assets/icons/.
pictures: build
	@cmake --build --preset default --target draw_pictures
	@build/draw_pictures assets

# Speed figures of the frame routine and the painter (not part of the tests).
bench: build
	@build/bench/core_frames_bench
	@build/bench/paint_bench

# Retakes docs/screenshots/ from the real game under Xvfb (takes a minute).
screenshots: build
	@scripts/screenshots.sh build/nuukan_game assets docs/screenshots

# The game in a web browser: the page in build-web/, ready for any static
# web server (emscripten's CMake tree is build-wasm/).
web:
	@scripts/install-deps.sh web
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j2

serve-web: web
	@node scripts/static-server.mjs build-web $${PORT:-8080}

# The core's tests under node and the page in headless chromium.
test-web: web
	@ctest --preset web -j2

# Every download of the current commit, built from scratch in build-release/,
# into dist/<version>/ with SHA256SUMS and RELEASE-NOTES.md. Refuses a work
# tree with uncommitted changes unless ALLOW_DIRTY=1.
release: deps
	@scripts/install-deps.sh release
	@scripts/release.sh

# Builds the release of this commit in two fresh clones, in different
# folders, at different times, with different umasks and users, and compares
# their SHA256SUMS; diffoscope explains any difference. Takes a while.
check-reproducible: deps
	@scripts/install-deps.sh reproducible
	@scripts/check-reproducible.sh
