# A thin layer over CMake. `make play` builds and starts the game; `make test` builds and runs every
# test. Both install the Debian packages they need first (scripts/install-deps).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build play test test-sanitize check-clang bench format clean levels levels-report

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

play: build
	$(BUILD)/app/seasons

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSEASONS_SANITIZE=ON -DSEASONS_BENCH=OFF
	cmake --build build-sanitize -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build-sanitize --output-on-failure -j$(JOBS)

# clang must build everything without a warning.
check-clang: deps
	CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-Werror
	cmake --build build-clang -j$(JOBS)

# Every generated scene and the build list, from the generators in tools/levels.
levels:
	python3 tools/levels/make_levels.py

# One line per built level: index, season, mechanism, pieces, shortest solution, open moves,
# difficulty.
levels-report:
	@python3 tools/levels/make_levels.py --report

bench: build
	$(BUILD)/bench/seasons_bench

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-sanitize build-clang
