# The two commands of the README: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
WEB_BUILD ?= build-web
JOBS ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: run test deps build release sanitize bench web web-test web-bench clean

deps:
	@tools/install_deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The asset steps (emoji art, SVG check, sounds) are part of the CMake build.
build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Only the game and its assets: the tests and benchmarks are for `make build`.
run: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target little_metro assets
	@tools/run_game.sh $(BUILD)/little_metro

sanitize: deps
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DMETRO_SANITIZE=ON -DMETRO_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Every standard build type compiles with warnings as errors and passes the suite;
# CI builds and tests this one too.
release: deps
	cmake -S . -B build-release $(GENERATOR) -DCMAKE_BUILD_TYPE=Release
	cmake --build build-release -j $(JOBS)
	ctest --test-dir build-release --output-on-failure -j $(JOBS)

# The game as a web page (emscripten; the libraries are built once into a cache).
web: deps
	@tools/install_deps.sh web
	@JOBS=$(JOBS) tools/web/build.sh $(WEB_BUILD)

# The page in a headless browser: desktop, portrait and landscape phone.
web-test: web
	@tests/web/run.sh $(WEB_BUILD)

# First frame, the security check's frame times and the page's size, in the browser;
# then what each scene left alone costs the browser, beside the peer's capped window.
web-bench: web-test
	@node bench/web_measure.mjs $(WEB_BUILD)
	@node bench/web_idle.mjs $(WEB_BUILD)

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD) build-release
