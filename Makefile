# Arena: `make run` plays, `make test` builds and runs every test.
# Both install what the build needs on a fresh Debian machine.

JOBS ?= $(shell nproc)
# Warnings are errors in CI; locally they stay warnings unless asked.
ARENA_WERROR ?= $(if $(CI),ON,OFF)
export ARENA_WERROR

.PHONY: all deps build run test test-default test-debug bench soak fuzz tsan clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	@build/default/src/arena $(ARGS)

test: deps test-default test-debug

test-default:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default

# The address and undefined-behaviour sanitizer build.
test-debug:
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	build/release/bench/arena_bench

# Reliability: kill the game at random moments and check the profile each time.
soak: build
	scripts/soak.sh --rounds 200 --disk-full-every 4

# Fuzz the profile parser and the profile start-up (clang, libFuzzer).
fuzz: deps
	scripts/fuzz.sh

# The writer thread under ThreadSanitizer.
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan

clean:
	rm -rf build
