# The two commands of README.md: `make play` and `make test`.
.PHONY: play test test-arm64 build deps bench demo fuzz fuzz-build

# Most tests spend their time waiting (real-time waits, the settings store's disk syncs), so
# even a 2-core machine runs 8 at a time best (there the asan tests took 99 s at 8, 280 s at 4);
# a bigger machine runs one per core.
TEST_JOBS ?= $(shell n=$$(nproc); echo $$(( n > 8 ? n : 8 )))

deps:
	bash scripts/install-deps

build: deps
	cmake --preset dev
	cmake --build --preset dev

# The game in a window; on a machine with no display, the headless demo with its log
# (`make play ARGS=--fast` plays the demo as fast as the machine allows).
play: build
	bash scripts/play $(ARGS)

# Optimised, then with the sanitizers, then cross-built for 64-bit ARM and run under qemu, then
# each fuzz target for 60 s (all seven at once, built with clang).
test: deps
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset dev -j $(TEST_JOBS)
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -j $(TEST_JOBS)
	$(MAKE) --no-print-directory arm64-tests
	$(MAKE) --no-print-directory fuzz-build
	bash scripts/fuzz 60 7

# The ARM64 part alone: the unit tests, the scenario scripts and the shell checks (the fifteen
# autoplay levels among them) under qemu-aarch64.
test-arm64: deps arm64-tests

.PHONY: arm64-tests
arm64-tests:
	cmake --preset arm64
	cmake --build --preset arm64
	ctest --preset arm64 -j $(TEST_JOBS)

# The libFuzzer targets of fuzz/, built with clang (the fuzz preset).
fuzz-build: deps
	cmake --preset fuzz
	cmake --build --preset fuzz

# Each of the seven fuzz targets for FUZZ_SECONDS (default 300 s), two at a time: about 20 minutes.
FUZZ_SECONDS ?= 300
fuzz: fuzz-build
	bash scripts/fuzz $(FUZZ_SECONDS) 2

bench: build
	./build/dev/bench/citycab_bench
