# The two set-up commands of the README, and the benchmarks.
#   make play   installs what is missing, builds, and starts the game
#   make test   installs what is missing, builds, and runs every test
#   make bench  builds the release preset and runs every benchmark
#   make balance  plays every level with each weapon and writes docs/balance.md
#   make web    builds the browser version into build/web (docs/building.md)
#   make web-play  builds it and serves it on 127.0.0.1
.PHONY: play test bench balance deps build asan-test soak web web-play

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

# The libraries are built once into build/web-deps and kept; the game's build is incremental.
web:
	@scripts/install-deps --web
	@scripts/build-web-deps
	@NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)

web-play: web
	@scripts/serve-web build/web
