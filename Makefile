# Arena: `make run` plays, `make test` builds and runs every test.
# Both install what the build needs on a fresh Debian machine.

JOBS ?= $(shell nproc)
# Warnings are errors in CI; locally they stay warnings unless asked.
ARENA_WERROR ?= $(if $(CI),ON,OFF)
export ARENA_WERROR

.PHONY: all deps web-deps build run web serve test test-default test-debug test-web bench soak fuzz tsan clean

all: build

deps:
	@scripts/install-deps.sh

# Emscripten, Chromium and the browser tests' driver: only the browser build needs them.
web-deps:
	@scripts/install-deps.sh --web

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	@build/default/src/arena $(ARGS)

# The browser build: build/web/ holds the whole page.
web: web-deps
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)

# Serves build/web/ on 127.0.0.1 and prints the address to open.
serve: web
	@node scripts/serve-web.js build/web

test: deps test-default test-debug test-web

test-default:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default

# The address and undefined-behaviour sanitizer build.
test-debug:
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug

# The page in headless Chromium: loading, the autopilot against the native
# run, the profile in IndexedDB, a second tab, touch, keyboard and mouse.
test-web: web test-default
	cd tests/web && ARENA_NATIVE=../../build/default/src/arena node --test --test-concurrency=1

# The release build, laid out from a profile of play (scripts/release-build.sh).
bench: deps
	scripts/release-build.sh $(JOBS)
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
