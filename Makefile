# Set-up and everyday commands. `make test` is all a fresh machine needs;
# `make help` lists the targets.
JOBS        ?= $(shell nproc)
BUILD       ?= build
ASAN_BUILD  ?= build-asan
TSAN_BUILD  ?= build-tsan
FUZZ_SECONDS ?= 10
BENCH_ARGS  ?=
PREFIX      ?= /usr/local
DESTDIR     ?=

# Set when the dependency installer last ran to the end.
DEPS_DONE   := $(BUILD)/.deps-installed

.PHONY: help deps configure build test run install uninstall package asan tsan bench bench-smoke fuzz clean

help: ## this list
	@awk -F ':.*## ' '/^[a-z-]+:.*## / { printf "  make %-12s %s\n", $$1, $$2 }' $(MAKEFILE_LIST)

deps: ## install the Debian packages the build needs (apt-get)
	@bash scripts/install-deps

$(DEPS_DONE): scripts/install-deps
	@bash scripts/install-deps
	@mkdir -p $(BUILD) && touch $@

configure: $(DEPS_DONE) ## configure the build folder again
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Configured once; after that the build itself reruns CMake when a
# CMakeLists.txt changes.
$(BUILD)/build.ninja: | $(DEPS_DONE)
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/build.ninja ## build everything
	cmake --build $(BUILD) -j $(JOBS)

test: build ## build, then run every test
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The demo project: builds the spreadsheet host, the control and the tablet
# server, registers them in a registry store of the run's own and runs
# three takeoffs on replayed tablet sessions (demo/run-demo).
run: $(BUILD)/build.ninja ## the demo: three replayed takeoffs into a workbook
	cmake --build $(BUILD) -j $(JOBS) --target sheethost TallyfoxXL quenbridge_wintab regsvr
	bash demo/run-demo $(BUILD)

# Installs the programs, the control, the tablet server, the udev rule and the
# default style set under PREFIX (staged under DESTDIR when given) and, unless
# staging, registers them in the machine registry store (scripts/install-tree).
# One install or package from a build folder at a time (tests run several
# side by side): each builds the folder and writes its install_manifest.txt.
INSTALL_LOCK = flock $(BUILD)/.install.lock
install: $(BUILD)/build.ninja ## install under PREFIX (default /usr/local); DESTDIR stages
	@$(INSTALL_LOCK) sh -c 'cmake --build $(BUILD) -j $(JOBS) && \
	  DESTDIR="$(DESTDIR)" bash scripts/install-tree install $(BUILD) $(PREFIX)'

uninstall: ## unregister and remove what `make install` put under PREFIX
	@$(INSTALL_LOCK) env DESTDIR="$(DESTDIR)" bash scripts/install-tree uninstall $(BUILD) $(PREFIX)

# The Debian package of the same tree under /usr, in $(BUILD)/package/.
package: $(BUILD)/build.ninja ## the Debian package (CPack), in build/package/
	$(INSTALL_LOCK) sh -c 'cmake --build $(BUILD) -j $(JOBS) && \
	  cd $(BUILD) && cpack --config CPackConfig.cmake -B package'

# The tests again, built with clang under AddressSanitizer and UBSan. The
# same build holds the fuzz targets (its libraries carry libFuzzer's
# coverage), so that `make fuzz` after it builds nothing more.
ASAN_CONFIGURE = CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTALLYFOX_SANITIZE=ON -DTALLYFOX_FUZZ=ON -DTALLYFOX_BENCH=OFF
asan: deps ## the tests under ASan and UBSan (clang)
	$(ASAN_CONFIGURE)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The drawing tests again under ThreadSanitizer: the painter fills large
# figures in threads of its own, beside the canvas's drawing.
TSAN_TESTS := platform/gfx/platform_gfx_tests model/render/model_render_tests \
  model/draw_list/model_draw_list_tests model/style_paint/model_style_paint_tests
tsan: deps ## the drawing and canvas tests under ThreadSanitizer (clang)
	CC=clang CXX=clang++ cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DTALLYFOX_TSAN=ON -DTALLYFOX_BENCH=OFF
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(notdir $(TSAN_TESTS))
	set -e; for t in $(TSAN_TESTS); do \
	  QT_QPA_PLATFORM=offscreen TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/testsupport/tsan.supp" \
	    $(TSAN_BUILD)/$$t --gtest_brief=1; done

# Then a puck point through the real host, end to end (bench/point-cost).
bench: build ## the benchmarks
	@bash scripts/run-benchmarks $(BUILD) $(BENCH_ARGS)
	@bench/point-cost $(BUILD)

# Every benchmark once, briefly: keeps them building and running.
bench-smoke: build ## every benchmark once, briefly
	@bash scripts/run-benchmarks $(BUILD) --benchmark_min_time=0.01
	@bench/point-cost $(BUILD) --points 20,40 --repetitions 1

# Every fuzz target of the ASan build for FUZZ_SECONDS from its seed corpus,
# JOBS of them at a time.
fuzz: deps ## every fuzz target for FUZZ_SECONDS
	$(ASAN_CONFIGURE)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target fuzz_targets
	@bash scripts/run-fuzzers $(ASAN_BUILD) $(FUZZ_SECONDS) $(JOBS)

clean: ## remove the build folders
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
