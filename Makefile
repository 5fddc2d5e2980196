# A thin layer over CMake. `make play` builds and starts the game; `make test` builds and runs every
# test. Both install the Debian packages they need first (scripts/install-deps).
BUILD ?= build
WEB_BUILD ?= build-web
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build play test test-sanitize check-clang bench soak monkey format clean levels levels-report \
  pictures web test-web serve-web

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

# Quiet: the build's output goes to $(BUILD)/build.log (shown when it fails), and a machine without
# a display gets the game's own message (its exit code 3) and nothing from make.
play: deps
	@test -x $(BUILD)/app/seasons || echo "seasons: building (log in $(BUILD)/build.log)"
	@mkdir -p $(BUILD) && { cmake -S . -B $(BUILD) $(CMAKE_FLAGS) && \
	  cmake --build $(BUILD) -j$(JOBS) --target seasons; } > $(BUILD)/build.log 2>&1 || \
	  { cat $(BUILD)/build.log; exit 1; }
	@$(BUILD)/app/seasons; rc=$$?; [ $$rc -eq 3 ] || exit $$rc

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)
	@if command -v em++ >/dev/null 2>&1; then $(MAKE) --no-print-directory test-web; \
	else echo "make test: no emscripten here, so the web build's tests were not run (make test-web)"; fi

# The Debian package, $(BUILD)/seasons_VERSION_ARCH.deb (CPack over the install rules; see
# packaging/): `sudo apt-get install ./$(BUILD)/seasons_*.deb` installs it.
package: build
	cmake --build $(BUILD) --target package

# The browser game and the node programs (runner, test programs) with Debian's emscripten.
web:
	@scripts/install-deps web
	SEASONS_NATIVE=$(CURDIR)/$(BUILD)/app/seasons scripts/build-web $(WEB_BUILD) $(JOBS)

# The browser game on http://127.0.0.1:8016/ for a local look.
serve-web: web
	node scripts/serve-web.mjs $(WEB_BUILD) 8016

# The engine, platform, game and harness tests and every play script, under node; with chromium
# installed (scripts/install-deps browser), the browser test too, which prints Lighthouse's
# figures when its npm package is installed (npm ci, from package-lock.json; tried here, and the
# test goes on without it when the registry cannot be reached).
test-web: build web
	@[ -d node_modules/lighthouse ] || { command -v npm >/dev/null && npm ci --no-audit --no-fund --silent; } || \
	  echo "test-web: Lighthouse not installed (npm ci); the browser test leaves its figures out"
	ctest --test-dir $(WEB_BUILD) --output-on-failure -j$(JOBS)

# All hundred levels in the browser by touch on a phone-sized page, one after the other (minutes;
# not part of make test, which plays one level of each mechanism).
test-web-touch-all: web
	@scripts/install-deps browser
	node tests/web/touch_all.mjs $(WEB_BUILD) $(WEB_BUILD)/touch-all

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, built by clang with its
# warnings as errors: one build holds the game to both (the desktop build is g++'s).
SANITIZE_CONFIGURE = cmake -S . -B build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DSEASONS_SANITIZE=ON -DSEASONS_BENCH=OFF -DCMAKE_CXX_FLAGS=-Werror

test-sanitize: check-clang
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build-sanitize --output-on-failure -j$(JOBS)

# clang must build everything without a warning (the sanitizer build, built only).
check-clang: deps
	$(SANITIZE_CONFIGURE)
	cmake --build build-sanitize -j$(JOBS)

# Every generated scene and the build list, from the generators in tools/levels.
levels:
	python3 tools/levels/make_levels.py

# Every level's hint and solution pictures (assets/art/BG_S_HINT), rendered by the game itself from
# the level's own solution; after a change to the levels: `make levels pictures`. The tests fail
# while a level's pictures are missing or older than the level. PICTURES_FLAGS=--changed makes
# only those (a change of art or game wants them all).
pictures: build
	@scripts/install-deps pictures
	python3 tools/pictures/make_pictures.py --seasons $(BUILD)/app/seasons --jobs $(JOBS) $(PICTURES_FLAGS)

# One line per built level: index, season, mechanism, pieces, shortest solution, open moves,
# difficulty.
levels-report:
	@python3 tools/levels/make_levels.py --report

# Scene costs (Google Benchmark), then the window's start-up, memory and idle CPU against a bare
# SDL2 program under a virtual display, and the headless replay of every solution.
bench: build
	$(BUILD)/bench/seasons_bench
	bench/startup.py $(BUILD)

# A few hundred SIGKILLs at random points of progress saves; the store must always load with the
# last or the one-before-last saved values.
SOAK_TRIALS ?= 300
soak: build
	$(BUILD)/settings_soak $(SOAK_TRIALS)

# Seeded random play on every scene, in both orders, under the sanitizers (the tests run a minute
# of it); a fault leaves the play script that reproduces it in build-sanitize/monkey.play.
MONKEY_SECONDS ?= 600
MONKEY_SEED ?= $(shell od -An -N4 -tu4 /dev/urandom | tr -d ' ')
monkey: deps
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSEASONS_SANITIZE=ON -DSEASONS_BENCH=OFF
	cmake --build build-sanitize -j$(JOBS) --target seasons
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  build-sanitize/app/seasons --monkey --seed $(MONKEY_SEED) --seconds $(MONKEY_SECONDS) \
	    --monkey-script build-sanitize/monkey.play

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-sanitize build-clang $(WEB_BUILD)
