# The two commands of the README: `make demo` and `make test`. Everything else is CMake.
BUILD_DIR ?= build/release
FUZZ_DIR ?= build/fuzz
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 10
GAME_DIR = $(BUILD_DIR)/game

.PHONY: all deps configure build demo test unit-tests fuzz sanitize soak bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Builds the engine and the demo game, then plays it in a window.
demo: build
	$(BUILD_DIR)/src/app/advrun --game $(GAME_DIR)

# Every test: unit and integration tests through CTest, then the fuzz targets for a short time
# under AddressSanitizer and UBSan.
test: unit-tests fuzz

unit-tests: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DADVRUN_FUZZ=ON -DADVRUN_SANITIZE=ON -DADVRUN_BENCH=OFF \
	  -DADVRUN_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target advrun_fuzz_targets
	cd $(FUZZ_DIR) && ctest --output-on-failure -L fuzz -j $(JOBS)

# The whole test suite built with AddressSanitizer and UBSan (gcc).
sanitize: deps
	@cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DADVRUN_SANITIZE=ON -DADVRUN_BENCH=OFF >/dev/null
	@cmake --build build/asan -j $(JOBS)
	cd build/asan && ctest --output-on-failure -j $(JOBS)

# The soak: advrun built with AddressSanitizer and UBSan plays the demo headless on SOAK_FRAMES
# frames of random input. The seed is printed first; `make soak SEED=n` replays a failing one.
SOAK_DIR ?= build/soak
SOAK_FRAMES ?= 100000
SEED ?=
soak: deps
	@cmake -S . -B $(SOAK_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DADVRUN_SANITIZE=ON \
	  -DADVRUN_BENCH=OFF >/dev/null
	@cmake --build $(SOAK_DIR) -j $(JOBS) --target advrun demo_game soak_run
	$(SOAK_DIR)/tools/soak_input/soak_run --advrun $(SOAK_DIR)/src/app/advrun \
	  --game $(SOAK_DIR)/game --frames $(SOAK_FRAMES) --timeout 3600 $(if $(SEED),--seed $(SEED))

# The start-up benchmark needs a display: without one it runs under a virtual X server.
bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do \
	  [ -x "$$b" ] || continue; \
	  if [ "$${b##*/}" = bench_startup ] && [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	    xvfb-run -a "$$b"; else "$$b"; fi; \
	done

clean:
	rm -rf build
