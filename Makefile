# The two commands of the README:
#   make play   builds the game and starts it
#   make test   builds everything and runs every test, plain and under the sanitizers
# and make install, make uninstall and make deb (the Debian package).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
# Each command keeps its own build, so that none rebuilds another's: the
# install prefix is built into the program, and the package is built from a
# copy of the tree.
BUILD := build
ASAN_BUILD := build-asan
INSTALL_BUILD := build-install
DEB_BUILD := build-deb

.PHONY: play test build deps test-deps package-deps install uninstall deb bench clean

play: build
	cd $(BUILD) && ./stickworth

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTICKWORTH_TESTS=OFF -DSTICKWORTH_BENCHMARKS=OFF >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target stickworth

test: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTICKWORTH_TESTS=ON -DSTICKWORTH_BENCHMARKS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSTICKWORTH_SANITIZE=ON -DSTICKWORTH_TESTS=ON -DSTICKWORTH_BENCHMARKS=OFF >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

deps:
	@scripts/install-deps.sh

test-deps:
	@scripts/install-deps.sh --test

package-deps:
	@scripts/install-deps.sh --package

# DESTDIR, when given, is put in front of every installed path (for packaging).
install: deps
	cmake -S . -B $(INSTALL_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) -DSTICKWORTH_TESTS=OFF -DSTICKWORTH_BENCHMARKS=OFF >/dev/null
	cmake --build $(INSTALL_BUILD) -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(INSTALL_BUILD)
	printf '%s\n' "$(DESTDIR)" >"$(INSTALL_BUILD)/install_destdir.txt"

# Removes exactly the files the last install wrote, as CMake listed them,
# and the game's own directories once they are empty. CMake lists the paths
# without DESTDIR: give the same DESTDIR as to install.
uninstall:
	@scripts/uninstall.sh "$(INSTALL_BUILD)/install_manifest.txt" "$(DESTDIR)" "$(INSTALL_BUILD)/install_destdir.txt"

# The Debian package (stickworth_VERSION_ARCH.deb), as dpkg-buildpackage
# builds it, from a copy of the tree in $(DEB_BUILD).
deb: package-deps
	@deb=$$(JOBS=$(JOBS) scripts/build-deb.sh $(DEB_BUILD)) && echo "Built $$deb"

# The benchmarks, the simulator against its yardstick (a plain program of
# one strategy) and over threads, then the measurement of the game on a
# terminal (start-up, bytes per update, wake-ups at a key wait, exit) and of
# the plain mode's lines per roll and their speech (espeak-ng) against the
# table's pace; none is part of the tests.
bench: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTICKWORTH_TESTS=ON -DSTICKWORTH_BENCHMARKS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks speed_ratio measure_terminal measure_plain
	$(BUILD)/benchmarks
	$(BUILD)/speed_ratio
	$(BUILD)/measure_terminal
	$(BUILD)/measure_plain

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(INSTALL_BUILD) $(DEB_BUILD)
