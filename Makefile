# The two commands of README.md: `make play` and `make test`.
.PHONY: play test build deps bench demo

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

bench: build
	./build/dev/bench/citycab_bench
