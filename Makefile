# The two commands of the README:
#   make play   builds the game and starts it
#   make test   builds everything and runs every test, plain and under the sanitizers
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
BUILD := build
ASAN_BUILD := build-asan

.PHONY: play test build deps test-deps install uninstall bench clean

play: build
	cd $(BUILD) && ./stickworth

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) -DSTICKWORTH_TESTS=OFF -DSTICKWORTH_BENCHMARKS=OFF >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target stickworth

test: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) -DSTICKWORTH_TESTS=ON -DSTICKWORTH_BENCHMARKS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSTICKWORTH_SANITIZE=ON -DSTICKWORTH_TESTS=ON -DSTICKWORTH_BENCHMARKS=OFF >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

deps:
	@scripts/install-deps.sh

test-deps:
	@scripts/install-deps.sh --test

# DESTDIR, when given, is put in front of every installed path (for packaging).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)
	printf '%s\n' "$(DESTDIR)" >"$(BUILD)/install_destdir.txt"

# Removes exactly the files the last install wrote, as CMake listed them,
# and the game's own data directory once it is empty. CMake lists the paths
# without DESTDIR: give the same DESTDIR as to install.
uninstall:
	@scripts/uninstall.sh "$(BUILD)/install_manifest.txt" "$(DESTDIR)" "$(BUILD)/install_destdir.txt"

# The benchmarks, the simulator against its yardstick (a plain program of
# one strategy) and over threads, then the measurement of the game on a
# terminal (start-up, bytes per update, wake-ups at a key wait, exit); none
# is part of the tests.
bench: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTICKWORTH_TESTS=ON -DSTICKWORTH_BENCHMARKS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks speed_ratio measure_terminal
	$(BUILD)/benchmarks
	$(BUILD)/speed_ratio
	$(BUILD)/measure_terminal

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
