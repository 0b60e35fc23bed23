# Set-up and everyday commands. `make test` is all a fresh machine needs.
JOBS        ?= $(shell nproc)
BUILD       ?= build
ASAN_BUILD  ?= build-asan
FUZZ_BUILD  ?= build-fuzz
FUZZ_SECONDS ?= 10
BENCH_ARGS  ?=

.PHONY: deps configure build test run asan bench bench-smoke fuzz clean

deps:
	@bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The demo project: builds the spreadsheet host, the control and the tablet
# server, registers them in a registry store of the run's own and runs
# three takeoffs on replayed tablet sessions (demo/run-demo).
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target sheethost TallyfoxXL quenbridge_wintab regsvr
	bash demo/run-demo $(BUILD)

# The tests again, built with clang under AddressSanitizer and UBSan.
asan: deps
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DTALLYFOX_SANITIZE=ON -DTALLYFOX_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench: build
	@bash scripts/run-benchmarks $(BUILD) $(BENCH_ARGS)

# Every benchmark once, briefly: keeps them building and running.
bench-smoke: build
	@bash scripts/run-benchmarks $(BUILD) --benchmark_min_time=0.01

# Every fuzz target for FUZZ_SECONDS, from its seed corpus.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTALLYFOX_FUZZ=ON -DTALLYFOX_TESTS=OFF -DTALLYFOX_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@bash scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
