# The two commands of README.md: `make play` and `make test`.
.PHONY: play test build deps bench demo fuzz fuzz-build

deps:
	bash scripts/install-deps

build: deps
	cmake --preset dev
	cmake --build --preset dev

# The game in a window; on a machine with no display, the headless demo with its log.
play: build
	bash scripts/play

test: deps
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset dev
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan
	$(MAKE) fuzz-build
	bash scripts/fuzz 60 6

# The libFuzzer targets of fuzz/, built with clang (the fuzz preset).
fuzz-build: deps
	cmake --preset fuzz
	cmake --build --preset fuzz

# Each of the six fuzz targets for FUZZ_SECONDS (default 300 s), two at a time: about 15 minutes.
FUZZ_SECONDS ?= 300
fuzz: fuzz-build
	bash scripts/fuzz $(FUZZ_SECONDS) 2

bench: build
	./build/dev/bench/citycab_bench
