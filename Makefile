# The two set-up commands of the README, and the benchmarks.
#   make play   installs what is missing, builds, and starts the game
#   make test   installs what is missing, builds, and runs every test
#   make bench  builds the release preset and runs every benchmark
#   make balance  plays every level with each weapon and writes docs/balance.md
.PHONY: play test bench balance deps build asan-test soak

PRESET ?= dev
JOBS ?= $(shell nproc)

deps:
	@scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	@scripts/play build/$(PRESET)/scopeline

test: build
	@scripts/run-tests $(PRESET) $(JOBS)

asan-test:
	@$(MAKE) --no-print-directory test PRESET=asan

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@scripts/run-benchmarks build/release

SEEDS ?= 10
balance: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@build/release/bench/balance --scopeline build/release/scopeline --skill all --seeds $(SEEDS) --jobs $(JOBS) --progression \
	  --csv docs/balance.csv --markdown docs/balance.md

soak: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --test-dir build/asan -L soak --output-on-failure
